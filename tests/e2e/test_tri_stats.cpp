// End-to-end tests of tri-stats: run the built program, compare what it
// writes on each stream and its exit status; its counts against the
// textbook algorithms counted by hand on the same table.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "processus.hpp"
#include "stats/mesure/trace.hpp"

namespace {

using processus::Resultat;
using processus::Sortie;

constexpr const char USAGE[] =
    "Usage: tri-stats [--csv] [--theorie] [--stabilite] [--tables N]\n"
    "                 [-a lettres] [-e formes] taille...\n"
    "       tri-stats --trace lettre [--stabilite] [-e forme] [--csv | --svg] "
    "taille\n"
    "       tri-stats --trace lettres --html [--stabilite] [-e forme] taille\n"
    "       (au lieu de -e et des tailles : --table valeurs ou --fichier "
    "chemin)\n";

Resultat lancer(const std::vector<std::string>& argv,
                Sortie sortie = Sortie::Tube,
                const processus::Limites& limites = {}) {
  return processus::lancer(TRI_STATS_EXECUTABLE, argv, sortie, limites);
}

std::vector<std::vector<std::string>> lignesCsv(const std::string& texte) {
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
std::vector<std::string> champsAttendus(char lettre, const std::string& forme,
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

const std::vector<std::string> ENTETE_CSV = {
    "algorithm", "input",     "size",        "comparisons",
    "writes",    "exchanges", "allocations", "peak_scratch_bytes",
    "depth",     "seconds"};

// Every pair p < q with t[p] > t[q], one at a time.
uint64_t inversions(const std::vector<int64_t>& t) {
  uint64_t k = 0;
  for (std::size_t p = 0; p < t.size(); ++p) {
    for (std::size_t q = p + 1; q < t.size(); ++q) k += t[p] > t[q];
  }
  return k;
}

// Every count of every shape and size as the algorithms as taught give them
// on tables the test builds, and what each table holds, as plain countings
// give it.
TEST(TriStats, CountsEveryShapeAsTheTextbookAlgorithmsDo) {
  const std::vector<std::string> formes = {
      "aleatoire",   "croissante", "decroissante", "presque-triee",
      "permutation", "constante",  "valeurs:1000"};
  const std::vector<std::size_t> tailles = {1, 2, 3, 17, 1000, 3000};
  const Resultat r =
      lancer({"tri-stats", "--csv", "--theorie", "-e",
              "aleatoire,croissante,decroissante,presque-triee,permutation,"
              "constante,valeurs:1000",
              "1", "2", "3", "17", "1000", "3000"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = lignesCsv(r.sortie);
  ASSERT_EQ(lignes.size(), 1 + tailles.size() * formes.size() * 3);
  auto entete = ENTETE_CSV;
  entete.insert(entete.end(),
                {"inversions", "distinct_values", "lower_bound",
                 "ratio_to_bound", "expected_comparisons", "expected_writes",
                 "min_comparisons", "max_comparisons"});
  EXPECT_EQ(lignes[0], entete);
  std::size_t k = 1;
  for (const std::size_t n : tailles) {
    for (const std::string& forme : formes) {
      const auto table = commun::entreeAttendue(forme, n);
      auto tri = table;
      std::sort(tri.begin(), tri.end());
      const auto distinctes = static_cast<std::size_t>(
          std::unique(tri.begin(), tri.end()) - tri.begin());
      for (const char lettre : {'i', 'f', 'r'}) {
        const auto& l = lignes[k++];
        SCOPED_TRACE(testing::Message() << lettre << " " << forme << " " << n);
        ASSERT_EQ(l.size(), 18u);
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 9),
                  champsAttendus(lettre, forme, n));
        EXPECT_TRUE(commun::correspond(l[9], "#"));
        EXPECT_EQ(l[10], std::to_string(inversions(table)));
        EXPECT_EQ(l[11], std::to_string(distinctes));
        EXPECT_EQ(
            l[12],
            std::to_string(commun::borneExacte(commun::multiplicites(table))));
        const double comparaisons = std::stod(l[3]);
        if (l[12] == "0") {
          EXPECT_EQ(l[13], "");
        } else {
          EXPECT_NEAR(std::stod(l[13]), comparaisons / std::stod(l[12]),
                      0.0005);
        }
        // The fixed inputs' expectations are their counts.
        const bool fixe = forme == "croissante" || forme == "constante";
        if (fixe && !l[14].empty()) {
          EXPECT_EQ(l[14], l[3] + ".000");
        }
        if (fixe && !l[15].empty()) {
          EXPECT_EQ(l[15], l[4] + ".000");
        }
        // The sorts with an expected count on each shape: comparisons, then
        // writes.
        const std::map<std::string, std::pair<std::string, std::string>>
            attendus = {
                {"aleatoire", {"i", "if"}},     {"croissante", {"ir", "if"}},
                {"decroissante", {"", "f"}},    {"presque-triee", {"", "f"}},
                {"permutation", {"ifr", "if"}}, {"constante", {"ifr", "if"}},
                {"valeurs:1000", {"i", "if"}}};
        const auto& [comparees, ecrites] = attendus.at(forme);
        EXPECT_EQ(l[14].empty(), comparees.find(lettre) == std::string::npos);
        EXPECT_EQ(l[15].empty(), ecrites.find(lettre) == std::string::npos);
        if (lettre == 'f') {
          // Merge sort's writes are fixed by the size, its comparisons
          // between the split's best and worst cases, on every shape.
          EXPECT_EQ(l[15], l[4] + ".000");
          EXPECT_LE(std::stoull(l[16]), std::stoull(l[3]));
          EXPECT_LE(std::stoull(l[3]), std::stoull(l[17]));
        } else {
          EXPECT_EQ(l[16], "");
          EXPECT_EQ(l[17], "");
        }
      }
    }
  }
}

// --stabilite's column after the depth: the reversed pairs of equal values
// that the tagged replay of each sort leaves, the counts as without it.
TEST(TriStats, CountsThePairsOfEqualValuesEachSortReverses) {
  const std::vector<std::string> formes = {"aleatoire", "valeurs:2",
                                           "permutation"};
  const std::vector<std::size_t> tailles = {1, 3, 1000};
  const Resultat r =
      lancer({"tri-stats", "--csv", "--stabilite", "-a", "ifrst", "-e",
              "aleatoire,valeurs:2,permutation", "1", "3", "1000"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = lignesCsv(r.sortie);
  ASSERT_EQ(lignes.size(), 1 + tailles.size() * formes.size() * 5);
  auto entete = ENTETE_CSV;
  entete.insert(entete.begin() + 9, "reversed_equal_pairs");
  EXPECT_EQ(lignes[0], entete);
  std::size_t k = 1;
  for (const std::size_t n : tailles) {
    for (const std::string& forme : formes) {
      const auto table = commun::entreeAttendue(forme, n);
      for (const char lettre : {'i', 'f', 'r', 's', 't'}) {
        const auto& l = lignes[k++];
        SCOPED_TRACE(testing::Message() << lettre << " " << forme << " " << n);
        ASSERT_EQ(l.size(), 11u);
        if (lettre == 'i' || lettre == 'f' || lettre == 'r') {
          EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 9),
                    champsAttendus(lettre, forme, n));
        }
        EXPECT_EQ(l[9], std::to_string(manuel::pairesInversees(
                            manuel::rejouer(lettre, table))));
      }
    }
  }
}

// The mean of `x` with three decimals, rounded half up.
std::string moyenne3(const std::vector<uint64_t>& x) {
  uint64_t somme = 0;
  for (const uint64_t v : x) somme += v;
  const uint64_t milliemes = (2000 * somme + x.size()) / (2 * x.size());
  const std::string m = std::to_string(milliemes % 1000);
  return std::to_string(milliemes / 1000) + "." +
         std::string(3 - m.size(), '0') + m;
}

// --tables: the first table is the one a single measure covers, each next
// is made from the draws that follow; the counts and what the inputs hold
// are their means, the comparisons' sample standard deviation beside them.
TEST(TriStats, AveragesOverTablesDrawnOneAfterAnother) {
  constexpr std::size_t N = 6, TABLES = 3;
  const Resultat r = lancer({"tri-stats", "--csv", "--theorie", "--tables", "3",
                             "-a", "if", "-e", "aleatoire,permutation", "6"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = lignesCsv(r.sortie);
  ASSERT_EQ(lignes.size(), 5u) << r.sortie;
  EXPECT_EQ(r.sortie.substr(0, r.sortie.find('\n')),
            "algorithm,input,size,tables,comparisons,comparisons_sd,writes,"
            "exchanges,allocations,peak_scratch_bytes,depth,seconds,"
            "inversions,distinct_values,lower_bound,ratio_to_bound,"
            "expected_comparisons,expected_writes,min_comparisons,"
            "max_comparisons");
  // The test's own draws: three tables of 50 values one after the other;
  // three shuffles of 0 to 5 likewise.
  std::srand(1);
  std::vector<std::vector<int64_t>> aleatoires(TABLES, std::vector<int64_t>(N));
  for (auto& t : aleatoires) {
    for (auto& v : t) v = std::rand() % 50;
  }
  std::vector<std::vector<int64_t>> permutations(TABLES,
                                                 std::vector<int64_t>(N));
  std::srand(1);
  for (auto& t : permutations) {
    std::iota(t.begin(), t.end(), 0);
    for (std::size_t k = N - 1; k >= 1; --k) {
      std::swap(t[k], t[static_cast<std::size_t>(std::rand()) % (k + 1)]);
    }
  }
  std::size_t k = 1;
  for (const auto* tables : {&aleatoires, &permutations}) {
    for (const char lettre : {'i', 'f'}) {
      const auto& l = lignes[k++];
      SCOPED_TRACE(testing::Message() << lettre << " " << l[1]);
      ASSERT_EQ(l.size(), 20u);
      std::vector<uint64_t> comparaisons, ecritures, allocations, inv;
      for (const auto& t : *tables) {
        const Comptes c = manuel::compter(lettre, t);
        comparaisons.push_back(c.comparaisons);
        ecritures.push_back(c.ecritures);
        allocations.push_back(c.allocations);
        inv.push_back(inversions(t));
      }
      EXPECT_EQ(l[3], "3");
      EXPECT_EQ(l[4], moyenne3(comparaisons));
      double m = 0, carres = 0;
      for (const uint64_t c : comparaisons)
        m += static_cast<double>(c) / TABLES;
      for (const uint64_t c : comparaisons) {
        carres += (static_cast<double>(c) - m) * (static_cast<double>(c) - m);
      }
      EXPECT_NEAR(std::stod(l[5]), std::sqrt(carres / (TABLES - 1)), 0.0005);
      EXPECT_EQ(l[6], moyenne3(ecritures));
      EXPECT_EQ(l[8], moyenne3(allocations));
      EXPECT_TRUE(commun::correspond(l[11], "#")) << l[11];
      EXPECT_EQ(l[12], moyenne3(inv));
    }
  }
  // With --stabilite, the reversed pairs of equal values are means too.
  const Resultat stables =
      lancer({"tri-stats", "--csv", "--stabilite", "--tables", "3", "-a", "fr",
              "-e", "valeurs:2", "6"});
  ASSERT_EQ(stables.statut, 0) << stables.erreurs;
  const auto lignesStables = lignesCsv(stables.sortie);
  ASSERT_EQ(lignesStables.size(), 3u) << stables.sortie;
  ASSERT_EQ(lignesStables[0][11], "reversed_equal_pairs");
  std::srand(1);
  std::vector<std::vector<int64_t>> deux(TABLES, std::vector<int64_t>(N));
  for (auto& t : deux) {
    for (auto& v : t) v = std::rand() % 2;
  }
  for (const std::size_t k2 : {1u, 2u}) {
    const char lettre = lignesStables[k2][0][0];
    std::vector<uint64_t> paires;
    for (const auto& t : deux) {
      paires.push_back(manuel::pairesInversees(manuel::rejouer(lettre, t)));
    }
    EXPECT_EQ(lignesStables[k2][11], moyenne3(paires)) << lettre;
  }

  // Without --theorie, and one table: the new columns all the same, its
  // spread left out. On croissante every pivot is its range's largest.
  const Resultat une = lancer(
      {"tri-stats", "--tables", "1", "-a", "r", "-e", "croissante", "3"});
  ASSERT_EQ(une.statut, 0) << une.erreurs;
  EXPECT_TRUE(commun::correspond(
      une.sortie,
      "algorithme  entrée      taille  tables  comparaisons  écart type  "
      "écritures  échanges  allocations  brouillon max (octets)  profondeur  "
      " secondes\n"
      "r           croissante       3       1         3.000           -     "
      "10.000     5.000        0.000                   0.000       3.000      "
      "#\n"))
      << une.sortie;
}

// The library's sorts: their comparisons as a counting comparator sees them
// on the same table, nothing else.
TEST(TriStats, ShowsTheLibrarysSortsComparisonsOnly) {
  const Resultat r = lancer({"tri-stats", "--csv", "-a", "ifrst", "-e",
                             "croissante,valeurs:7", "10", "500"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  const auto lignes = lignesCsv(r.sortie);
  ASSERT_EQ(lignes.size(), 1u + 2 * 2 * 5) << r.sortie;
  EXPECT_EQ(lignes[0], ENTETE_CSV);
  std::size_t k = 1;
  for (const std::size_t n : {10u, 500u}) {
    for (const std::string forme : {"croissante", "valeurs:7"}) {
      const auto table = commun::entreeAttendue(forme, n);
      for (const char lettre : {'i', 'f', 'r', 's', 't'}) {
        const auto& l = lignes[k++];
        SCOPED_TRACE(testing::Message() << lettre << " " << forme << " " << n);
        ASSERT_EQ(l.size(), 10u);
        if (lettre != 's' && lettre != 't') {
          EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 9),
                    champsAttendus(lettre, forme, n));
          continue;
        }
        const uint64_t vues =
            commun::comparaisonsDeLaBibliotheque(lettre, table);
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 9),
                  (std::vector<std::string>{
                      std::string(1, lettre), forme, std::to_string(n),
                      std::to_string(vues), "", "", "", "", ""}));
      }
    }
  }
}

TEST(TriStats, WritesOneRowAnAlgorithmAndSizeInTheOrderAsked) {
  const Resultat r = lancer(
      {"tri-stats", "-a", "rs", "-e", "croissante,constante", "10", "100"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  std::istringstream flux(r.sortie);
  std::vector<std::string> lignes;
  for (std::string l; std::getline(flux, l);) lignes.push_back(l);
  ASSERT_EQ(lignes.size(), 9u) << r.sortie;
  EXPECT_EQ(lignes[0].rfind("algorithme  entrée      taille  comparaisons", 0),
            0u)
      << lignes[0];
  const char* ordre[] = {
      "r           croissante      10", "s           croissante      10",
      "r           constante       10", "s           constante       10",
      "r           croissante     100", "s           croissante     100",
      "r           constante      100", "s           constante      100"};
  for (std::size_t k = 1; k < lignes.size(); ++k) {
    EXPECT_EQ(lignes[k].rfind(ordre[k - 1], 0), 0u) << lignes[k];
    EXPECT_EQ(commun::largeur(lignes[k]), commun::largeur(lignes[0]));
    // The letter, the shape, eight counts (or "-"), the seconds.
    std::istringstream champs(lignes[k]);
    std::vector<std::string> c;
    for (std::string x; champs >> x;) c.push_back(x);
    ASSERT_EQ(c.size(), 10u) << lignes[k];
    for (std::size_t f = 2; f < 9; ++f) {
      const bool cache = lignes[k][0] == 's' && f > 3;
      EXPECT_TRUE(cache ? c[f] == "-" : commun::correspond(c[f], "#"))
          << lignes[k];
    }
    EXPECT_TRUE(commun::correspond(c[9], "#")) << lignes[k];
    EXPECT_EQ(c[9].size(), c[9].find('.') + 4) << lignes[k];  // 3 decimals
  }
}

const std::string ACCEPTEES =
    " ; formes acceptées : aleatoire, croissante, decroissante, "
    "presque-triee, permutation, constante, valeurs:K (K de 1 à "
    "2147483647)";

// Options as people type them: -a and -e given twice add up, shapes with
// their accents, a traced sort by its name; each run as its plain
// spelling's, byte for byte.
TEST(TriStats, ReadsOptionsAsPeopleTypeThem) {
  const std::pair<std::vector<std::string>, std::vector<std::string>> cas[] = {
      {{"tri-stats", "-a", "i", "-a", "fs", "-e", "croissante", "-e",
        "décroissante,aléatoire", "7"},
       {"tri-stats", "-a", "ifs", "-e", "croissante,decroissante,aleatoire",
        "7"}},
      {{"tri-stats", "--trace", "rapide", "-e", "presque-triée", "9"},
       {"tri-stats", "--trace", "r", "-e", "presque-triee", "9"}},
      {{"tri-stats", "--trace=fusion", "--svg", "6"},
       {"tri-stats", "--trace=f", "--svg", "6"}}};
  for (const auto& [tape, simple] : cas) {
    const Resultat a = lancer(tape);
    const Resultat b = lancer(simple);
    EXPECT_EQ(a.statut, 0) << a.erreurs;
    EXPECT_EQ(a.erreurs, "");
    EXPECT_EQ(a.sortie, b.sortie) << tape[1];
  }
}

TEST(TriStats, RefusesBadArgumentsWithAMessageAndTheUsage) {
  const std::pair<std::vector<std::string>, std::string> cas[] = {
      {{"tri-stats"}, "aucune taille donnée"},
      {{"tri-stats", "0"},
       "taille invalide '0' : le nombre d'éléments doit être compris entre 1 "
       "et 2147483647"},
      {{"tri-stats", "12abc"},
       "taille invalide '12abc' : le nombre d'éléments s'écrit en chiffres "
       "décimaux seulement, sans signe ni blanc"},
      {{"tri-stats", "--bogus", "10"}, "option inconnue '--bogus'"},
      {{"tri-stats", "--theory", "10"},
       "option inconnue '--theory', peut-être '--theorie'"},
      {{"tri-stats", "-e", "croissant", "10"},
       "forme inconnue 'croissant', peut-être 'croissante'" + ACCEPTEES},
      {{"tri-stats", "--trace", "r", "--trace", "f", "10"},
       "l'option --trace est donnée deux fois ('r' puis 'f') : donnez ses "
       "lettres une seule fois"},
      {{"tri-stats", "-a", "ifx", "10"},
       "lettres invalides 'ifx' : choisissez parmi i, f, r, s et t, chacune "
       "au plus une fois"},
      {{"tri-stats", "-e", "melangee", "10"},
       "forme inconnue 'melangee'" + ACCEPTEES},
      {{"tri-stats", "-e", "valeurs:", "10"},
       "la forme 'valeurs:' attend un nombre de valeurs" + ACCEPTEES},
      {{"tri-stats", "--entrees=valeurs:0", "10"},
       "nombre de valeurs invalide 'valeurs:0' : K va de 1 à 2147483647" +
           ACCEPTEES},
      {{"tri-stats", "-e", "aleatoire,", "10"},
       "forme vide dans la liste 'aleatoire,'" + ACCEPTEES},
      {{"tri-stats", "--tables"},
       "l'option --tables attend un nombre de tables"},
      {{"tri-stats", "--tables", "0", "10"},
       "nombre de tables invalide '0' : --tables prend un nombre de 1 à "
       "100000, en chiffres décimaux"},
      {{"tri-stats", "--tables=100001", "10"},
       "nombre de tables invalide '100001' : --tables prend un nombre de 1 "
       "à 100000, en chiffres décimaux"},
  };
  for (const auto& [argv, message] : cas) {
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, "tri-stats: " + message + "\n" + USAGE);
    EXPECT_EQ(r.statut, 1);
  }
}

// ---------------------------------------------------------------------------
// A given table: --table and --fichier

// A folder of files for the given tables, made for the test and removed
// after it.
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

constexpr char ENTIERS[] =
    " : la table prend des entiers décimaux de -9223372036854775808 à "
    "9223372036854775807";

// Every refusal of a given table: status 1, nothing on standard output,
// the reason on standard error (and the usage after the command line's).
TEST(GivenTable, RefusesWhatItCannotMeasureAndSaysWhy) {
  Fichiers f;
  const std::string bon = f.ecrire("bon", "5 1 4\n");
  const std::string mauvais = f.ecrire("mauvais", "1, 2\n y\n");
  const std::string vide = f.ecrire("vide", "");
  const std::string absent = f.dossier() + "/absent";
  std::string grand;
  for (int k = 0; k < 4000000; ++k) grand += "1\n";
  const std::string gros = f.ecrire("gros", grand);
  grand.clear();
  for (int k = 4000000; k > 0; --k) grand += std::to_string(k) + "\n";
  const std::string decroissant = f.ecrire("decroissant", grand);
  grand.clear();
  // The usage follows the message, its last newline the line's.
  std::string usage = std::string("\n") + USAGE;
  usage.pop_back();
  std::string milleEtUn;
  for (int k = 0; k < 1001; ++k) milleEtUn += "0 ";
  struct Cas {
    std::vector<std::string> argv;
    std::string erreurs;  // a pattern for the memory refusal
    processus::Limites limites = {};
    bool motif = false;
  };
  const Cas tous[] = {
      {{"--table", ""}, "table vide : donnez au moins une valeur" + usage},
      {{"--table", "5 x 3"},
       "valeur invalide 'x' en position 1" + std::string(ENTIERS) + usage},
      {{"--table", "1 9223372036854775808"},
       "valeur invalide '9223372036854775808' en position 1" +
           std::string(ENTIERS) + usage},
      {{"--table", "5,,1"},
       "valeur vide en position 1 : une virgule sépare deux valeurs" + usage},
      {{"--table", "5 1", "10"},
       "--table donne l'entrée : sans taille ni -e" + usage},
      {{"--table", "5 1", "-e", "croissante"},
       "--table donne l'entrée : sans taille ni -e" + usage},
      {{"--fichier", bon, "10"},
       "--fichier donne l'entrée : sans taille ni -e" + usage},
      {{"--table", "1", "--fichier", bon},
       "--table et --fichier s'excluent : une seule table" + usage},
      {{"--tables", "10", "--table", "1 2"},
       "--table donne une seule table, sans --tables" + usage},
      {{"--fichier", bon, "--tables=2"},
       "--fichier donne une seule table, sans --tables" + usage},
      {{"--trace", "f", "--table", milleEtUn},
       "--trace montre au plus 1000 éléments, pas 1001" + usage},
      {{"--fichier", absent},
       "impossible de lire '" + absent + "' : fichier ou dossier introuvable"},
      {{"--fichier", f.dossier()},
       "impossible de lire '" + f.dossier() + "' : c'est un dossier"},
      {{"--fichier", mauvais},
       "dans '" + mauvais + "' : valeur invalide 'y' en position 2" + ENTIERS},
      {{"--fichier", vide},
       "dans '" + vide + "' : table vide : donnez au moins une valeur"},
      {{"--fichier", "-"},
       "dans l'entrée standard : valeur invalide 'y' en position 2" +
           std::string(ENTIERS),
       {.entree = mauvais}},
      {{"--trace", "r", "--fichier", gros},
       "--trace montre au plus 1000 éléments, pas 4000000"},
#ifndef TRI_SANITIZED
      // The sanitizers' shadow memory cannot live under the limit.
      {{"--stabilite", "-a", "f", "--fichier", gros},
       "mémoire insuffisante pour mesurer 4000000 éléments : il faut # Mio, "
       "# Mio disponibles ; essayez une table d'au plus # valeurs",
       {.adresses = rlim_t{128} << 20},
       true},
      // And how long insertion sort would take on as many of its values.
      {{"-a", "i", "--fichier", decroissant},
       "mémoire insuffisante pour mesurer 4000000 éléments : il faut # Mio, "
       "# Mio disponibles ; essayez une table d'au plus # valeurs ; i y "
       "prendrait environ # min",
       {.adresses = rlim_t{128} << 20},
       true},
#endif
  };
  for (const Cas& c : tous) {
    std::vector<std::string> argv{"tri-stats"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    const Resultat r = lancer(argv, Sortie::Tube, c.limites);
    SCOPED_TRACE(testing::Message() << c.argv[0] << " " << c.argv.back());
    EXPECT_EQ(r.sortie, "");
    if (c.motif) {
      EXPECT_TRUE(
          commun::correspond(r.erreurs, "tri-stats: " + c.erreurs + "\n"))
          << r.erreurs;
    } else {
      EXPECT_EQ(r.erreurs, "tri-stats: " + c.erreurs + "\n");
    }
    EXPECT_EQ(r.statut, 1);
  }
}

// A given table is measured as any input, named "table": the counts the
// textbook algorithms make on it, what it holds, the pairs each sort
// reverses; from standard input too.
TEST(GivenTable, IsMeasuredAsTheTextbookAlgorithmsSortIt) {
  const std::vector<int64_t> table = {5, 1, 4,  2,
                                      3, 1, -4, 9223372036854775807};
  const Resultat r =
      lancer({"tri-stats", "--csv", "--theorie", "--stabilite", "--table",
              "5, 1, 4, 2, 3, 1, -4, 9223372036854775807"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = lignesCsv(r.sortie);
  ASSERT_EQ(lignes.size(), 4u);
  for (std::size_t k = 1; k < 4; ++k) {
    const char lettre = "ifr"[k - 1];
    const Comptes c = manuel::compter(lettre, table);
    const auto& l = lignes[k];
    ASSERT_GE(l.size(), 12u);
    EXPECT_EQ(
        std::vector<std::string>(l.begin(), l.begin() + 9),
        (std::vector<std::string>{
            std::string(1, lettre), "table", "8",
            std::to_string(c.comparaisons), std::to_string(c.ecritures),
            std::to_string(c.echanges), std::to_string(c.allocations),
            std::to_string(8 * c.brouillonMax), std::to_string(c.profondeur)}));
    EXPECT_EQ(l[9], std::to_string(manuel::pairesInversees(
                        manuel::rejouer(lettre, table))));
    EXPECT_EQ(l[11], std::to_string(inversions(table)));
  }
  Fichiers f;
  const std::string cinq = f.ecrire("cinq", "5\n1\n4\n2\n3\n");
  const Resultat trace =
      lancer({"tri-stats", "--trace", "r", "--csv", "--fichier", "-"},
             Sortie::Tube, {.entree = cinq});
  EXPECT_EQ(trace.statut, 0) << trace.erreurs;
  EXPECT_EQ(trace.sortie, manuel::traceCsv('r', {5, 1, 4, 2, 3}));
  const Resultat texte = lancer({"tri-stats", "--fichier", cinq, "-a", "i"});
  EXPECT_EQ(texte.statut, 0) << texte.erreurs;
  EXPECT_NE(texte.sortie.find("\ni           table        5 "),
            std::string::npos)
      << texte.sortie;
}

// The page of a given table: its values exact beyond a double's 53 bits,
// negative ones too; read from standard input as from the command line.
TEST(GivenTable, IsTracedAsAPage) {
  const std::vector<int64_t> table = {5, -3, 9007199254740993, 5, -3, 0};
  const auto page = [&](const std::string& lettres, bool rangs) {
    std::vector<Trace> traces;
    for (const char lettre : lettres) {
      traces.push_back(tracer(lettre, "table", table));
    }
    return traceHtml(traces, rangs);
  };
  const Resultat r = lancer({"tri-stats", "--trace", "fr", "--html", "--table",
                             "5 -3 9007199254740993 5 -3 0"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  EXPECT_TRUE(r.sortie == page("fr", false));
  Fichiers f;
  const std::string six = f.ecrire("six", "5, -3, 9007199254740993\n5 -3 0\n");
  const Resultat entree = lancer({"tri-stats", "--trace", "ifr", "--html",
                                  "--stabilite", "--fichier", "-"},
                                 Sortie::Tube, {.entree = six});
  EXPECT_EQ(entree.statut, 0) << entree.erreurs;
  EXPECT_EQ(entree.erreurs, "");
  EXPECT_TRUE(entree.sortie == page("ifr", true));
}

// On a terminal, a measure that takes longer than the progress delay says
// on standard error what is running, and erases the line when done;
// standard output gets the report only. The delay is brought down to 20 ms
// (TRI_STATS_PROGRESS_DELAY_MS), so that a short run shows it: insertion of
// that many elements takes a tenth of a second or more in any build.
constexpr const char LONGUE[] = "60000";
constexpr const char DELAI_COURT[] = "TRI_STATS_PROGRESS_DELAY_MS=20";
constexpr auto DELAI_LONGUE = std::chrono::minutes(2);
// What each drawing of the progress line begins with, and its erasing.
constexpr const char EFFACER[] = "\r\033[K";

// tri-stats started with its standard output on a pipe and its standard
// error on a terminal. The test keeps the terminal's other end open too:
// once the program has ended, what it wrote last is still read, where a
// closed terminal may report its end before the last bytes.
struct SurTerminal {
  pid_t pid;
  int sortie;   // the pipe's read end
  int maitre;   // the terminal, as the test reads it
  int esclave;  // the program's standard error, kept open here
};

struct Terminal {
  unsigned short colonnes = 0;  // the terminal's width; 0: no size known
  int ignore = 0;               // a signal the program starts ignoring
};

// Starts tri-stats with `argv` (argv[0] included), the progress delay
// brought down to DELAI_COURT, in a process group of its own in the test's
// session, so that a stop signal stops it (in a group without a parent in
// the session, an orphaned one, the system discards it). It dumps no core.
SurTerminal lancerAvecTerminal(const std::vector<const char*>& argv,
                               Terminal terminal = {}) {
  SurTerminal t{};
  int tube[2];
  winsize taille{};
  taille.ws_row = 24;
  taille.ws_col = terminal.colonnes;
  if (openpty(&t.maitre, &t.esclave, nullptr, nullptr,
              terminal.colonnes == 0 ? nullptr : &taille) != 0 ||
      pipe(tube) != 0) {
    std::abort();
  }
  t.pid = fork();
  if (t.pid < 0) std::abort();
  if (t.pid == 0) {
    setpgid(0, 0);
    const rlimit sansCore{0, 0};
    setrlimit(RLIMIT_CORE, &sansCore);
    if (terminal.ignore != 0) std::signal(terminal.ignore, SIG_IGN);
    dup2(tube[1], STDOUT_FILENO);
    dup2(t.esclave, STDERR_FILENO);
    close(tube[0]);
    close(tube[1]);
    close(t.maitre);
    close(t.esclave);
    putenv(const_cast<char*>(DELAI_COURT));
    std::vector<char*> args;
    for (const char* a : argv) args.push_back(const_cast<char*>(a));
    args.push_back(nullptr);
    execv(TRI_STATS_EXECUTABLE, args.data());
    _exit(127);
  }
  close(tube[1]);
  t.sortie = tube[0];
  return t;
}

// Reads `fd` into `texte` until it holds `motif` at `depuis` or after;
// false after `delai`.
bool lireJusqua(int fd, std::string& texte, const std::string& motif,
                std::chrono::milliseconds delai, std::size_t depuis = 0) {
  const auto limite = std::chrono::steady_clock::now() + delai;
  char tampon[4096];
  while (texte.find(motif, depuis) == std::string::npos) {
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        limite - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (reste.count() <= 0 ||
        poll(&p, 1, static_cast<int>(reste.count())) <= 0) {
      return false;
    }
    const ssize_t lu = read(fd, tampon, sizeof tampon);
    if (lu <= 0) return false;
    texte.append(tampon, static_cast<std::size_t>(lu));
  }
  return true;
}

// Reads `fd` into `texte` until it ends with `fin` and nothing more comes
// for a tenth of a second; false after `delai`. What a program wrote last,
// where each drawing of the line also begins with the erasing.
bool lireJusquaFin(int fd, std::string& texte, const std::string& fin,
                   std::chrono::milliseconds delai) {
  const auto limite = std::chrono::steady_clock::now() + delai;
  char tampon[4096];
  for (;;) {
    const bool finit =
        texte.size() >= fin.size() &&
        texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        limite - std::chrono::steady_clock::now());
    if (reste.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int attente = finit ? 100 : static_cast<int>(reste.count());
    if (poll(&p, 1, attente) <= 0) return finit;
    const ssize_t lu = read(fd, tampon, sizeof tampon);
    if (lu <= 0) return finit;
    texte.append(tampon, static_cast<std::size_t>(lu));
  }
}

// How a run on a terminal ended: the rest of its standard output, what its
// terminal got, read until the line's last erasing, its wait status.
struct Fin {
  std::string sortie;
  std::string erreurs;
  int etat = 0;
};

// Waits for a run on a terminal to end; `erreurs` holds what was read of
// its terminal so far.
Fin finDuTerminal(const SurTerminal& t, std::string erreurs = "") {
  Fin f;
  Resultat reste;
  processus::lireTout(t.sortie, -1, reste, DELAI_LONGUE);
  f.sortie = reste.sortie;
  waitpid(t.pid, &f.etat, 0);
  lireJusquaFin(t.maitre, erreurs, EFFACER, std::chrono::seconds(10));
  f.erreurs = erreurs;
  close(t.maitre);
  close(t.esclave);
  return f;
}

// Each row goes out as soon as its measure ends: the first size's is there
// while the second's still runs. A signal then ends the run as it asks,
// the rows already written stay, and the progress line is erased.
TEST(TriStats, WritesEachRowAsItFinishesAndEndsAsASignalAsks) {
  const std::string ligne = "tri-stats: i sur 1000000 éléments (aleatoire)…";
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) {
    // Insertion of 10^6 elements takes minutes: the run is ended long
    // before.
    const SurTerminal t =
        lancerAvecTerminal({"tri-stats", "--csv", "-a", "i", "100", "1000000"});
    std::string sortie, erreurs;
    const bool premiere = lireJusqua(t.sortie, sortie, "\ni,aleatoire,100,",
                                     std::chrono::seconds(30));
    const bool progression =
        lireJusqua(t.maitre, erreurs, ligne, std::chrono::seconds(30));
    int etat = 0;
    EXPECT_EQ(waitpid(t.pid, &etat, WNOHANG), 0) << "the run ended by itself";
    kill(t.pid, signal);
    const Fin fin = finDuTerminal(t, erreurs);
    EXPECT_TRUE(premiere) << sortie;
    EXPECT_TRUE(progression) << erreurs;
    EXPECT_TRUE(WIFSIGNALED(fin.etat) && WTERMSIG(fin.etat) == signal)
        << strsignal(signal) << ": " << fin.etat;
    sortie += fin.sortie;
    EXPECT_EQ(std::count(sortie.begin(), sortie.end(), '\n'), 2) << sortie;
    EXPECT_EQ(sortie.rfind("algorithm,input,size,", 0), 0u) << sortie;
    EXPECT_EQ(fin.erreurs, EFFACER + ligne + EFFACER) << strsignal(signal);
  }
}

// The line takes at most one row less its last column, whatever the
// terminal's width, so that its erasing takes all of it.
TEST(TriStats, ProgressLineFitsTheTerminalsWidth) {
  const std::pair<unsigned short, std::string> cas[] = {
      {0, "tri-stats: i sur 60000 éléments (valeurs:2147483647)…"},
      {80, "tri-stats: i sur 60000 éléments (valeurs:2147483647)…"},
      {40, "tri-stats: i sur 60000 éléments (valeu…"},
      {13, "tri-stats: …"},
      {1, ""},
  };
  for (const auto& [colonnes, ligne] : cas) {
    const SurTerminal t = lancerAvecTerminal(
        {"tri-stats", "--csv", "-a", "i", "-e", "valeurs:2147483647", LONGUE},
        {.colonnes = colonnes});
    const Fin fin = finDuTerminal(t);
    EXPECT_TRUE(WIFEXITED(fin.etat) && WEXITSTATUS(fin.etat) == 0) << fin.etat;
    EXPECT_EQ(fin.erreurs, EFFACER + ligne + EFFACER) << colonnes;
  }
}

// A resize draws the line again at the new width; a stop erases it before
// the program stops, and a continue draws it again.
TEST(TriStats, ProgressLineFollowsAResizeAStopAndAContinue) {
  const std::string entiere = "tri-stats: i sur 1000000 éléments (aleatoire)…";
  const std::string coupee = "tri-stats: i sur 1000000 élé…";
  const SurTerminal t = lancerAvecTerminal(
      {"tri-stats", "--csv", "-a", "i", "1000000"}, {.colonnes = 80});
  std::string erreurs;
  const auto attendre = std::chrono::seconds(30);
  ASSERT_TRUE(lireJusqua(t.maitre, erreurs, entiere, attendre)) << erreurs;

  // The terminal is not the program's controlling one: the test signals
  // the resize itself.
  const winsize etroite{
      .ws_row = 24, .ws_col = 30, .ws_xpixel = 0, .ws_ypixel = 0};
  ioctl(t.maitre, TIOCSWINSZ, &etroite);
  kill(t.pid, SIGWINCH);
  const bool redessinee =
      lireJusqua(t.maitre, erreurs, coupee, attendre, entiere.size());

  kill(t.pid, SIGTSTP);
  int etat = 0;
  waitpid(t.pid, &etat, WUNTRACED);
  const bool arretee = WIFSTOPPED(etat) && WSTOPSIG(etat) == SIGTSTP;
  const bool effacee = lireJusquaFin(t.maitre, erreurs, EFFACER, attendre);
  const std::size_t avantReprise = erreurs.size();
  kill(t.pid, SIGCONT);
  const bool reprise =
      lireJusqua(t.maitre, erreurs, coupee, attendre, avantReprise);

  kill(t.pid, SIGTERM);
  const Fin fin = finDuTerminal(t, erreurs);
  EXPECT_TRUE(redessinee) << erreurs;
  EXPECT_TRUE(arretee) << etat;
  EXPECT_TRUE(effacee) << erreurs;
  EXPECT_TRUE(reprise) << erreurs;
  EXPECT_TRUE(WIFSIGNALED(fin.etat) && WTERMSIG(fin.etat) == SIGTERM)
      << fin.etat;
  EXPECT_EQ(fin.erreurs, EFFACER + entiere + EFFACER + coupee + EFFACER +
                             EFFACER + coupee + EFFACER);
}

// tri-stats run as a shell runs a job: the terminal is the controlling one
// of a session, and the program's process group is its foreground one or
// not (a job sent to the background). What the terminal got, and how the
// run ended.
Fin enTacheDeFond(const std::vector<const char*>& argv, bool premierPlan) {
  int maitre = -1, esclave = -1, tube[2], depart[2];
  if (openpty(&maitre, &esclave, nullptr, nullptr, nullptr) != 0 ||
      pipe(tube) != 0 || pipe(depart) != 0) {
    std::abort();
  }
  const pid_t meneur = fork();
  if (meneur < 0) std::abort();
  if (meneur == 0) {
    // The session's leader, as a shell: it waits for its job.
    close(maitre);
    close(tube[0]);
    if (setsid() < 0 || ioctl(esclave, TIOCSCTTY, 0) != 0) _exit(126);
    const pid_t tache = fork();
    if (tache == 0) {
      setpgid(0, 0);
      char go;
      close(depart[1]);
      if (read(depart[0], &go, 1) != 1) _exit(126);
      dup2(tube[1], STDOUT_FILENO);
      dup2(esclave, STDERR_FILENO);
      close(tube[1]);
      close(esclave);
      putenv(const_cast<char*>(DELAI_COURT));
      std::vector<char*> args;
      for (const char* a : argv) args.push_back(const_cast<char*>(a));
      args.push_back(nullptr);
      execv(TRI_STATS_EXECUTABLE, args.data());
      _exit(127);
    }
    setpgid(tache, tache);
    if (premierPlan && tcsetpgrp(esclave, tache) != 0) _exit(126);
    if (write(depart[1], "!", 1) != 1) _exit(126);
    close(tube[1]);
    int etat = 0;
    waitpid(tache, &etat, 0);
    _exit(WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat));
  }
  close(tube[1]);
  close(depart[0]);
  close(depart[1]);
  Fin f;
  Resultat reste;
  processus::lireTout(tube[0], -1, reste, DELAI_LONGUE);
  f.sortie = reste.sortie;
  waitpid(meneur, &f.etat, 0);
  // The session has ended: what it wrote is read until nothing more comes,
  // after the line's erasing where it drew one.
  lireJusquaFin(maitre, f.erreurs, premierPlan ? EFFACER : "",
                std::chrono::seconds(10));
  close(maitre);
  close(esclave);
  return f;
}

// Sent to the background, a run draws nothing over the shell's prompt; in
// the foreground of the same terminal, it draws its line.
TEST(TriStats, DrawsTheProgressLineOnlyInTheForeground) {
  const std::vector<const char*> argv = {"tri-stats", "--csv", "-a", "i",
                                         LONGUE};
  const Fin devant = enTacheDeFond(argv, true);
  EXPECT_TRUE(WIFEXITED(devant.etat) && WEXITSTATUS(devant.etat) == 0)
      << devant.etat;
  EXPECT_EQ(devant.erreurs, EFFACER +
                                ("tri-stats: i sur " + std::string(LONGUE) +
                                 " éléments (aleatoire)…") +
                                EFFACER);
  const Fin derriere = enTacheDeFond(argv, false);
  EXPECT_TRUE(WIFEXITED(derriere.etat) && WEXITSTATUS(derriere.etat) == 0)
      << derriere.etat;
  EXPECT_EQ(derriere.erreurs, "");
  EXPECT_EQ(derriere.sortie.rfind("algorithm,", 0), 0u);
}

// A signal ignored when the program started stays ignored, as nohup asks
// of SIGHUP: the run goes on.
TEST(TriStats, ASignalIgnoredAtStartStaysIgnored) {
  const std::string ligne = "tri-stats: i sur 1000000 éléments (aleatoire)…";
  const SurTerminal t = lancerAvecTerminal(
      {"tri-stats", "--csv", "-a", "i", "1000000"}, {.ignore = SIGHUP});
  std::string erreurs;
  ASSERT_TRUE(lireJusqua(t.maitre, erreurs, ligne, std::chrono::seconds(30)));
  kill(t.pid, SIGHUP);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int etat = 0;
  EXPECT_EQ(waitpid(t.pid, &etat, WNOHANG), 0) << "ended by SIGHUP: " << etat;
  kill(t.pid, SIGTERM);
  const Fin fin = finDuTerminal(t, erreurs);
  EXPECT_TRUE(WIFSIGNALED(fin.etat) && WTERMSIG(fin.etat) == SIGTERM)
      << fin.etat;
  EXPECT_EQ(fin.erreurs, EFFACER + ligne + EFFACER);
}

// ---------------------------------------------------------------------------
// --trace

// Every step of each sort on each of these inputs, as the textbook
// algorithms make them in the order taught.
TEST(TraceCommand, InCsvIsTheTextbookTraceRowForRow) {
  for (const char* lettre : {"i", "f", "r"}) {
    for (const std::string forme :
         {"aleatoire", "decroissante", "constante", "valeurs:7"}) {
      for (const std::size_t n : {1u, 2u, 5u, 8u, 37u, 200u}) {
        const Resultat r = lancer({"tri-stats", "--trace", lettre, "-e", forme,
                                   "--csv", std::to_string(n)});
        ASSERT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.erreurs, "");
        EXPECT_EQ(r.sortie,
                  manuel::traceCsv(lettre[0], commun::entreeAttendue(forme, n)))
            << lettre << " " << forme << " " << n;
      }
    }
  }
}

// With --stabilite, the text trace's last step holds the sorted values, each
// with its rank among the equal input values, in the order the tagged
// replay of the textbook algorithm leaves them.
TEST(TraceCommand, WithStabilityWritesEachValuesRank) {
  const auto table = commun::entreeAttendue("valeurs:3", 30);
  std::vector<uint64_t> rangs;
  std::map<int64_t, uint64_t> vues;
  for (const int64_t v : table) rangs.push_back(++vues[v]);
  const auto indice = [](uint64_t rang) {
    static const char* const CHIFFRES[] = {"₀", "₁", "₂", "₃", "₄",
                                           "₅", "₆", "₇", "₈", "₉"};
    std::string texte;
    for (const char c : std::to_string(rang)) texte += CHIFFRES[c - '0'];
    return texte;
  };
  for (const char* lettre : {"i", "f", "r"}) {
    const Resultat r = lancer({"tri-stats", "--trace", lettre, "--stabilite",
                               "-e", "valeurs:3", "30"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    std::vector<std::string> lignes;
    std::istringstream flux(r.sortie);
    for (std::string l; std::getline(flux, l);) lignes.push_back(l);
    ASSERT_GE(lignes.size(), 3u);
    // The last step's cells, between its label and its two counts.
    std::string derniere = lignes[lignes.size() - 2];
    for (char& c : derniere) {
      if (c == '[' || c == ']' || c == '*') c = ' ';
    }
    std::istringstream mots(derniere);
    std::vector<std::string> cellules;
    for (std::string m; mots >> m;) cellules.push_back(m);
    ASSERT_GE(cellules.size(), 30u + 2);
    cellules =
        std::vector<std::string>(cellules.end() - 32, cellules.end() - 2);
    std::vector<std::string> attendues;
    for (const manuel::Element& e : manuel::rejouer(lettre[0], table)) {
      attendues.push_back(std::to_string(e.valeur) + indice(rangs[e.origine]));
    }
    EXPECT_EQ(cellules, attendues) << lettre;
  }
  // Without it, as before: no subscript.
  const Resultat sans =
      lancer({"tri-stats", "--trace", "f", "-e", "valeurs:3", "30"});
  EXPECT_EQ(sans.sortie.find("₁"), std::string::npos);
}

TEST(TraceCommand, TakesItsLargestSizes) {
  const Resultat texte = lancer({"tri-stats", "--trace=i", "1000"});
  EXPECT_EQ(texte.statut, 0) << texte.erreurs;
  EXPECT_EQ(std::count(texte.sortie.begin(), texte.sortie.end(), '\n'),
            1 + 1 + 999 + 1);
  const Resultat svg = lancer({"tri-stats", "--trace", "r", "--svg", "200"});
  EXPECT_EQ(svg.statut, 0) << svg.erreurs;
  EXPECT_EQ(svg.sortie.rfind("<?xml", 0), 0u);
  EXPECT_EQ(svg.sortie.substr(svg.sortie.size() - 7), "</svg>\n");
}

// The page of one to three sorts, byte for byte the library's on the same
// table; within a megabyte for 200 elements and the three sorts.
TEST(TraceCommand, AsAPageIsTheLibrarysPageOfTheSameTable) {
  const struct {
    std::vector<std::string> argv;
    std::string lettres, forme;
    std::size_t n;
    bool rangs = false;
  } cas[] = {
      {{"--trace", "ifr", "--html", "24"}, "ifr", "aleatoire", 24},
      {{"--trace=r", "--html", "-e", "valeurs:7", "37"}, "r", "valeurs:7", 37},
      {{"--html", "-e", "decroissante", "--trace", "fi", "1"},
       "fi",
       "decroissante",
       1},
      {{"--trace", "ifr", "--html", "200"}, "ifr", "aleatoire", 200},
      {{"--trace", "rfi", "--html", "-e", "croissante", "1000"},
       "rfi",
       "croissante",
       1000},
      {{"--trace", "if", "--stabilite", "--html", "-e", "valeurs:5", "16"},
       "if",
       "valeurs:5",
       16,
       true},
  };
  for (const auto& c : cas) {
    std::vector<std::string> argv = {"tri-stats"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    const Resultat r = lancer(argv);
    const auto table = commun::entreeAttendue(c.forme, c.n);
    std::vector<Trace> traces;
    for (const char lettre : c.lettres) {
      traces.push_back(tracer(lettre, c.forme, table));
    }
    EXPECT_EQ(r.statut, 0) << c.lettres;
    EXPECT_EQ(r.erreurs, "");
    EXPECT_TRUE(r.sortie == traceHtml(traces, c.rangs))
        << c.lettres << " " << c.n;
    if (c.n == 200) {
      EXPECT_LE(r.sortie.size(), 1000000u);
    }
  }
}

TEST(TraceCommand, RefusesWhatItCannotShow) {
  const std::pair<std::vector<std::string>, std::string> cas[] = {
      {{"tri-stats", "--trace"}, "l'option --trace attend une lettre"},
      {{"tri-stats", "--trace", "s", "5"},
       "lettre de trace invalide 's' : --trace montre les tris du programme, "
       "i, f ou r"},
      {{"tri-stats", "--trace=t", "5"},
       "lettre de trace invalide 't' : --trace montre les tris du programme, "
       "i, f ou r"},
      {{"tri-stats", "--trace", "x", "5"},
       "lettre de trace invalide 'x' : --trace montre les tris du programme, "
       "i, f ou r"},
      {{"tri-stats", "--trace", "if", "5"},
       "--trace if : plusieurs tris ne se montrent qu'avec --html"},
      {{"tri-stats", "--trace", "ri", "--csv", "5"},
       "--trace ri : plusieurs tris ne se montrent qu'avec --html"},
      {{"tri-stats", "--trace", "ifs", "--html", "5"},
       "lettre de trace invalide 'ifs' : --trace montre les tris du "
       "programme, i, f ou r"},
      {{"tri-stats", "--trace=", "--html", "5"},
       "lettre de trace invalide '' : --trace montre les tris du "
       "programme, i, f ou r"},
      {{"tri-stats", "--trace", "frf", "--html", "5"},
       "lettre de trace répétée 'frf' : --trace montre chaque tri une fois"},
      {{"tri-stats", "--trace", "ifr", "--html", "1001"},
       "--trace montre au plus 1000 éléments, pas 1001"},
      {{"tri-stats", "--html", "5"}, "--html ne va qu'avec --trace"},
      {{"tri-stats", "--trace", "i", "--csv", "--html", "5"},
       "--csv et --html s'excluent : une forme de trace"},
      {{"tri-stats", "--trace", "i", "--html", "--svg", "5"},
       "--svg et --html s'excluent : une forme de trace"},
      {{"tri-stats", "--trace", "if", "--html", "-a", "f", "5"},
       "--trace prend sa lettre, sans -a ni --theorie"},
      {{"tri-stats", "--trace", "if", "--html", "-e", "croissante,constante",
        "5"},
       "--trace prend une seule forme d'entrée"},
      {{"tri-stats", "--trace", "i"}, "aucune taille donnée"},
      {{"tri-stats", "--trace", "i", "5", "6"},
       "--trace prend une seule taille"},
      {{"tri-stats", "--trace", "i", "0"},
       "taille invalide '0' : le nombre d'éléments doit être compris entre 1 "
       "et 2147483647"},
      {{"tri-stats", "--trace", "i", "1001"},
       "--trace montre au plus 1000 éléments, pas 1001"},
      {{"tri-stats", "--trace", "f", "--svg", "201"},
       "--trace montre au plus 200 éléments en SVG, pas 201"},
      {{"tri-stats", "--svg", "5"}, "--svg ne va qu'avec --trace"},
      {{"tri-stats", "--trace", "i", "--csv", "--svg", "5"},
       "--csv et --svg s'excluent : une forme de trace"},
      {{"tri-stats", "--trace", "i", "-e", "croissante,constante", "5"},
       "--trace prend une seule forme d'entrée"},
      {{"tri-stats", "--trace", "i", "-a", "f", "5"},
       "--trace prend sa lettre, sans -a ni --theorie"},
      {{"tri-stats", "--trace", "r", "--tables", "2", "5"},
       "--trace montre une seule table, sans --tables"},
      {{"tri-stats", "--trace", "i", "--theorie", "5"},
       "--trace prend sa lettre, sans -a ni --theorie"},
  };
  for (const auto& [argv, message] : cas) {
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.sortie, "") << message;
    EXPECT_EQ(r.erreurs, "tri-stats: " + message + "\n" + USAGE);
    EXPECT_EQ(r.statut, 1);
  }
}

// What a trace writes when its standard output is a terminal, with
// `environnement` added: read up to its totals' line, the terminal's other
// end kept open so that nothing written is lost when the program ends.
std::string surUnTerminal(const std::vector<const char*>& argv,
                          const char* environnement) {
  int maitre = -1, esclave = -1;
  if (openpty(&maitre, &esclave, nullptr, nullptr, nullptr) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(esclave, STDOUT_FILENO);
    close(maitre);
    close(esclave);
    if (environnement != nullptr) putenv(const_cast<char*>(environnement));
    std::vector<char*> args;
    for (const char* a : argv) args.push_back(const_cast<char*>(a));
    args.push_back(nullptr);
    execv(TRI_STATS_EXECUTABLE, args.data());
    _exit(127);
  }
  // The totals' line is the last: read until it has ended.
  std::string texte;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  char tampon[4096];
  while (std::chrono::steady_clock::now() < fin) {
    const std::size_t total = texte.rfind("total");
    if (total != std::string::npos &&
        texte.find('\n', total) != std::string::npos) {
      break;
    }
    pollfd p{maitre, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    const ssize_t lu = read(maitre, tampon, sizeof tampon);
    if (lu <= 0) break;
    texte.append(tampon, static_cast<std::size_t>(lu));
  }
  waitpid(pid, nullptr, 0);
  close(maitre);
  close(esclave);
  return texte;
}

TEST(TraceCommand, IsColouredOnATerminalOnlyAndNeverWithNoColor) {
  const std::vector<const char*> argv = {"tri-stats", "--trace", "r", "8"};
  EXPECT_NE(surUnTerminal(argv, nullptr).find("\033[1m"), std::string::npos);
  EXPECT_EQ(surUnTerminal(argv, "NO_COLOR=1").find('\033'), std::string::npos);
  EXPECT_EQ(surUnTerminal(argv, "NO_COLOR=").find('\033'), std::string::npos);
  const Resultat tube = lancer({"tri-stats", "--trace", "r", "8"});
  EXPECT_EQ(tube.statut, 0);
  EXPECT_EQ(tube.sortie.find('\033'), std::string::npos);
  EXPECT_EQ(tube.sortie.rfind("positions", 0), 0u);
}

TEST(TriStats, HelpGoesToStandardOutput) {
  const Resultat r = lancer({"tri-stats", "--help"});
  EXPECT_EQ(r.sortie.rfind(USAGE, 0), 0u) << r.sortie;
  // The shapes made of later draws are defined there, draw by draw.
  for (const char* definition :
       {"presque-triee  croissante, puis ⌈n/100⌉ échanges de T[p]\n"
        "                                   et T[q], p = rand() % n puis "
        "q = rand() % n,\n",
        "permutation    T[k] = k, puis pour k de n - 1 à 1 :\n"
        "                                   j = rand() % (k + 1), T[k] et T[j] "
        "échangés\n"}) {
    EXPECT_NE(r.sortie.find(definition), std::string::npos) << r.sortie;
  }
  // Every line fits a terminal of 80 columns.
  std::istringstream lignes(r.sortie);
  for (std::string ligne; std::getline(lignes, ligne);) {
    EXPECT_LE(commun::largeur(ligne), 80u) << ligne;
  }
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(r.statut, 0);
}

// --help shows the help whatever table it is given, reading none: not an
// absent file, nor an empty standard input.
TEST(TriStats, HelpReadsNoTable) {
  const std::string absent = testing::TempDir() + "tri_stats_absent_table";
  const Resultat aide = lancer({"tri-stats", "--help"});
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{"tri-stats", "--fichier", absent, "--help"},
        {"tri-stats", "--help", "--fichier", "-"}}) {
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.sortie, aide.sortie) << argv[2];
    EXPECT_EQ(r.erreurs, "") << argv[2];
    EXPECT_EQ(r.statut, 0) << argv[2];
  }
}

// With its reason in French: a full disk, a closed descriptor.
TEST(TriStats, AFailedWriteIsReported) {
  const struct {
    Sortie vers;
    const char* raison;
  } tous[] = {{Sortie::Pleine, "plus de place sur le périphérique"},
              {Sortie::Fermee, "descripteur de fichier fermé ou invalide"}};
  for (const auto& c : tous) {
    for (const std::vector<std::string>& argv :
         {std::vector<std::string>{"tri-stats", "10"},
          {"tri-stats", "--trace", "r", "5"},
          {"tri-stats", "--help"}}) {
      const Resultat r = lancer(argv, c.vers);
      EXPECT_EQ(r.erreurs,
                "tri-stats: erreur d'écriture sur la sortie standard : " +
                    std::string(c.raison) + "\n")
          << argv[1];
      EXPECT_EQ(r.statut, 1);
    }
  }
}

// Memory's advice, and how long insertion sort would take at that size.
TEST(TriStats, RefusesASizeThatCannotFitAsTriDoes) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  const Resultat r = lancer({"tri-stats", "10", "100000000"}, Sortie::Tube,
                            {.adresses = rlim_t{512} << 20});
  EXPECT_EQ(r.sortie, "");
  EXPECT_TRUE(commun::correspond(
      r.erreurs,
      "tri-stats: mémoire insuffisante pour mesurer 100000000 éléments : il "
      "faut 2,3 Gio, # Mio disponibles ; essayez une taille d'au plus # ; i "
      "y prendrait environ # h\n"))
      << r.erreurs;
  EXPECT_EQ(r.statut, 1);
}

// With --tables the line counts the row's tables, drawn again every
// quarter second: each drawing says which table runs, never going back.
TEST(TriStats, ProgressLineCountsTheTables) {
  const SurTerminal t = lancerAvecTerminal(
      {"tri-stats", "--csv", "-a", "i", "--tables", "3", LONGUE});
  const Fin fin = finDuTerminal(t);
  EXPECT_TRUE(WIFEXITED(fin.etat) && WEXITSTATUS(fin.etat) == 0);
  const std::string debut =
      "tri-stats: i sur " + std::string(LONGUE) + " éléments (aleatoire), ";
  std::vector<std::string> dessins;
  for (std::size_t k = 0; k < fin.erreurs.size();) {
    const std::size_t suivant = fin.erreurs.find(EFFACER, k + 1);
    const std::string dessin = fin.erreurs.substr(
        k, suivant == std::string::npos ? std::string::npos : suivant - k);
    ASSERT_EQ(dessin.rfind(EFFACER, 0), 0u) << fin.erreurs;
    if (dessin.size() > sizeof EFFACER - 1) {
      dessins.push_back(dessin.substr(sizeof EFFACER - 1));
    }
    k = suivant == std::string::npos ? fin.erreurs.size() : suivant;
  }
  ASSERT_GE(dessins.size(), 2u) << fin.erreurs;
  EXPECT_EQ(dessins[0], debut + "table 1 sur 3…");
  char avant = '1';
  for (const std::string& d : dessins) {
    EXPECT_TRUE(commun::correspond(d, debut + "table ? sur 3…")) << d;
    const char table = d[debut.size() + 6];
    EXPECT_TRUE(table >= avant && table <= '3') << d;
    avant = table;
  }
  EXPECT_TRUE(fin.erreurs.ends_with(EFFACER));
}

// The limits of the process a run is tried under: an address-space limit
// or a data limit of `octets`.
std::vector<std::pair<const char*, processus::Limites>> limitesDe(
    rlim_t octets) {
  return {{"RLIMIT_AS", {.adresses = octets}},
          {"RLIMIT_DATA", {.donnees = octets}}};
}

// What a refusal advises under a limit of the process runs under it, with
// every value distinct, whose counts --theorie takes in its need.
TEST(TriStats, TheAdvisedSizeRunsUnderAProcessLimit) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  const std::vector<std::string> argv = {
      "tri-stats", "--csv", "--theorie", "-a", "s", "-e", "valeurs:2147483647"};
  for (const auto& [nom, limites] : limitesDe(rlim_t{128} << 20)) {
    auto avec = argv;
    avec.push_back("2147483647");
    const Resultat refus = lancer(avec, Sortie::Tube, limites);
    ASSERT_EQ(refus.statut, 1) << nom << refus.erreurs;
    const std::string cle = "essayez une taille d'au plus ";
    const std::size_t p = refus.erreurs.find(cle);
    ASSERT_NE(p, std::string::npos) << refus.erreurs;
    avec.back() =
        std::to_string(std::atoll(refus.erreurs.c_str() + p + cle.size()));
    const Resultat r = lancer(avec, Sortie::Tube, limites);
    EXPECT_EQ(r.statut, 0) << nom << " " << avec.back() << ": " << r.erreurs;
    EXPECT_EQ(r.erreurs, "") << nom;
    EXPECT_EQ(std::count(r.sortie.begin(), r.sortie.end(), '\n'), 2) << nom;
  }
}

// Under a limit too tight for its tables, a run is refused before it writes
// anything, even where its need is below the size from which the system's
// room is looked at: never a heading and then a failure.
TEST(TriStats, UnderAProcessLimitWritesEverythingOrNothing) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  const std::vector<std::string> tous[] = {
      {"tri-stats", "--csv", "--theorie", "-a", "s", "-e", "permutation",
       "1000000"},
      {"tri-stats", "--csv", "-a", "f", "1000000"},
  };
  for (const auto& argv : tous) {
    std::string ligne;
    for (const std::string& a : argv) ligne += " " + a;
    int refusees = 0, ecrites = 0;
    for (rlim_t mio = 10; mio <= 40; mio += 2) {
      for (const auto& [nom, limites] : limitesDe(mio << 20)) {
        const Resultat r = lancer(argv, Sortie::Tube, limites);
        const std::string cas =
            ligne + ", " + nom + " " + std::to_string(mio) + " MiB";
        if (r.statut == 0) {
          ++ecrites;
          EXPECT_EQ(std::count(r.sortie.begin(), r.sortie.end(), '\n'), 2)
              << cas;
          EXPECT_EQ(r.erreurs, "") << cas;
        } else {
          ++refusees;
          EXPECT_EQ(r.statut, 1) << cas;
          EXPECT_EQ(r.sortie, "") << cas;
          EXPECT_EQ(r.erreurs,
                    "tri-stats: mémoire insuffisante pour mesurer 1000000 "
                    "éléments\n")
              << cas;
        }
      }
    }
    EXPECT_GT(refusees, 0) << ligne;
    EXPECT_GT(ecrites, 0) << ligne;
  }
}

// Without a quadratic sort, the advice is memory's alone.
TEST(TriStats, RefusesWithMemorysAdviceAloneForTheOtherSorts) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  const Resultat r = lancer({"tri-stats", "-a", "fs", "100000000"},
                            Sortie::Tube, {.adresses = rlim_t{512} << 20});
  EXPECT_EQ(r.sortie, "");
  EXPECT_TRUE(commun::correspond(
      r.erreurs,
      "tri-stats: mémoire insuffisante pour mesurer 100000000 éléments : il "
      "faut 2,3 Gio, # Mio disponibles ; essayez une taille d'au plus #\n"))
      << r.erreurs;
  EXPECT_EQ(r.statut, 1);
}

// A measure that will take long is announced on standard error before it
// starts, and the run goes on: here standard output is full, so that it
// stops at its heading.
TEST(TriStats, AnnouncesALongMeasure) {
  const Resultat r =
      lancer({"tri-stats", "--csv", "-a", "r", "-e", "constante", "3000000"},
             Sortie::Pleine);
  EXPECT_EQ(r.erreurs,
            "tri-stats: mesure longue, environ 15 min : r sur 3000000 "
            "éléments (constante) fait environ 4,5·10^12 comparaisons ; la "
            "mesure continue\n"
            "tri-stats: erreur d'écriture sur la sortie standard : plus de "
            "place sur le périphérique\n");
  EXPECT_EQ(r.statut, 1);
}

TEST(TriStats, ShowsProgressOnATerminalOnly) {
  const SurTerminal t =
      lancerAvecTerminal({"tri-stats", "--csv", "-a", "i", LONGUE});
  const Fin fin = finDuTerminal(t);
  EXPECT_TRUE(WIFEXITED(fin.etat) && WEXITSTATUS(fin.etat) == 0);
  EXPECT_EQ(fin.sortie.find("éléments"), std::string::npos);
  EXPECT_EQ(fin.sortie.rfind("algorithm,", 0), 0u);
  EXPECT_EQ(fin.erreurs, EFFACER +
                             ("tri-stats: i sur " + std::string(LONGUE) +
                              " éléments (aleatoire)…") +
                             EFFACER);

  // Not a terminal: nothing on standard error.
  putenv(const_cast<char*>(DELAI_COURT));
  const Resultat sansTerminal =
      processus::lancer(TRI_STATS_EXECUTABLE, {"tri-stats", "-a", "i", LONGUE},
                        Sortie::Tube, {}, DELAI_LONGUE);
  EXPECT_EQ(sansTerminal.erreurs, "");
}

}  // namespace
