// The progress line cut to a terminal's width, as a table of widths:
// characters counted as columns whatever their UTF-8 length, the cut
// marked. What the terminal gets of the line as a run goes is
// tests/e2e/tri_stats/test_progression.cpp's.

#include "stats/ecrits/rapport/progression.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CouperLigne, KeepsWhatFitsAndMarksTheCut) {
  const std::string ligne = "tri-stats: i sur 60000 éléments (aleatoire)…";
  struct Cas {
    std::size_t colonnes;
    std::string attendu;
  };
  const Cas tous[] = {
      {SIZE_MAX, ligne},
      {44, ligne},  // exactly its width: 44 characters, 49 bytes
      {43, "tri-stats: i sur 60000 éléments (aleatoire…"},
      {24, "tri-stats: i sur 60000 …"},
      // The cut falls after a two-byte character, then inside one's place.
      {25, "tri-stats: i sur 60000 é…"},
      {26, "tri-stats: i sur 60000 él…"},
      {2, "t…"},
      {1, "…"},
      {0, ""},
  };
  for (const Cas& c : tous) {
    char sortie[64];
    const std::size_t n =
        couperLigne(ligne.data(), ligne.size(), c.colonnes, sortie);
    EXPECT_EQ(std::string(sortie, n), c.attendu) << c.colonnes;
  }
  char vide[4];
  EXPECT_EQ(couperLigne("", 0, 10, vide), 0u);
}

}  // namespace
