// End-to-end tests of tri-stats' report: every count of every shape and
// size (the benchmarks' shapes among them) against the textbook algorithms
// counted by hand on the same table, the measures of disorder against the
// quadratic countings of desordre_compte.hpp, each level's cache misses,
// the pairs of equal values, the means over tables, the library's sorts,
// the rows' order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cache_manuel.hpp"
#include "commun.hpp"
#include "desordre_compte.hpp"
#include "manuel.hpp"

#include "tri_stats_e2e.hpp"

namespace {

using namespace tri_stats_e2e;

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
                 "expected_exchanges", "min_comparisons", "max_comparisons"});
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
        ASSERT_EQ(l.size(), 19u);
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
        if (fixe) {
          EXPECT_EQ(l[16], l[5] + ".000");
        }
        // The sorts with an expected count on each shape: comparisons, then
        // writes, then exchanges.
        const std::map<std::string,
                       std::tuple<std::string, std::string, std::string>>
            attendus = {{"aleatoire", {"ifr", "ifr", "ifr"}},
                        {"croissante", {"ir", "ifr", "ifr"}},
                        {"decroissante", {"", "f", "if"}},
                        {"presque-triee", {"", "f", "if"}},
                        {"permutation", {"ifr", "ifr", "ifr"}},
                        {"constante", {"ifr", "ifr", "ifr"}},
                        {"valeurs:1000", {"ifr", "ifr", "ifr"}}};
        const auto& [comparees, ecrites, echangees] = attendus.at(forme);
        EXPECT_EQ(l[14].empty(), comparees.find(lettre) == std::string::npos);
        EXPECT_EQ(l[15].empty(), ecrites.find(lettre) == std::string::npos);
        EXPECT_EQ(l[16].empty(), echangees.find(lettre) == std::string::npos);
        // Insertion and merge sorts never exchange.
        if (lettre != 'r') {
          EXPECT_EQ(l[16], "0.000");
        }
        if (lettre == 'f') {
          // Merge sort's writes are fixed by the size, its comparisons
          // between the split's best and worst cases, on every shape.
          EXPECT_EQ(l[15], l[4] + ".000");
          EXPECT_LE(std::stoull(l[17]), std::stoull(l[3]));
          EXPECT_LE(std::stoull(l[3]), std::stoull(l[18]));
        } else {
          EXPECT_EQ(l[17], "");
          EXPECT_EQ(l[18], "");
        }
      }
    }
  }
}

// The benchmark suites' shapes, built by the test from its own draws, as
// the textbook algorithms count them.
TEST(TriStats, CountsTheBenchmarkShapesAsTheTextbookAlgorithmsDo) {
  const std::vector<std::string> formes = {"orgue", "dents:7", "queue:25",
                                           "decalee"};
  const std::vector<std::size_t> tailles = {1, 2, 17, 1000};
  const Resultat r =
      lancer({"tri-stats", "--csv", "-e", "orgue,dents:7,queue:25,decalee", "1",
              "2", "17", "1000"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = lignesCsv(r.sortie);
  ASSERT_EQ(lignes.size(), 1 + tailles.size() * formes.size() * 3);
  std::size_t k = 1;
  for (const std::size_t n : tailles) {
    for (const std::string& forme : formes) {
      for (const char lettre : {'i', 'f', 'r'}) {
        const auto& l = lignes[k++];
        ASSERT_EQ(l.size(), ENTETE_CSV.size());
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 9),
                  champsAttendus(lettre, forme, n));
      }
    }
  }
}

