/*
 * Tests the table filler `genTab` and the table printer `affichertab` by capturing what they write
 * to standard output. The filler's tests reseed `rand()` before each run they compare, so its
 * table can be checked draw by draw against a separately computed sequence. The printer's tests
 * compare the exact text, first on small named tables and then on one long table whose expected
 * line is built with `std::to_string`.
 */
#include "utils.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The first `n` draws of rand() from its default state, which the C standard
// defines as the state that srand(1) sets.
std::vector<int64_t> tiragesInitiaux(std::size_t n, int64_t MAX) {
  std::srand(1);
  std::vector<int64_t> tirages(n);
  for (auto& t : tirages) t = static_cast<int64_t>(std::rand()) % MAX;
  return tirages;
}

// genTab on a fresh generator, returning what it wrote.
std::string genererDepuisLeDebut(std::vector<int64_t>& T, int64_t MAX) {
  std::srand(1);
  // The capture has to be closed by GetCapturedStdout before another begins, since googletest
  // allows one stdout capture at a time.
  testing::internal::CaptureStdout();
  genTab(T.data(), static_cast<int64_t>(T.size()), MAX);
  return testing::internal::GetCapturedStdout();
}

// `s` is passed apart from the vector's length, so a case can ask for 2 of 4 elements, or for a
// negative count.
std::string afficher(const std::vector<int64_t>& T, int32_t s) {
  testing::internal::CaptureStdout();
  affichertab(T.data(), s);
  return testing::internal::GetCapturedStdout();
}

TEST(GenTab, WritesItsLineAndFillsWithTheGeneratorsDraws) {
  for (const int64_t MAX : {int64_t{50}, int64_t{7}, int64_t{1}}) {
    // Draws are never negative, so a slot left at -1 cannot match its expected value.
    std::vector<int64_t> T(1000, -1);
    EXPECT_EQ(genererDepuisLeDebut(T, MAX), "rand def\n");
    EXPECT_EQ(T, tiragesInitiaux(T.size(), MAX)) << "MAX " << MAX;
  }
}

TEST(GenTab, StaysWithinZeroAndMax) {
  std::vector<int64_t> T(100000);
  genererDepuisLeDebut(T, 50);
  for (const int64_t v : T) {
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 50);
  }
}

TEST(GenTab, AShortTableIsThePrefixOfALongerOne) {
  std::vector<int64_t> court(10);
  std::vector<int64_t> long_(5000);
  genererDepuisLeDebut(court, 50);
  genererDepuisLeDebut(long_, 50);
  EXPECT_TRUE(std::equal(court.begin(), court.end(), long_.begin()));
}

TEST(GenTab, WithNoElementWritesItsLineAndTouchesNothing) {
  // The two negative values would expose a stray write, as no draw can equal them.
  std::vector<int64_t> T{-5, -6};
  testing::internal::CaptureStdout();
  genTab(T.data(), 0, 50);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "rand def\n");
  EXPECT_EQ(T, (std::vector<int64_t>{-5, -6}));
}

struct Affichage {
  const char* nom;
  std::vector<int64_t> T;
  int32_t s;
  const char* attendu;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// `Affichage`.
void PrintTo(const Affichage& a, std::ostream* os) { *os << a.nom; }

class Affichertab : public testing::TestWithParam<Affichage> {};

TEST_P(Affichertab, WritesTheBracketedLine) {
  EXPECT_EQ(afficher(GetParam().T, GetParam().s), GetParam().attendu);
}

// This value has no positive counterpart in int64_t, so negating it before extracting digits would
// overflow.
constexpr int64_t MIN64 = std::numeric_limits<int64_t>::min();
constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Tables, Affichertab,
    testing::Values(
        Affichage{"un", {33}, 1, "[ 33 ]\n"},
        Affichage{"deux", {0, 49}, 2, "[ 0 , 49 ]\n"},
        Affichage{"cinq", {3, 0, 17, 17, 42}, 5, "[ 3 , 0 , 17 , 17 , 42 ]\n"},
        Affichage{"prefixe", {1, 2, 3, 4}, 2, "[ 1 , 2 ]\n"},
        Affichage{"signes", {-1, 0, -10, 10}, 4, "[ -1 , 0 , -10 , 10 ]\n"},
        Affichage{"extremes",
                  {MIN64, MAX64, MIN64 + 1},
                  3,
                  "[ -9223372036854775808 , 9223372036854775807 , "
                  "-9223372036854775807 ]\n"},
        Affichage{"vide", {}, 0, "[ ]\n"},
        Affichage{"negatif", {}, -4, "[ ]\n"}),
    [](const auto& p) { return std::string(p.param.nom); });

TEST(Affichertab, ALongTableMatchesItsDecimalForm) {
  std::mt19937_64 aleas(20261222);
  // Every value around the one- and two-digit ones, then every length of
  // decimal form with both signs.
  std::vector<int64_t> T;
  for (int64_t v = -150; v <= 150; ++v) T.push_back(v);
  while (T.size() < 200000) {
    // The shift keeps the sign and drops 0 to 63 low bits: by 0 the full width stays, by 63 only 0
    // or -1 remains.
    T.push_back(static_cast<int64_t>(aleas()) >> (aleas() % 64));
  }
  std::string attendu = "[ ";
  for (std::size_t i = 0; i < T.size(); ++i) {
    attendu += std::to_string(T[i]);
    attendu += i + 1 < T.size() ? " , " : " ]\n";
  }
  EXPECT_EQ(afficher(T, static_cast<int32_t>(T.size())), attendu);
}

}  // namespace
