// Reading tri-stats' command line: each argument matched against the table
// of options, a misspelt one answered with the nearest name, the sizes
// read strictly; then the checks across options.

#include "lecture.hpp"

#include <string>
#include <string_view>

#include "commun/arguments.hpp"
#include "commun/citation.hpp"
#include "options_stats.hpp"
#include "proche.hpp"
#include "verifications.hpp"

namespace {

// How an argument names an option.
enum class Nomme {
  non,
  seul,       // by its name alone: a flag, or a value in the next argument
  avecValeur  // with its value joined, in `valeur`
};

Nomme nomme(const Option& o, std::string_view a, std::string_view& valeur) {
  if (a == o.longue || (!o.court.empty() && a == o.court)) return Nomme::seul;
  if (o.argument == Argument::aucun) return Nomme::non;
  if (a.size() > o.longue.size() && a.substr(0, o.longue.size()) == o.longue &&
      a[o.longue.size()] == '=') {
    valeur = a.substr(o.longue.size() + 1);
    return Nomme::avecValeur;
  }
  if (!o.court.empty() && a.substr(0, o.court.size()) == o.court) {
    // -aLETTRES, and -a=LETTRES: no letter or shape begins with '='.
    valeur = a.substr(o.court.size());
    if (!valeur.empty() && valeur.front() == '=') valeur.remove_prefix(1);
    return Nomme::avecValeur;
  }
  return Nomme::non;
}

// The first row that `a` names, how in `comment`, and its joined value in
// `valeur`; null for an unknown option.
const Option* trouverOption(std::string_view a, Nomme& comment,
                            std::string_view& valeur) {
  for (const Option& o : tableDesOptions()) {
    comment = nomme(o, a, valeur);
    if (comment != Nomme::non) return &o;
  }
  return nullptr;
}

// What the arguments that are no option are, as argv[1, argc) says: codes
// where an option it gives says so (--verifier), read as the reading reads
// it (an option's value skipped, nothing after "--" an option), else sizes.
Operandes operandesDemandes(int argc, const char* const* argv) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a == "--") break;
    if (a.size() < 2 || a[0] != '-' || estChiffre(a[1])) continue;
    std::string_view valeur;
    Nomme comment = Nomme::non;
    const Option* o = trouverOption(a, comment, valeur);
    if (o == nullptr) continue;
    if (o->operandes != Operandes::tailles) return o->operandes;
    if (o->argument == Argument::valeur && comment == Nomme::seul) ++k;
  }
  return Operandes::tailles;
}

// "option inconnue '--theory', peut-être '--theorie'": the nearest name of
// the table, its value set aside.
std::string optionInconnue(std::string_view a) {
  std::vector<std::string_view> noms;
  for (const Option& o : tableDesOptions()) {
    noms.push_back(o.longue);
    if (!o.court.empty()) noms.push_back(o.court);
  }
  const std::size_t egal = a.find('=');
  const auto proche = plusProche(a.substr(0, egal), noms);
  return "option inconnue " + citer(a) +
         (proche ? ", peut-être " + citer(*proche) : "");
}

}  // namespace

std::variant<OptionsStats, std::string> lireOptionsStats(
    int argc, const char* const* argv) {
  Lecture lu;
  const Operandes operandes = operandesDemandes(argc, argv);
  bool finDesOptions = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (!finDesOptions && a == "--") {
      finDesOptions = true;
      continue;
    }
    if (finDesOptions || a.size() < 2 || a[0] != '-' || estChiffre(a[1])) {
      if (operandes == Operandes::codes) {
        lu.options.codes.emplace_back(a);
        continue;
      }
      std::string erreur;
      const int64_t taille = lireTaille(a, erreur);
      if (taille == 0) return erreur;
      lu.options.tailles.push_back(taille);
      continue;
    }
    std::string_view valeur;
    Nomme comment = Nomme::non;
    const Option* o = trouverOption(a, comment, valeur);
    if (o == nullptr) return optionInconnue(a);
    if (o->argument == Argument::valeur && comment == Nomme::seul) {
      if (k + 1 == argc) {
        return "l'option " + std::string(a) + " attend " + o->attendu;
      }
      valeur = argv[++k];
    }
    if (auto erreur = o->appliquer(lu, valeur)) return *erreur;
  }
  if (lu.options.aide) return lu.options;
  if (lu.options.verifier) {
    if (auto erreur = verifierCodes(lu)) return *erreur;
    return lu.options;
  }
  lu.options.formeTrace = formeDemandee(lu);
  if (auto erreur = verifierTableDonnee(lu)) return *erreur;
  completerParLesFormes(lu);
  if (lu.options.tailles.empty() && !lu.table && lu.options.fichier.empty()) {
    return std::string("aucune taille donnée");
  }
  if (lu.table) {
    if (auto erreur = prendreTable(lu.options, std::move(*lu.table))) {
      return *erreur;
    }
  }
  if (auto erreur = verifierTrace(lu)) return *erreur;
  return lu.options;
}
