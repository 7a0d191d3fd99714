// What an input holds: its inversions against every pair counted (an
// O(n^2) count), its distinct values, and the lower bound on comparisons:
// worked out by hand, against the count of orders worked out in whole
// numbers, ceil(log2 n!) at every size up to 10^5 (and where the estimate
// once fell short) against n! enclosed by the test's own 128-bit products,
// and the exact decision on both sides of each bound.

#include "stats/mesure/entrees/theorie.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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

// ceil(log2 n!) for every n up to nMax: n! enclosed between two numbers
// m 2^e, m a 128-bit mantissa with its top bit set, the lower rounded down
// and the upper up at each product, so that the enclosure is exact; where
// its two ends round to different ceilings, it cannot tell, and says so
// (0): its width, n 2^-127 of n!, is far below what log2 n! comes to an
// integer here.
std::vector<uint64_t> plafondsLog2Factorielles(uint64_t nMax) {
  __extension__ typedef unsigned __int128 u128;
  struct Bout {
    u128 m = u128{1} << 127;
    int64_t e = -127;
    // Times 2 <= k < 2^32, rounded down or up.
    void fois(uint64_t k, bool haut) {
      // m k = h 2^64 + l, at least 2^128 and below 2^160.
      const u128 basProduit = static_cast<u128>(static_cast<uint64_t>(m)) * k;
      const u128 h = static_cast<u128>(static_cast<uint64_t>(m >> 64)) * k +
                     (basProduit >> 64);
      const auto l = static_cast<uint64_t>(basProduit);
      const auto dessus = static_cast<uint64_t>(h >> 64);
      // Its top 128 bits: shifted right by its length less 128.
      const int s = 64 - std::countl_zero(dessus);
      const bool reste = s > 0 && (l & ((uint64_t{1} << s) - 1)) != 0;
      m = s == 0 ? (h << 64) | l : (h << (64 - s)) | (l >> s);
      e += s;
      if (haut && reste && ++m == 0) {
        m = u128{1} << 127;
        ++e;
      }
    }
    // ceil(log2(m 2^e)).
    int64_t plafond() const { return e + (m == (u128{1} << 127) ? 127 : 128); }
  };
  std::vector<uint64_t> plafonds(nMax + 1, 0);
  Bout bas, haut;
  for (uint64_t n = 2; n <= nMax; ++n) {
    bas.fois(n, false);
    haut.fois(n, true);
    plafonds[n] = bas.plafond() == haut.plafond()
                      ? static_cast<uint64_t>(bas.plafond())
                      : 0;
  }
  return plafonds;
}

// ceil(log2 n!) at every size up to 10^5, and up to the sizes where the
// estimate from lgamma, lowered by its tolerance, once fell one short.
TEST(BorneInferieure, IsTheExactCeilingOfLog2NFactorialAtEverySize) {
  const uint64_t tous = 100000;
  const std::vector<uint64_t> grandes = {1024167, 1075324, 1218404, 1292474,
                                         1297313};
  const std::vector<uint64_t> plafonds =
      plafondsLog2Factorielles(grandes.back());
  for (uint64_t n = 2; n <= tous; ++n) {
    ASSERT_NE(plafonds[n], 0u) << "the enclosure cannot tell at " << n;
    ASSERT_EQ(borneInferieureDistincts(n), plafonds[n]) << n;
  }
  EXPECT_EQ(plafonds[1024167], 18970990u);
  for (const uint64_t n : grandes) {
    ASSERT_NE(plafonds[n], 0u) << n;
    EXPECT_EQ(borneInferieureDistincts(n), plafonds[n]) << n;
    // And through the multiplicities, all of them 1.
    EXPECT_EQ(borneInferieure(std::vector<uint64_t>(n, 1)), plafonds[n]) << n;
  }
}

// The exact decision the estimate falls back on near an integer, which no
// size up to 2 * 10^6 reaches: on both sides of each bound, for n! up to
// 3000 and for multiplicities drawn by the test.
TEST(BorneInferieure, DecidesExactlyOnWhichSideOfAPowerOfTwoTheCountLies) {
  const std::vector<uint64_t> plafonds = plafondsLog2Factorielles(3000);
  for (uint64_t n = 20; n <= 3000; n += n < 200 ? 1 : 37) {
    const auto k = static_cast<int64_t>(plafonds[n]);
    ASSERT_TRUE(detail::multinomialAuPlus(n, {}, k)) << n;
    ASSERT_FALSE(detail::multinomialAuPlus(n, {}, k - 1)) << n;
  }
  std::mt19937_64 tirage(11);
  for (int essai = 0; essai < 200; ++essai) {
    std::vector<uint64_t> m(2 + tirage() % 60);
    for (uint64_t& c : m) c = 1 + tirage() % (essai < 100 ? 3 : 90);
    uint64_t n = 0;
    for (const uint64_t c : m) n += c;
    const auto k = static_cast<int64_t>(commun::borneExacte(m));
    if (k <= 60) continue;
    ASSERT_TRUE(detail::multinomialAuPlus(n, m, k)) << essai;
    ASSERT_FALSE(detail::multinomialAuPlus(n, m, k - 1)) << essai;
  }
}

}  // namespace
