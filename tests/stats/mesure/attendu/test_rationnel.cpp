// Exact fractions of 128-bit integers: lowest terms, the mark of what does
// not fit, and three decimals rounded half up, a long double correction
// added without losing the exact part.

#include "stats/mesure/attendu/rationnel.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Rationnel, KeepsLowestTermsAndMarksWhatDoesNotFit) {
  EXPECT_EQ(Rationnel(6, 4), Rationnel(3, 2));
  EXPECT_EQ(Rationnel(1, 2) + Rationnel(1, 3), Rationnel(5, 6));
  EXPECT_EQ(Rationnel(1, 2) - Rationnel(5, 6), Rationnel(-1, 3));
  EXPECT_EQ(Rationnel(2, 3) * Rationnel(9, 4), Rationnel(3, 2));
  EXPECT_EQ(Rationnel(2, 3) / Rationnel(4, 9), Rationnel(3, 2));
  const Rationnel grand(Entier128{1} << 100);
  EXPECT_TRUE((grand * Rationnel(4)).exact());
  EXPECT_FALSE((grand * grand).exact());
  EXPECT_FALSE((grand * grand - grand).exact()) << "the mark carries";
  EXPECT_FALSE((Rationnel(1) / grand / grand).exact());
}

TEST(TroisDecimales, RoundsHalfUpExactly) {
  const struct {
    Rationnel x;
    const char* texte;
  } cas[] = {
      {Rationnel(0), "0.000"},
      {Rationnel(1, 3), "0.333"},
      {Rationnel(2, 3), "0.667"},
      {Rationnel(1, 2000), "0.001"},
      {Rationnel(1999, 2000), "1.000"},
      {Rationnel(1, 2001), "0.000"},
      {Rationnel(12345, 8), "1543.125"},
      {Rationnel((Entier128{1} << 100) + 1, 4),
       "316912650057057350374175801344.250"},
  };
  for (const auto& c : cas) EXPECT_EQ(troisDecimales(c.x), c.texte);
}

TEST(TroisDecimales, AddsACorrectionWithoutLosingTheExactPart) {
  // 2^62 + 0.25 - 0.1245: a long double alone would lose the decimals.
  const Attendu x{Rationnel((Entier128{1} << 62) + 1, 4) - Rationnel(0),
                  -0.1245L, true};
  EXPECT_EQ(troisDecimales(x), "1152921504606846976.126");
  EXPECT_EQ(troisDecimales(Attendu{Rationnel(3), -2.5L, true}), "0.500");
  EXPECT_EQ(troisDecimales(Attendu{Rationnel(-4), 9.9996L, true}), "6.000");
}

}  // namespace
