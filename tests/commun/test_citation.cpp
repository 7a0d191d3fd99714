// Input quoted in a message: shown as typed where it is plain text, escaped
// where a terminal would act on it or a message would stop, cut short where
// it is long, and a long path by its start and its end.

#include "commun/citation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(Citer, ShowsPlainTextAsItIs) {
  const std::pair<std::string, std::string> cas[] = {
      {"x", "'x'"},     {"", "''"},         {"aléatoire", "'aléatoire'"},
      {"l'a", "'l'a'"}, {"日本", "'日本'"}, {"🙂", "'🙂'"},
  };
  for (const auto& [texte, cite] : cas) EXPECT_EQ(citer(texte), cite) << cite;
}

TEST(Citer, EscapesWhatATerminalWouldActOnOrAMessageWouldStopAt) {
  const std::pair<std::string, std::string> cas[] = {
      {"\033[31mROUGE\033[0m", "'\\033[31mROUGE\\033[0m'"},
      {std::string("1\0", 2), "'1\\0'"},
      {std::string("\0a", 2), "'\\0a'"},
      // A digit after a NUL would read as part of a shorter escape.
      {std::string("\0"
                   "1",
                   2),
       "'\\0001'"},
      {"\x7f", "'\\177'"},
      {"a\rb", "'a\\015b'"},
      // Bytes that are not UTF-8: a lone byte, a stray continuation, an
      // overlong form, a surrogate, beyond U+10FFFF, a sequence cut short.
      {"\xff", "'\\377'"},
      {"\x80", "'\\200'"},
      {"\xc0\xaf", "'\\300\\257'"},
      {"\xed\xa0\x80", "'\\355\\240\\200'"},
      {"\xf4\x90\x80\x80", "'\\364\\220\\200\\200'"},
      {"\xc3", "'\\303'"},
      {"\xe2\x82", "'\\342\\202'"},
      // A C1 control (U+009B, a terminal's CSI), written in UTF-8.
      {"\xc2\x9b"
       "31m",
       "'\\302\\23331m'"},
      {"\\033", "'\\\\033'"},
      // Characters that hide or reorder text unseen.
      {"a\xef\xbb\xbf", "'a\\357\\273\\277'"},
      {"\xe2\x80\xae"
       "1",
       "'\\342\\200\\2561'"},
      {"\xe2\x80\x8b", "'\\342\\200\\213'"},
      {"\xe2\x81\xa6", "'\\342\\201\\246'"},
      {"\xe2\x80\x90", "'\xe2\x80\x90'"},
  };
  for (const auto& [texte, cite] : cas) EXPECT_EQ(citer(texte), cite) << cite;
}

// `texte` between quotes, "…" after it where `coupe`.
std::string entreApostrophes(const std::string& texte, bool coupe) {
  std::string cite = "'";
  cite += texte;
  if (coupe) cite += "…";
  return cite += "'";
}

TEST(Citer, ShowsAShortStartOfALongText) {
  const std::string chiffres = "1234567890123456789012345678901234567890";
  const std::string debut = chiffres.substr(0, CITATION_MAX);
  EXPECT_EQ(citer(debut), entreApostrophes(debut, false));
  EXPECT_EQ(citer(chiffres.substr(0, CITATION_MAX + 1)),
            entreApostrophes(debut, true));
  EXPECT_EQ(citer("12", true), "'12…'");
  // Characters, not bytes, each escape one: never a character cut in two.
  std::string accents;
  for (std::size_t k = 0; k <= CITATION_MAX; ++k) accents += "é";
  EXPECT_EQ(citer(accents),
            entreApostrophes(accents.substr(0, 2 * CITATION_MAX), true));
  const std::string echappes(CITATION_MAX + 1, '\033');
  std::string attendu;
  for (std::size_t k = 0; k < CITATION_MAX; ++k) attendu += "\\033";
  EXPECT_EQ(citer(echappes), entreApostrophes(attendu, true));
  // 50 MiB: the message stays short.
  EXPECT_EQ(citer(std::string(50 << 20, '9')),
            entreApostrophes(std::string(CITATION_MAX, '9'), true));
  EXPECT_EQ(citer(chiffres, false, chiffres.size()),
            entreApostrophes(chiffres, false));
}

// A path up to CITATION_MAX characters is shown whole; a longer one by
// its first 16 and last 16 characters, so that its folder's start and its
// file's name still show, each character escaped as citer escapes it and
// never cut in two.
TEST(CiterChemin, KeepsALongPathsStartAndEnd) {
  const std::string court = "/tmp/donnees/tables-2024.csv";
  EXPECT_EQ(citerChemin(court), "'" + court + "'");
  const std::string juste(CITATION_MAX, 'a');
  EXPECT_EQ(citerChemin(juste), "'" + juste + "'");
  EXPECT_EQ(citerChemin(juste + "b"),
            "'" + std::string(16, 'a') + "…" + std::string(15, 'a') + "b'");
  const std::string long_ =
      "/home/moi/" + std::string(3000, 'x') + "/mesures/tri-fusion.csv";
  EXPECT_EQ(citerChemin(long_), "'/home/moi/xxxxxx…s/tri-fusion.csv'");
  // Characters, not bytes: accents at both ends, an escape at the cut.
  std::string accents;
  for (int k = 0; k < 40; ++k) accents += "é";
  std::string seize;
  for (int k = 0; k < 16; ++k) seize += "é";
  EXPECT_EQ(citerChemin(accents), "'" + seize + "…" + seize + "'");
  const std::string echappes = std::string(40, '\033') + "\xff";
  std::string attendu = "'";
  for (int k = 0; k < 16; ++k) attendu += "\\033";
  attendu += "…";
  for (int k = 0; k < 15; ++k) attendu += "\\033";
  EXPECT_EQ(citerChemin(echappes), attendu + "\\377'");
  // What the quotation shows of a long path is at most its length.
  for (std::size_t n = 0; n < 100; ++n) {
    const std::string chemin(n, '/');
    EXPECT_EQ(citerChemin(chemin).size(),
              2 + std::min(n, CITATION_MAX) + (n > CITATION_MAX ? 3 : 0))
        << n;
  }
}

}  // namespace
