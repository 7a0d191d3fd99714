// --verifier's reading of standard input: lines of a text given a piece at
// a time, the same whatever the pieces (cut at every byte, a byte at a
// time), each kept up to LIGNE_CODE_MAX bytes and a longer one marked.

#include "stats/execution/verifier.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines of `morceaux` read in turn, each "texte" or "texte…" where
// longer than kept.
std::vector<std::string> lignes(const std::vector<std::string>& morceaux) {
  LignesDeCodes lecteur;
  std::vector<std::string> vues;
  const auto noter = [&](const LigneLue& l) {
    EXPECT_LE(l.debut.size(), LIGNE_CODE_MAX);
    vues.push_back(l.debut + (l.longue ? "…" : ""));
  };
  for (const std::string& m : morceaux) lecteur.lire(m, noter);
  if (const auto derniere = lecteur.finir()) noter(*derniere);
  return vues;
}

TEST(LignesDeCodes, ReadsLinesWhateverThePieces) {
  const std::string longue(LIGNE_CODE_MAX, 'A');
  const std::vector<std::pair<std::string, std::vector<std::string>>> cas = {
      {"", {}},
      {"\n", {""}},
      {"AB\nCD\n", {"AB", "CD"}},
      {"AB\nCD", {"AB", "CD"}},
      {"AB\r\n\n\nCD\n", {"AB\r", "", "", "CD"}},
      {longue + "\n", {longue}},
      {longue + "B\nC", {longue + "…", "C"}},
      {longue + longue + longue + "\nC\n", {longue + "…", "C"}},
  };
  for (const auto& [texte, attendues] : cas) {
    EXPECT_EQ(lignes({texte}), attendues) << texte;
    for (std::size_t k = 0; k <= texte.size(); ++k) {
      EXPECT_EQ(lignes({texte.substr(0, k), texte.substr(k)}), attendues)
          << texte << " cut at " << k;
    }
    std::vector<std::string> octets;
    for (const char c : texte) octets.emplace_back(1, c);
    EXPECT_EQ(lignes(octets), attendues) << texte << " a byte at a time";
  }
}

}  // namespace
