// The page's program: tri-stats' own code, compiled to WebAssembly (this
// folder's CMakeLists.txt) and carried by the trace page, traces in the
// browser the table the page's form asks for. What the form gives is read
// as the command line that asks for the same page reads it, by the same
// function: the arguments of
//   tri-stats --trace LETTRES --html [--stabilite] --table VALEURS
//   tri-stats --trace LETTRES --html [--stabilite] [-e FORME] -- TAILLE
// go to lireOptionsStats, so that the checks, the limits and the messages
// are the command line's; the input is made and traced as tri-stats makes
// and traces it (remplirEntree, with glibc's rand(): rand_glibc.cpp, then
// tracerTous), and the parts of the page written by the native page's own
// writer (partiesPage): byte for byte what `tri-stats --trace LETTRES
// --html` writes for the same request.
//
// It also gives the page its exercises (exercicePage): the attempt at a
// sort, a size and a seed, its questions and each named wrong version's
// answers, and what the answers given so far come to, with the very code
// tri-stats --verifier grades with (stats/mesure/exercice/).
//
// The page calls it through tracer.js, which this build appends to the
// script: its C face is tracerPage() or exercicePage(), then partiePage()
// for each part.

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commun/arguments.hpp"
#include "contrat.hpp"
#include "stats/commande/formes.hpp"
#include "stats/commande/options_stats.hpp"
#include "stats/commande/table_donnee.hpp"
#include "stats/ecrits/exercice/exercice_page.hpp"
#include "stats/ecrits/trace/parties_page.hpp"
#include "stats/mesure/entrees/entrees.hpp"
#include "stats/mesure/exercice/tirage.hpp"
#include "stats/mesure/trace/trace.hpp"

namespace {

// What the page's form asks for: the sorts' letters, and the table's text
// or a size and a shape's name as -e writes it (none: aleatoire).
struct Demande {
  std::string_view tris;
  std::optional<std::string_view> table;   // none: a size and a shape
  std::string_view taille;                 // without a table
  std::optional<std::string_view> entree;  // without a table; none: no -e
  bool stabilite;
};

// The command line's arguments, argument 0 first, for the page `d` asks.
// The size comes after "--", where the command line reads anything as a
// size: what a form's field holds is never taken for an option.
std::vector<std::string> ligneDeCommande(const Demande& d) {
  std::vector<std::string> a = {"tri-stats", "--trace", std::string(d.tris),
                                "--html"};
  if (d.stabilite) a.emplace_back("--stabilite");
  if (d.table) {
    a.emplace_back("--table");
    a.emplace_back(*d.table);
    return a;
  }
  if (d.entree) {
    a.emplace_back("-e");
    a.emplace_back(*d.entree);
  }
  a.emplace_back("--");
  a.emplace_back(d.taille);
  return a;
}

// The parts of the page `d` asks for, or what was wrong, in French, as
// tri-stats says it after its name (without the usage line that follows
// it there). May throw std::bad_alloc, with `enCours` saying what it was
// doing, as tri-stats says it.
std::variant<PartiesPage, std::string> tracerDemande(const Demande& d,
                                                     std::string& enCours) {
  // An argument of a command line ends at its first NUL byte, and the
  // page's text may hold one: such a table is read whole by the table's
  // reader, which refuses that byte as the command line's would refuse it
  // in a file (--fichier).
  if (d.table && d.table->find('\0') != std::string_view::npos) {
    auto lue = lireTable(*d.table);
    if (auto* erreur = std::get_if<std::string>(&lue)) return *erreur;
  }
  const std::vector<std::string> ligne = ligneDeCommande(d);
  std::vector<const char*> argv;
  for (const std::string& a : ligne) argv.push_back(a.c_str());
  auto lu = lireOptionsStats(static_cast<int>(argv.size()), argv.data());
  if (auto* erreur = std::get_if<std::string>(&lu)) return *erreur;
  const OptionsStats& o = std::get<OptionsStats>(lu);
  enCours = "tracer " + nombreElements(o.tailles[0]);
  std::vector<int64_t> entree(static_cast<std::size_t>(o.tailles[0]));
  remplirEntree(o.formes[0], entree.data(), o.tailles[0]);
  return partiesPage(
      tracerTous(o.trace, {o.formes[0].nom, nomEnMots(o.formes[0])}, entree),
      o.stabilite ? Egales::avecRang : Egales::sansRang);
}

// The exercise `tri`, `taille`, `graine` ask for, as lireExercice reads
// them, and `reponses` (lireReponses): the attempt and what the answers
// come to, as JSON, or what was wrong, in French. May throw
// std::bad_alloc.
std::variant<std::vector<std::string>, std::string> exerciceDemande(
    std::string_view tri, std::string_view taille, std::string_view graine,
    std::string_view reponses) {
  const auto exercice = lireExercice(tri, taille, graine);
  if (const auto* erreur = std::get_if<std::string>(&exercice)) return *erreur;
  const Essai essai = preparerEssai(std::get<Exercice>(exercice));
  const auto lues = lireReponses(essai, reponses);
  if (const auto* erreur = std::get_if<std::string>(&lues)) return *erreur;
  return std::vector<std::string>{
      essaiJson(essai),
      diagnosticJson(essai, std::get<std::vector<uint32_t>>(lues))};
}

// The last call's parts (title, data block, colours; or the attempt and
// its grading), or its message alone, until the next call.
std::vector<std::string> parties;

}  // namespace

