// What the end-to-end tests of tri-stats share: the program run as a user
// would, its usage, a folder of files to give it, its CSV rows read back,
// the fields the textbook algorithms give for a row.
//
// Those tests are a file a concern, built into one binary (tri_stats_e2e):
// test_rapport.cpp the report, test_commande.cpp the options, refusals,
// help and write errors, test_table_donnee.cpp a given table,
// test_progression.cpp the progress line and the signals, test_trace.cpp
// --trace, test_trace_gif.cpp the GIF and what a terminal refuses,
// test_memoire.cpp the memory refusals, the long measure's warning and the
// runs out of memory, test_fichier_sortie.cpp -o's file, test_verifier.cpp
// --verifier. Each runs the built program (through processus.hpp) and
// compares its exact standard output, standard error and exit status,
// under process limits where a case says so. A new behaviour of
// tri-stats' command line gets its cases in the file of its concern.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "processus.hpp"
#include "stats/mesure/trace/trace.hpp"

namespace tri_stats_e2e {

using processus::Resultat;
using processus::Sortie;

inline constexpr char USAGE[] =
    "Usage: tri-stats [--csv] [--theorie] [--desordre] [--cache "
    "TAILLE,LIGNE[,VOIES]]\n"
    "                 [--stabilite] [--tables N] [-a lettres] [-e formes] "
    "taille...\n"
    "       tri-stats --trace lettre [--csv | --svg] [--stabilite] [-e forme] "
    "taille\n"
    "       tri-stats --trace lettre --gif [-e forme] taille\n"
    "       tri-stats --csv --trace lettre --detail [-e forme] taille\n"
    "       tri-stats --html [--stabilite] [-e forme] [--trace lettres] "
    "[taille]\n"
    "       tri-stats --verifier [--csv] code...\n"
    "       (au lieu de -e et des tailles : --table valeurs ou --fichier "
    "chemin)\n";

// A folder of files for the tables or codes given, made for the test and
// removed after it.
class Fichiers {
 public:
  Fichiers() {
    std::string modele = testing::TempDir() + "tri_stats_tables_XXXXXX";
    if (mkdtemp(modele.data()) == nullptr) std::abort();
    dossier_ = modele;
  }
  ~Fichiers() {
    for (const std::string& f : faits_) unlink(f.c_str());
    rmdir(dossier_.c_str());
  }
  Fichiers(const Fichiers&) = delete;
  Fichiers& operator=(const Fichiers&) = delete;

  // A file of the folder holding `contenu`; its path.
  std::string ecrire(const std::string& nom, const std::string& contenu) {
    const std::string chemin = dossier_ + "/" + nom;
    std::FILE* f = std::fopen(chemin.c_str(), "w");
    if (f == nullptr) std::abort();
    std::fwrite(contenu.data(), 1, contenu.size(), f);
    std::fclose(f);
    faits_.push_back(chemin);
    return chemin;
  }
  const std::string& dossier() const { return dossier_; }

 private:
  std::string dossier_;
  std::vector<std::string> faits_;
};

// The names tri-stats gives a trace of the input `forme` (as -e takes it,
// "table" for a given table): that name, and its words in the titles.
inline NomEntree nomsEntree(const std::string& forme) {
  static const std::map<std::string, std::string> MOTS = {
      {"aleatoire", "aléatoire"},
      {"decroissante", "décroissante"},
      {"presque-triee", "presque triée"},
      {"decalee", "décalée"},
      {"table", "table donnée"}};
  const auto m = MOTS.find(forme);
  return {forme, m == MOTS.end() ? forme : m->second};
}

inline Resultat lancer(const std::vector<std::string>& argv,
                       Sortie sortie = Sortie::Tube,
                       const processus::Limites& limites = {}) {
  return processus::lancer(TRI_STATS_EXECUTABLE, argv, sortie, limites);
}

inline std::vector<std::vector<std::string>> lignesCsv(
    const std::string& texte) {
  std::vector<std::vector<std::string>> lignes;
  std::istringstream flux(texte);
  for (std::string ligne; std::getline(flux, ligne);) {
    std::vector<std::string> champs;
    std::istringstream l(ligne);
    for (std::string champ; std::getline(l, champ, ',');) {
      champs.push_back(champ);
    }
    // getline sees no field after a last comma.
    if (!ligne.empty() && ligne.back() == ',') champs.emplace_back();
    lignes.push_back(champs);
  }
  return lignes;
}

// The fields a row gives, the seconds left out, from the textbook counting
// of the same table.
inline std::vector<std::string> champsAttendus(char lettre,
                                               const std::string& forme,
                                               std::size_t n) {
  const Comptes c = manuel::compter(lettre, commun::entreeAttendue(forme, n));
  return {std::string(1, lettre),
          forme,
          std::to_string(n),
          std::to_string(c.comparaisons),
          std::to_string(c.ecritures),
          std::to_string(c.echanges),
          std::to_string(c.allocations),
          std::to_string(8 * c.brouillonMax),
          std::to_string(c.profondeur)};
}

inline const std::vector<std::string> ENTETE_CSV = {
    "algorithm", "input",     "size",        "comparisons",
    "writes",    "exchanges", "allocations", "peak_scratch_bytes",
    "depth",     "seconds"};

// Every pair p < q with t[p] > t[q], one at a time.
inline uint64_t inversions(const std::vector<int64_t>& t) {
  uint64_t k = 0;
  for (std::size_t p = 0; p < t.size(); ++p) {
    for (std::size_t q = p + 1; q < t.size(); ++q) k += t[p] > t[q];
  }
  return k;
}

}  // namespace tri_stats_e2e
