// A given table: the values read strictly as tables of cases, accepted and
// refused, and the file read whole or refused with the system's reason.

#include "stats/mesure/table_donnee.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "commun.hpp"

namespace {

// Blanks around a comma belong to that one separator, so " 5 , 1,4 " holds three values, and the
// carriage return of "1\r\n2" counts as a blank. Signs and leading zeros are accepted: "-0" gives
// 0 and "007" gives 7.
TEST(LireTable, ReadsValuesSeparatedByBlanksOrCommas) {
  const std::pair<const char*, std::vector<int64_t>> cas[] = {
      {"5 1 4 2 3", {5, 1, 4, 2, 3}},
      {"5,1,4,2,3", {5, 1, 4, 2, 3}},
      {" 5 , 1,4 ,\t2\n3\n", {5, 1, 4, 2, 3}},
      {"27", {27}},
      {"-3 +3 -0 007", {-3, 3, 0, 7}},
      {"-9223372036854775808 9223372036854775807",
       {commun::MIN64, commun::MAX64}},
      {"1\r\n2\r\n", {1, 2}},
  };
  for (const auto& [texte, valeurs] : cas) {
    const auto lu = lireTable(texte);
    // The assertion ends the test before std::get could throw on the wrong alternative; the
    // message is only fetched when it fails.
    ASSERT_TRUE(std::holds_alternative<std::vector<int64_t>>(lu))
        << texte << ": " << std::get<std::string>(lu);
    EXPECT_EQ(std::get<std::vector<int64_t>>(lu), valeurs) << texte;
  }
}

constexpr char ENTIERS[] =
    " : la table prend des entiers décimaux de -9223372036854775808 à "
    "9223372036854775807";

// Positions count values from 0, not characters: in "5 x 3" the x is at 1. An empty slot takes the
// position its value would have had, so "5, " is refused at 1. One past either 64-bit limit is
// refused, not wrapped or clamped.
TEST(LireTable, RefusesWhatIsNotATableOfIntegersAndSaysWhere) {
  const std::pair<const char*, std::string> cas[] = {
      {"", "table vide : donnez au moins une valeur"},
      {" \n\t ", "table vide : donnez au moins une valeur"},
      {"5 x 3", std::string("valeur invalide 'x' en position 1") + ENTIERS},
      {"1.5", std::string("valeur invalide '1.5' en position 0") + ENTIERS},
      {"1 2 3e2", std::string("valeur invalide '3e2' en position 2") + ENTIERS},
      {"0x10", std::string("valeur invalide '0x10' en position 0") + ENTIERS},
      {"- 1", std::string("valeur invalide '-' en position 0") + ENTIERS},
      {"+-5", std::string("valeur invalide '+-5' en position 0") + ENTIERS},
      {"1 9223372036854775808",
       std::string("valeur invalide '9223372036854775808' en position 1") +
           ENTIERS},
      {"-9223372036854775809",
       std::string("valeur invalide '-9223372036854775809' en position 0") +
           ENTIERS},
      {"5,,1", "valeur vide en position 1 : une virgule sépare deux valeurs"},
      {",5", "valeur vide en position 0 : une virgule sépare deux valeurs"},
      {"5, ", "valeur vide en position 1 : une virgule sépare deux valeurs"},
  };
  for (const auto& [texte, message] : cas) {
    const auto lu = lireTable(texte);
    ASSERT_TRUE(std::holds_alternative<std::string>(lu)) << texte;
    EXPECT_EQ(std::get<std::string>(lu), message) << texte;
  }
}

TEST(LireFichier, ReadsTheWholeFileOrSaysWhyNot) {
  // mkstemp overwrites the six X's in place, so the name is copied to chemin only after the call.
  std::string modele = testing::TempDir() + "tri_table_XXXXXX";
  const int fd = mkstemp(modele.data());
  ASSERT_GE(fd, 0);
  const std::string chemin = modele;
  // Longer than one read's buffer.
  const std::string contenu(200000, '7');
  ASSERT_EQ(write(fd, contenu.data(), contenu.size()),
            static_cast<ssize_t>(contenu.size()));
  close(fd);
  std::string texte;
  // An empty optional means success; a failure returns the message instead.
  EXPECT_EQ(lireFichier(chemin, texte), std::nullopt);
  EXPECT_EQ(texte, contenu);
  // Once unlinked, the same path names nothing, which sets up the not-found case.
  unlink(chemin.c_str());
  EXPECT_EQ(
      lireFichier(chemin, texte),
      "impossible de lire '" + chemin + "' : fichier ou dossier introuvable");
  // On Linux a directory opens read-only without error and only reading it fails, so a successful
  // open does not prove a readable file.
  EXPECT_EQ(lireFichier("/", texte),
            "impossible de lire '/' : c'est un dossier");
}

}  // namespace