// Traces the page asked for by the `n...` bytes at each `...` (UTF-8,
// without a NUL at their end): the sorts' letters; the table's text, or,
// where `table` is null, the size and the shape (`entree` null: none
// given); with the ranks among equal values where `stabilite` is not 0.
// Returns 1 where it traced: partiePage(0), (1) and (2) are then the
// page's title (text, not yet escaped for HTML), data block and colours;
// 0 where the command line would refuse the same request: partiePage(0) is
// then its message.
extern "C" int tracerPage(const char* tris, std::size_t nTris,
                          const char* table, std::size_t nTable,
                          const char* taille, std::size_t nTaille,
                          const char* entree, std::size_t nEntree,
                          int stabilite) {
  // A text given, or nothing for a null pointer.
  const auto texte = [](const char* octets, std::size_t n) {
    return octets == nullptr ? std::nullopt
                             : std::optional(std::string_view(octets, n));
  };
  const Demande d{.tris = texte(tris, nTris).value_or(""),
                  .table = texte(table, nTable),
                  .taille = texte(taille, nTaille).value_or(""),
                  .entree = texte(entree, nEntree),
                  .stabilite = stabilite != 0};
  std::string enCours = "lire la ligne de commande";
  parties.clear();
  try {
    auto trace = tracerDemande(d, enCours);
    if (auto* erreur = std::get_if<std::string>(&trace)) {
      parties = {std::move(*erreur)};
      return 0;
    }
    PartiesPage& p = std::get<PartiesPage>(trace);
    parties = {std::move(p.titre), std::move(p.donnees), std::move(p.teintes)};
    return 1;
  } catch (const std::bad_alloc&) {
    parties = {"mémoire insuffisante pour " + enCours};
    return 0;
  }
}

// The exercise the page asks for by the `n...` bytes at each `...` (UTF-8,
// without a NUL at their end): its sort's letter (as the address's tris=
// names it), its size and its seed in decimal digits, and the answers
// given so far (each its index among its question's answers, separated by
// blanks or commas; null or empty: none). Returns 1 where it is one:
// partiePage(0) is then the attempt as JSON (essaiJson: its table, its
// questions and each named version's answers), partiePage(1) what the
// answers come to (diagnosticJson: the score, the mistake they fit, and
// once every question is answered the result code); 0 otherwise:
// partiePage(0) is then what was wrong.
extern "C" int exercicePage(const char* tri, std::size_t nTri,
                            const char* taille, std::size_t nTaille,
                            const char* graine, std::size_t nGraine,
                            const char* reponses, std::size_t nReponses) {
  const auto texte = [](const char* octets, std::size_t n) {
    return octets == nullptr ? std::string_view() : std::string_view(octets, n);
  };
  parties.clear();
  try {
    auto fait =
        exerciceDemande(texte(tri, nTri), texte(taille, nTaille),
                        texte(graine, nGraine), texte(reponses, nReponses));
    if (auto* erreur = std::get_if<std::string>(&fait)) {
      parties = {std::move(*erreur)};
      return 0;
    }
    parties = std::move(std::get<std::vector<std::string>>(fait));
    return 1;
  } catch (const std::bad_alloc&) {
    parties = {"mémoire insuffisante pour préparer l'exercice"};
    return 0;
  }
}

// Part `k` of the last call to tracerPage or exercicePage (see there),
// NUL-terminated; valid until the next call.
extern "C" const char* partiePage(int k) {
  TRI_PRECONDITION(k >= 0 && static_cast<std::size_t>(k) < parties.size());
  return parties[static_cast<std::size_t>(k)].c_str();
}
