// tri-stats' input shapes against tables the test builds from its own
// draws, what each input holds against plain countings, and the counted
// sorts on every shape against the textbook algorithms.

#include "stats/mesure/entrees.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "stats/mesure/mesures.hpp"
#include "stats/mesure/theorie.hpp"

namespace {

Forme forme(const std::string& nom) {
  auto lu = lireFormes(nom);
  if (!std::holds_alternative<std::vector<Forme>>(lu)) std::abort();
  return std::get<std::vector<Forme>>(lu).at(0);
}

std::vector<int64_t> entree(const std::string& nom, std::size_t n) {
  std::vector<int64_t> t(n);
  remplirEntree(forme(nom), t.data(), static_cast<int64_t>(n));
  return t;
}

const std::vector<std::string> FORMES = {
    "aleatoire",    "croissante",        "decroissante", "presque-triee",
    "permutation",  "constante",         "valeurs:1",    "valeurs:7",
    "valeurs:1000", "valeurs:2147483647"};

TEST(RemplirEntree, MakesEachShapeFromTheFirstDraws) {
  for (const std::string& f : FORMES) {
    for (const std::size_t n : {1u, 2u, 3u, 99u, 100u, 101u, 250u, 5000u}) {
      EXPECT_EQ(entree(f, n), commun::entreeAttendue(f, n)) << f << " " << n;
    }
  }
  EXPECT_EQ(entree("aleatoire", 300), entree("valeurs:50", 300));
}

// What each of the two shapes is for: permutation holds each of 0 to n - 1
// once, presque-triee differs from croissante in at most two positions a
// hundred elements, and is not sorted once it has distinct values to
// exchange.
TEST(RemplirEntree, PermutationAndNearlySortedHoldWhatTheirNamesSay) {
  for (const std::size_t n : {1u, 2u, 99u, 100u, 101u, 1000u, 10000u}) {
    auto p = entree("permutation", n);
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p, commun::croissants(n)) << n;
    const auto presque = entree("presque-triee", n);
    const auto croissante = entree("croissante", n);
    std::size_t differentes = 0;
    for (std::size_t k = 0; k < n; ++k) {
      differentes += presque[k] != croissante[k];
    }
    EXPECT_LE(differentes, 2 * ((n + 99) / 100)) << n;
    if (n >= 1000) {
      EXPECT_FALSE(std::is_sorted(presque.begin(), presque.end())) << n;
    }
  }
  EXPECT_NE(entree("permutation", 1000), commun::croissants(1000));
}

TEST(RemplirEntree, RestartsTheGeneratorForEachTable) {
  const auto premiere = entree("presque-triee", 1000);
  std::rand();
  EXPECT_EQ(entree("presque-triee", 1000), premiere);
  // The table of a size is the first draws, not the draws after another
  // table's.
  EXPECT_EQ(entree("aleatoire", 10), commun::tableDuProgramme(10));
}

// ---------------------------------------------------------------------------
// What an input holds.

uint64_t inversionsUneParUne(const std::vector<int64_t>& a) {
  uint64_t k = 0;
  for (std::size_t p = 0; p < a.size(); ++p) {
    for (std::size_t q = p + 1; q < a.size(); ++q) k += a[p] > a[q];
  }
  return k;
}

TEST(Theorie, CountsInversionsAsEveryPairWould) {
  std::vector<std::vector<int64_t>> tables = {
      {}, {4}, {2, 1}, {1, 1}, {3, 1, 2, 1}, commun::decroissants(37)};
  for (const std::string& f : FORMES) tables.push_back(entree(f, 777));
  tables.push_back(commun::aleatoires(1000, commun::MIN64, commun::MAX64, 7));
  std::vector<int64_t> travail;
  for (const auto& t : tables) {
    const Theorie th = theorie(t.data(), t.size(), travail);
    EXPECT_EQ(th.inversions, inversionsUneParUne(t)) << t.size();
    auto tri = t;
    std::sort(tri.begin(), tri.end());
    EXPECT_EQ(th.valeursDistinctes,
              static_cast<uint64_t>(std::unique(tri.begin(), tri.end()) -
                                    tri.begin()));
  }
}

