// What an input holds: its inversions against every pair counted, its
// distinct values, and the lower bound on comparisons against the count of
// orders worked out in whole numbers.

#include "stats/mesure/theorie.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "commun.hpp"

namespace {

// Every input shape, with few values and with many.
const std::vector<std::string> FORMES = {
    "aleatoire",    "croissante",        "decroissante", "presque-triee",
    "permutation",  "constante",         "valeurs:1",    "valeurs:7",
    "valeurs:1000", "valeurs:2147483647"};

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
  for (const std::string& f : FORMES) {
    tables.push_back(commun::entreeAttendue(f, 777));
  }
  tables.push_back(commun::aleatoires(1000, commun::MIN64, commun::MAX64, 7));
  std::vector<int64_t> travail;
  for (const auto& t : tables) {
    const Theorie th = analyserEntree(t.data(), t.size(), travail);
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

}  // namespace