// --desordre's columns, last: the measures of each shape's table, built by
// the test, as their definitions count them; over --tables, their means.
TEST(TriStats, GivesTheMeasuresOfDisorderOfEachInput) {
  const std::vector<std::string> formes = {
      "aleatoire",   "croissante", "decroissante", "presque-triee",
      "permutation", "constante",  "valeurs:1000", "orgue",
      "dents:5",     "queue:30",   "decalee"};
  std::string liste;
  for (const std::string& f : formes) liste += (liste.empty() ? "" : ",") + f;
  const std::vector<std::size_t> tailles = {1, 2, 17, 300};
  const Resultat r = lancer({"tri-stats", "--csv", "--desordre", "-a", "fs",
                             "-e", liste, "1", "2", "17", "300"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = lignesCsv(r.sortie);
  ASSERT_EQ(lignes.size(), 1 + tailles.size() * formes.size() * 2);
  auto entete = ENTETE_CSV;
  entete.insert(entete.end(), {"runs", "rem", "ham", "exc", "max", "dis", "osc",
                               "enc", "sus"});
  EXPECT_EQ(lignes[0], entete);
  std::size_t k = 1;
  for (const std::size_t n : tailles) {
    for (const std::string& forme : formes) {
      const auto attendus =
          desordre_compte::champs(commun::entreeAttendue(forme, n));
      for (int tri = 0; tri < 2; ++tri) {
        const auto& l = lignes[k++];
        SCOPED_TRACE(testing::Message() << forme << " " << n << " " << tri);
        ASSERT_EQ(l.size(), entete.size());
        EXPECT_EQ(std::vector<std::string>(l.end() - 9, l.end()), attendus);
      }
    }
  }
  // Three tables of 50 draws each, one after the other.
  const Resultat s = lancer(
      {"tri-stats", "--csv", "--desordre", "--tables", "3", "-a", "i", "50"});
  ASSERT_EQ(s.statut, 0) << s.erreurs;
  const auto tirages = commun::tirages(150, 50);
  std::vector<uint64_t> sommes(9);
  for (std::size_t t = 0; t < 3; ++t) {
    const auto c = desordre_compte::champs(std::vector<int64_t>(
        tirages.begin() + static_cast<std::ptrdiff_t>(50 * t),
        tirages.begin() + static_cast<std::ptrdiff_t>(50 * t + 50)));
    for (std::size_t m = 0; m < 9; ++m) sommes[m] += std::stoull(c[m]);
  }
  const auto ligne = lignesCsv(s.sortie).at(1);
  for (std::size_t m = 0; m < 9; ++m) {
    EXPECT_NEAR(std::stod(ligne[ligne.size() - 9 + m]),
                static_cast<double>(sommes[m]) / 3, 0.0005)
        << m;
  }
}

// --cache's columns, last: each level's misses for tri's sorts, as the
// algorithms as taught give them through a plain cache on the tables the
// test builds; empty for the library's.
TEST(TriStats, GivesEachLevelsCacheMisses) {
  const cache_manuel::Niveaux niveaux = {{1024, 64, 2}, {8192, 64, 0}};
  const std::vector<std::string> formes = {"aleatoire", "permutation", "orgue"};
  const std::vector<std::size_t> tailles = {1, 17, 300};
  const Resultat r =
      lancer({"tri-stats", "--csv", "--cache", "1K,64,2", "--cache=8K,64", "-a",
              "ifrst", "-e", "aleatoire,permutation,orgue", "1", "17", "300"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = lignesCsv(r.sortie);
  ASSERT_EQ(lignes.size(), 1 + tailles.size() * formes.size() * 5);
  auto entete = ENTETE_CSV;
  entete.insert(entete.end(), {"cache_misses", "misses_per_element",
                               "cache_misses_2", "misses_per_element_2"});
  EXPECT_EQ(lignes[0], entete);
  std::size_t k = 1;
  for (const std::size_t n : tailles) {
    for (const std::string& forme : formes) {
      const auto table = commun::entreeAttendue(forme, n);
      for (const char lettre : {'i', 'f', 'r', 's', 't'}) {
        const auto& l = lignes[k++];
        SCOPED_TRACE(testing::Message() << lettre << " " << forme << " " << n);
        ASSERT_EQ(l.size(), entete.size());
        const std::vector<std::string> cache(l.end() - 4, l.end());
        if (lettre == 's' || lettre == 't') {
          EXPECT_EQ(cache, std::vector<std::string>(4, ""));
          continue;
        }
        const auto d = cache_manuel::defauts(lettre, table, niveaux);
        EXPECT_EQ(cache[0], std::to_string(d[0]));
        EXPECT_EQ(cache[2], std::to_string(d[1]));
        EXPECT_NEAR(std::stod(cache[1]),
                    static_cast<double>(d[0]) / static_cast<double>(n), 0.0005);
        EXPECT_NEAR(std::stod(cache[3]),
                    static_cast<double>(d[1]) / static_cast<double>(n), 0.0005);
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

// a / b with three decimals, rounded half up.
std::string rapport3(uint64_t a, uint64_t b) {
  const uint64_t milliemes = (2000 * a + b) / (2 * b);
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
            "expected_comparisons,expected_writes,expected_exchanges,"
            "min_comparisons,max_comparisons");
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
      ASSERT_EQ(l.size(), 21u);
      std::vector<uint64_t> comparaisons, ecritures, allocations, brouillon,
          inv;
      uint64_t bornes = 0;
      for (const auto& t : *tables) {
        const Comptes c = manuel::compter(lettre, t);
        comparaisons.push_back(c.comparaisons);
        ecritures.push_back(c.ecritures);
        allocations.push_back(c.allocations);
        brouillon.push_back(8 * c.brouillonMax);
        inv.push_back(inversions(t));
        bornes += commun::borneExacte(commun::multiplicites(t));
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
      EXPECT_EQ(l[9], moyenne3(brouillon)) << "peak scratch in bytes";
      EXPECT_TRUE(commun::correspond(l[11], "#")) << l[11];
      EXPECT_EQ(l[12], moyenne3(inv));
      // The comparisons of all the tables over their lower bounds.
      const uint64_t toutes = std::accumulate(comparaisons.begin(),
                                              comparaisons.end(), uint64_t{0});
      EXPECT_EQ(l[15], rapport3(toutes, bornes)) << "ratio to the bound";
    }
  }
  // Insertion sort on three tables of 10: 1.177 comparisons a bit of the
  // bound, of the sums.
  const Resultat dix = lancer(
      {"tri-stats", "--theorie", "--csv", "--tables", "3", "-a", "i", "10"});
  ASSERT_EQ(dix.statut, 0) << dix.erreurs;
  ASSERT_EQ(lignesCsv(dix.sortie).size(), 2u);
  EXPECT_EQ(lignesCsv(dix.sortie)[1][15], "1.177");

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

}  // namespace
