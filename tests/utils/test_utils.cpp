// The table's generation and display: genTab's line and its table against
// the test's own draws after srand(1), within 0 and MAX, a short table the
// prefix of a longer one, no element touched where there is none;
// affichertab's bracketed line as a table of cases (empty, the 64-bit
// extremes), and a long table of every length of decimal form, both signs,
// against the line the test writes itself (commun::ligneTable).

#include "utils.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "commun.hpp"

namespace {

// genTab on a fresh generator, returning what it wrote.
std::string genererDepuisLeDebut(std::vector<int64_t>& T, int64_t MAX) {
  // Seed 1 gives the sequence rand produces in a program that never calls srand, and reseeding
  // here makes each call independent of earlier tests.
  std::srand(1);
  testing::internal::CaptureStdout();
  genTab(T.data(), static_cast<int64_t>(T.size()), MAX);
  return testing::internal::GetCapturedStdout();
}

std::string afficher(const std::vector<int64_t>& T, int32_t s) {
  testing::internal::CaptureStdout();
  affichertab(T.data(), s);
  return testing::internal::GetCapturedStdout();
}

TEST(GenTab, WritesItsLineAndFillsWithTheGeneratorsDraws) {
  for (const int64_t MAX : {int64_t{50}, int64_t{7}, int64_t{1}}) {
    // The -1 fill lies outside the expected draws, so an element left unwritten shows up in the
    // comparison.
    std::vector<int64_t> T(1000, -1);
    EXPECT_EQ(genererDepuisLeDebut(T, MAX), "rand def\n");
    EXPECT_EQ(T, commun::tableDuProgramme(T.size(), MAX)) << "MAX " << MAX;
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
  // Both runs restart from the same seed, so the first 10 draws must match whatever the table
  // length.
  EXPECT_TRUE(std::equal(court.begin(), court.end(), long_.begin()));
}

TEST(GenTab, WithNoElementWritesItsLineAndTouchesNothing) {
  // The helper would pass the vector's size, 2, so genTab is called directly with 0; the two
  // negative values would reveal a stray write.
  std::vector<int64_t> T{-5, -6};
  testing::internal::CaptureStdout();
  genTab(T.data(), 0, 50);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "rand def\n");
  EXPECT_EQ(T, (std::vector<int64_t>{-5, -6}));
}

// The count s is separate from T so that a case can print a prefix (2 of 4 elements) or pass a
// negative count.
struct Affichage {
  const char* nom;
  std::vector<int64_t> T;
  int32_t s;
  const char* attendu;
};

void PrintTo(const Affichage& a, std::ostream* os) { *os << a.nom; }

class Affichertab : public testing::TestWithParam<Affichage> {};

TEST_P(Affichertab, WritesTheBracketedLine) {
  EXPECT_EQ(afficher(GetParam().T, GetParam().s), GetParam().attendu);
}

using commun::MAX64;
using commun::MIN64;

INSTANTIATE_TEST_SUITE_P(
    Lines, Affichertab,
    testing::Values(
        Affichage{"one", {33}, 1, "[ 33 ]\n"},
        Affichage{"two", {0, 49}, 2, "[ 0 , 49 ]\n"},
        Affichage{"five", {3, 0, 17, 17, 42}, 5, "[ 3 , 0 , 17 , 17 , 42 ]\n"},
        Affichage{"prefix", {1, 2, 3, 4}, 2, "[ 1 , 2 ]\n"},
        Affichage{"signs", {-1, 0, -10, 10}, 4, "[ -1 , 0 , -10 , 10 ]\n"},
        Affichage{"extremes",
                  {MIN64, MAX64, MIN64 + 1},
                  3,
                  "[ -9223372036854775808 , 9223372036854775807 , "
                  "-9223372036854775807 ]\n"},
        Affichage{"empty", {}, 0, "[ ]\n"},
        Affichage{"negative", {}, -4, "[ ]\n"}),
    [](const auto& p) { return std::string(p.param.nom); });

TEST(Affichertab, ALongTableMatchesItsDecimalForm) {
  std::mt19937_64 aleas(20261222);
  // Every value around the one- and two-digit ones, then every length of
  // decimal form with both signs.
  std::vector<int64_t> T;
  for (int64_t v = -150; v <= 150; ++v) T.push_back(v);
  while (T.size() < 200000) {
    // The signed shift keeps the sign while varying the magnitude: 0 leaves the full 64-bit range,
    // 63 leaves only 0 or -1.
    T.push_back(static_cast<int64_t>(aleas()) >> (aleas() % 64));
  }
  EXPECT_EQ(afficher(T, static_cast<int32_t>(T.size())), commun::ligneTable(T));
}

}  // namespace
