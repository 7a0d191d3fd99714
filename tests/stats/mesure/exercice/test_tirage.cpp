// The exercises' tables: the generator against SplitMix64's published
// outputs, tables pinned (a code handed out names its table for good), and
// over 10^5 seeds of each sort and size (a test each, so that ctest runs
// them side by side), every named version told apart within the draws the
// bound allows, a seed making the same table each time.

#include "stats/mesure/exercice/tirage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The first outputs of SplitMix64 from the state 1234567, as its reference
// implementation (Vigna, splitmix64.c) gives them.
TEST(Generateur, IsSplitMix64) {
  Generateur g(1234567);
  for (const uint64_t attendu :
       {6457827717110365317u, 3203168211198807973u, 9817491932198370423u,
        4593380528125082431u, 16408922859458223821u}) {
    EXPECT_EQ(g.suivant(), attendu);
  }
}

// Each value of a small range about as often as the others, and never
// beyond it; a range that divides 2^64 unevenly draws again above its
// last multiple.
TEST(Generateur, DrawsEachValueOfARangeAlike) {
  for (const uint64_t n : {1u, 2u, 9u, 12u}) {
    Generateur g(n);
    std::vector<uint64_t> vus(n);
    constexpr uint64_t TIRAGES = 90000;
    for (uint64_t k = 0; k < TIRAGES; ++k) {
      const uint64_t x = g.entre(n);
      ASSERT_LT(x, n);
      ++vus[x];
    }
    // Within 5 standard deviations of TIRAGES / n.
    const double moyenne =
        static_cast<double>(TIRAGES) / static_cast<double>(n);
    for (const uint64_t v : vus) {
      EXPECT_NEAR(static_cast<double>(v), moyenne, 5 * std::sqrt(moyenne));
    }
  }
  // n = 3 * 2^62 + 1 fits once in 2^64: the draws of n and above, a
  // quarter, are drawn again. Folded onto [0, 2^62 - 1) instead, they would
  // make that stretch half the draws rather than a third.
  Generateur g(7);
  const uint64_t n = (uint64_t{3} << 62) + 1;
  constexpr int TIRAGES = 3000;
  int bas = 0;
  for (int k = 0; k < TIRAGES; ++k) {
    const uint64_t x = g.entre(n);
    ASSERT_LT(x, n);
    bas += x < (uint64_t{1} << 62);
  }
  EXPECT_NEAR(bas, TIRAGES / 3, 150);
}

// Tables a seed made when the exercises began: drawing them otherwise would
// leave the codes already handed out naming other tables.
TEST(TableTiree, IsPinned) {
  EXPECT_EQ(tableTiree(0, 0, 6), (std::vector<int64_t>{8, 1, 2, 8, 5, 4}));
  EXPECT_EQ(tableTiree(1, 0, 12),
            (std::vector<int64_t>{5, 2, 2, 7, 8, 4, 5, 7, 1, 5, 7, 4}));
  EXPECT_EQ(tableTiree(4294967295u, 3, 4), (std::vector<int64_t>{8, 7, 1, 9}));
  const Essai e = preparerEssai({Methode::rapide, 6, 123456789});
  EXPECT_EQ(e.table, (std::vector<int64_t>{6, 5, 2, 3, 3, 7}));
  EXPECT_EQ(e.tirage, 0u);
}

TEST(TableTiree, HoldsItsSizeOfValuesFromOneToTheMaximum) {
  for (uint32_t graine = 0; graine < 1000; ++graine) {
    const auto t = tableTiree(graine * 4294967u, graine % 7, 4 + graine % 9);
    ASSERT_EQ(t.size(), 4 + graine % 9);
    for (const int64_t v : t) {
      ASSERT_GE(v, 1);
      ASSERT_LE(v, VALEUR_EXERCICE_MAX);
    }
  }
}

// The last draw 10^5 seeds of any sort and size needed, with some margin:
// the worst was draw 17, the 18th (a quick sort of 4 values; insertion's
// and merge's of 4, draw 14), against TIRAGES_MAX.
constexpr uint32_t TIRAGES_VUS_MAX = 25;
static_assert(TIRAGES_VUS_MAX < TIRAGES_MAX);

class TirageDesEssais
    : public ::testing::TestWithParam<std::tuple<Methode, uint32_t>> {};

// Seeds spread over the whole 32 bits, the first and last among them.
constexpr uint32_t GRAINES = 100000;
uint32_t graine(uint32_t k) {
  return k + 1 == GRAINES ? UINT32_MAX : k * (UINT32_MAX / GRAINES);
}

TEST_P(TirageDesEssais, TellEveryVersionApartWithinAFewDraws) {
  const auto [methode, taille] = GetParam();
  uint32_t pire = 0;
  for (uint32_t k = 0; k < GRAINES; ++k) {
    const Exercice x{methode, taille, graine(k)};
    const Essai e = preparerEssai(x);
    ASSERT_TRUE(departage(e)) << "seed " << x.graine;
    ASSERT_EQ(e.table, tableTiree(x.graine, e.tirage, taille));
    pire = std::max(pire, e.tirage);
  }
  EXPECT_LE(pire, TIRAGES_VUS_MAX);
}

TEST_P(TirageDesEssais, MakeTheSameTableFromTheSameSeed) {
  const auto [methode, taille] = GetParam();
  for (uint32_t k = 0; k < 200; ++k) {
    const Exercice x{methode, taille, graine(k * 500)};
    const Essai a = preparerEssai(x), b = preparerEssai(x);
    ASSERT_EQ(a.table, b.table);
    ASSERT_EQ(a.tirage, b.tirage);
  }
}

std::string nomDuCas(
    const ::testing::TestParamInfo<std::tuple<Methode, uint32_t>>& info) {
  const auto [methode, taille] = info.param;
  return std::string(triMontre(methode).nom) + std::to_string(taille);
}

INSTANTIATE_TEST_SUITE_P(
    , TirageDesEssais,
    ::testing::Combine(
        ::testing::Values(Methode::insertion, Methode::fusion, Methode::rapide),
        ::testing::Range(TAILLE_EXERCICE_MIN, TAILLE_EXERCICE_MAX + 1)),
    nomDuCas);

// What departage asks: a table of distinct values leaves insertion's and
// merge's versions, which differ on ties alone, never told apart.
TEST(Departage, NeedsEqualValuesWhereAVersionDiffersOnTiesAlone) {
  for (const Methode m : {Methode::insertion, Methode::fusion}) {
    EXPECT_FALSE(departage(essaiSur({m, 5, 0}, {5, 1, 4, 2, 3})));
    EXPECT_TRUE(departage(essaiSur({m, 5, 0}, {5, 1, 4, 5, 3})));
  }
  // Quick sort's: a value equal to a pivot compared with it, and a pivot
  // with a greater value in its range. 1 3 1 2: 2 lands at 2 (one step too
  // far says 3); then the pivot 1 of [0, 2) meets the other 1.
  EXPECT_TRUE(departage(essaiSur({Methode::rapide, 4, 0}, {1, 3, 1, 2})));
  // Distinct values: no pivot meets its equal.
  EXPECT_FALSE(departage(essaiSur({Methode::rapide, 4, 0}, {4, 1, 3, 2})));
  // In order: every pivot the greatest of its range, where one step too
  // far leads past it.
  EXPECT_FALSE(departage(essaiSur({Methode::rapide, 4, 0}, {1, 1, 2, 3})));
}

}  // namespace