TEST(BorneInferieure, IsTheLogOfTheNumberOfOrdersRoundedUp) {
  struct Cas {
    std::vector<uint64_t> multiplicites;
    uint64_t borne;
  };
  const Cas tous[] = {
      {{1}, 0},                        // one element: one order
      {{5}, 0},                        // one value
      {{1, 1}, 1},                     // 2 orders
      {{2, 1}, 2},                     // {1, 1, 2}: 3 orders
      {{1, 1, 1}, 3},                  // 6 orders
      {{2, 2}, 3},                     // 6 orders
      {{1, 1, 1, 1}, 5},               // 24 orders
      {{3, 1}, 2},                     // 4 orders: exactly 2 comparisons' worth
      {{1, 1, 1, 1, 1, 1, 1, 1}, 16},  // 8! = 40320 orders
      {{999999, 1}, 20},               // 10^6 orders
  };
  for (const Cas& c : tous) {
    EXPECT_EQ(borneInferieure(c.multiplicites), c.borne);
  }
  // Beyond 64 bits, lgamma's figure, still exact: 100! / (50! 50!) is about
  // 2^96.35, 1000! about 2^8529.4, and 20! (past the exact branch's 2^60)
  // about 2^61.08.
  EXPECT_EQ(borneInferieure(std::vector<uint64_t>{50, 50}), 97u);
  EXPECT_EQ(borneInferieure(std::vector<uint64_t>(1000, 1)), 8530u);
  EXPECT_EQ(borneInferieure(std::vector<uint64_t>(20, 1)), 62u);
}

// Against the count of orders worked out in whole numbers, on both sides of
// the exact branch's limit: n distinct values for every n up to 300, and
// multiplicities drawn by the test up to 2000 values.
TEST(BorneInferieure, IsExactOnEitherSideOfTheExactBranch) {
  for (uint64_t n = 1; n <= 300; ++n) {
    const std::vector<uint64_t> distincts(n, 1);
    ASSERT_EQ(borneInferieure(distincts), commun::borneExacte(distincts)) << n;
  }
  std::mt19937_64 tirage(7);
  for (int k = 0; k < 300; ++k) {
    std::vector<uint64_t> m(1 + tirage() % 40);
    for (uint64_t& c : m) c = 1 + tirage() % (k < 150 ? 4 : 50);
    ASSERT_EQ(borneInferieure(m), commun::borneExacte(m)) << k;
  }
}

// ---------------------------------------------------------------------------
// The sorts on every shape, against the textbook algorithms counted by hand.

TEST(EveryShape, CountsMatchTheTextbookAlgorithms) {
  std::vector<int64_t> travail;
  for (const std::string& f : FORMES) {
    for (const std::size_t n : {1u, 2u, 3u, 17u, 100u, 101u, 1000u}) {
      const auto t = entree(f, n);
      for (const char lettre : {'i', 'f', 'r'}) {
        const Releve r = mesurerAvec(algorithme(lettre).mesure, t.data(),
                                     static_cast<int64_t>(n), travail);
        const Comptes m = manuel::compter(lettre, t);
        SCOPED_TRACE(testing::Message() << lettre << " " << f << " " << n);
        EXPECT_EQ(r.comptes.comparaisons, m.comparaisons);
        EXPECT_EQ(r.comptes.ecritures, m.ecritures);
        EXPECT_EQ(r.comptes.echanges, m.echanges);
        EXPECT_EQ(r.comptes.allocations, m.allocations);
        EXPECT_EQ(r.comptes.brouillonMax, m.brouillonMax);
        EXPECT_EQ(r.comptes.profondeur, m.profondeur);
      }
    }
  }
}

// What --theorie shows for insertion sort: each inversion is one move, and
// each element after the first is stored once.
TEST(EveryShape, InsertionWritesAreInversionsPlusSizeLessOne) {
  std::vector<int64_t> travail;
  for (const std::string& f : FORMES) {
    const auto t = entree(f, 2000);
    const Theorie th = theorie(t.data(), t.size(), travail);
    const Releve r =
        mesurerAvec(algorithme('i').mesure, t.data(), 2000, travail);
    EXPECT_EQ(r.comptes.ecritures, th.inversions + 2000 - 1) << f;
  }
}

}  // namespace
