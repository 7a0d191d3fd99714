// Reading tri-stats' command line: the options, the sizes read strictly,
// and the combinations a trace allows.

#include "options_stats.hpp"

#include <optional>
#include <string_view>

#include "commun/arguments.hpp"
#include "mesures.hpp"
#include "trace.hpp"

namespace {

// Letters among LETTRES_STATS, each at most once.
bool lettresValides(std::string_view lettres) {
  if (lettres.empty()) return false;
  for (std::size_t k = 0; k < lettres.size(); ++k) {
    // `find` gives the first occurrence, so a repeated letter is caught at its second place: in
    // "ifi", k = 2 finds 0.
    if (LETTRES_STATS.find(lettres[k]) == std::string_view::npos ||
        lettres.find(lettres[k]) != k) {
      return false;
    }
  }
  return true;
}

// An option that takes a value, `court` ("-a") or `long_` ("--algorithmes"):
// whether argv[k] is it, its value in `valeur` (taken from the next argument
// where it is not joined), and what is wrong in `erreur`.
bool optionAValeur(std::string_view a, std::string_view court,
                   std::string_view long_, int argc, const char* const* argv,
                   int& k, std::string_view& valeur, std::string& erreur) {
  if (a == court || a == long_) {
    // Still returns true, since the option was recognised; the caller must test `erreur` before
    // using `valeur`.
    if (k + 1 == argc) {
      erreur = "l'option " + std::string(a) + " attend " +
               (court == "-a" ? "des lettres" : "des formes");
      return true;
    }
    // `k` is the caller's loop index: advancing it keeps the value from being read again as a size
    // or an option.
    valeur = argv[++k];
    return true;
  }
  const std::string longEgal = std::string(long_) + "=";
  if (a.substr(0, longEgal.size()) == longEgal) {
    valeur = a.substr(longEgal.size());
    return true;
  }
  // Tried last, once the exact spellings are ruled out: "-aif" and "-a=if" both give "if". Long
  // options begin with two dashes, so they never match here.
  if (a.substr(0, court.size()) == court) {
    // -aLETTRES, and -a=LETTRES: no letter or shape begins with '='.
    valeur = a.substr(court.size());
    if (!valeur.empty() && valeur.front() == '=') valeur.remove_prefix(1);
    return true;
  }
  return false;
}

}  // namespace

std::variant<OptionsStats, std::string> lireOptionsStats(
    int argc, const char* const* argv) {
  OptionsStats options;
  bool finDesOptions = false;
  bool lettresDonnees = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    // A dash followed by a digit is not an option: "-5" goes to `lireTaille`, as do a lone "-" and
    // everything after "--".
    const bool option =
        !finDesOptions && a.size() > 1 && a[0] == '-' && !estChiffre(a[1]);
    if (!finDesOptions && a == "--") {
      finDesOptions = true;
      continue;
    }
    if (!option) {
      std::string erreur;
      const int64_t taille = lireTaille(a, erreur);
      // A size of 0 stands for a refusal, with the reason in `erreur`.
      if (taille == 0) return erreur;
      options.tailles.push_back(taille);
      continue;
    }
    if (a == "--csv") {
      options.csv = true;
      continue;
    }
    if (a == "--theorie") {
      options.theorie = true;
      continue;
    }
    if (a == "--svg") {
      options.svg = true;
      continue;
    }
    if (a == "-h" || a == "--help") {
      options.aide = true;
      continue;
    }
    std::string_view valeur;
    std::string erreur;
    if (a == "--trace" || a.substr(0, 8) == "--trace=") {
      if (a == "--trace" && k + 1 == argc) {
        return std::string("l'option --trace attend une lettre");
      }
      valeur = a == "--trace" ? std::string_view(argv[++k]) : a.substr(8);
      // The length is tested first, so `valeur[0]` is not read when "--trace=" comes with nothing
      // after it.
      if (valeur.size() != 1 || std::string_view("ifr").find(valeur[0]) ==
                                    std::string_view::npos) {
        return "lettre de trace invalide '" + std::string(valeur) +
               "' : --trace montre les tris du programme, i, f ou r";
      }
      options.trace = valeur[0];
    } else if (optionAValeur(a, "-a", "--algorithmes", argc, argv, k, valeur,
                             erreur)) {
      if (!erreur.empty()) return erreur;
      // Noted apart from the letters themselves, so that the checks after the loop can refuse -a
      // with --trace whichever comes first.
      lettresDonnees = true;
      if (!lettresValides(valeur)) {
        return "lettres invalides '" + std::string(valeur) +
               "' : choisissez parmi i, f, r, s et t, chacune au plus une "
               "fois";
      }
      options.algorithmes = valeur;
    } else if (optionAValeur(a, "-e", "--entrees", argc, argv, k, valeur,
                             erreur)) {
      if (!erreur.empty()) return erreur;
      auto formes = lireFormes(valeur);
      if (const auto* e = std::get_if<std::string>(&formes)) {
        return *e + " ; formes acceptées : " + FORMES_ACCEPTEES;
      }
      options.formes = std::get<std::vector<Forme>>(std::move(formes));
    } else {
      return "option inconnue '" + std::string(a) + "'";
    }
  }
  // Help skips the checks on sizes and combinations below, but an argument refused in the loop has
  // already returned its error, even after -h.
  if (options.aide) return options;
  if (options.tailles.empty()) return std::string("aucune taille donnée");
  if (options.svg && options.trace == '\0') {
    return std::string("--svg ne va qu'avec --trace");
  }
  // The remaining rules concern traces only; --svg alone has to be refused before this return.
  if (options.trace == '\0') return options;
  if (options.csv && options.svg) {
    return std::string("--csv et --svg s'excluent : une forme de trace");
  }
  if (lettresDonnees || options.theorie) {
    return std::string("--trace prend sa lettre, sans -a ni --theorie");
  }
  // Checked once every argument is read, so it covers the shapes given by -e as well as the
  // default ones.
  if (options.formes.size() != 1) {
    return std::string("--trace prend une seule forme d'entrée");
  }
  if (options.tailles.size() != 1) {
    return std::string("--trace prend une seule taille");
  }
  // The limit depends on --svg, which may follow the size on the command line, hence a check here
  // rather than in the loop. Exactly one size is left by now, so `tailles[0]` exists.
  const int64_t limite = options.svg ? TRACE_SVG_MAX : TRACE_MAX;
  if (options.tailles[0] > limite) {
    return "--trace montre au plus " + std::to_string(limite) +
           " éléments" + (options.svg ? " en SVG" : "") + ", pas " +
           std::to_string(options.tailles[0]);
  }
  return options;
}

uint64_t octetsParElementStats(const OptionsStats& options) {
  // Two tables are the input and the working copy; with --theorie, `analyserEntree` adds a scratch
  // table of n elements. Letters "ir" without --theorie give 16 bytes an element, "if" gives 24.
  // The third table is counted once, even when several options call for it.
  const bool troisieme =
      options.theorie ||
      options.algorithmes.find_first_of("ft") != std::string::npos;
  return (troisieme ? 3 : 2) * sizeof(int64_t);
}
