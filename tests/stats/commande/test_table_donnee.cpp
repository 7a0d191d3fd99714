// A given table: the values read strictly as tables of cases, accepted and
// refused (each refusal with its rank, line and column, its value quoted
// safely), whole or a piece at a time (the same in two pieces cut at every
// byte and a byte at a time); what is kept of a table larger than asked;
// and the file read as it comes (counted first where its size allows more
// values than may be kept) or refused with the system's reason. The same
// refusals end to end are tests/e2e/tri_stats/test_table_donnee.cpp's.

#include "stats/commande/table_donnee.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "commun.hpp"

namespace {

TEST(LireTable, ReadsValuesSeparatedByBlanksCommasOrSemicolons) {
  const std::pair<std::string, std::vector<int64_t>> cas[] = {
      {"5 1 4 2 3", {5, 1, 4, 2, 3}},
      {"5,1,4,2,3", {5, 1, 4, 2, 3}},
      {" 5 , 1,4 ,\t2\n3\n", {5, 1, 4, 2, 3}},
      {"27", {27}},
      {"-3 +3 -0 007", {-3, 3, 0, 7}},
      {"-9223372036854775808 9223372036854775807",
       {commun::MIN64, commun::MAX64}},
      {"1\r\n2\r\n", {1, 2}},
      // As a spreadsheet in a French locale writes it.
      {"5;1;4\n2;3\n", {5, 1, 4, 2, 3}},
      {"1 ; 2,3", {1, 2, 3}},
      // The byte order mark an editor puts first.
      {"\xEF\xBB\xBF"
       "5 1\n",
       {5, 1}},
      {"\xEF\xBB\xBF"
       "-2",
       {-2}},
      // Leading zeros, however many.
      {std::string(1000, '0') + "9223372036854775807", {commun::MAX64}},
      // Twenty digits and more, summed again with the overflow checks;
      // each value followed by another, as the fast path reads them, and
      // last, as one that may go on in the next piece.
      {"00000000000000000042 -00000000000000000001 7", {42, -1, 7}},
      {"09223372036854775807 -09223372036854775808 09223372036854775807",
       {commun::MAX64, commun::MIN64, commun::MAX64}},
      {"+9223372036854775807\n+9223372036854775807",
       {commun::MAX64, commun::MAX64}},
  };
  for (const auto& [texte, valeurs] : cas) {
    const auto lu = lireTable(texte);
    ASSERT_TRUE(std::holds_alternative<std::vector<int64_t>>(lu))
        << texte << ": " << std::get<std::string>(lu);
    EXPECT_EQ(std::get<std::vector<int64_t>>(lu), valeurs) << texte;
  }
}

constexpr char ENTIERS[] =
    " : la table prend des entiers décimaux de -9223372036854775808 à "
    "9223372036854775807";
constexpr char SEPARATEURS[] =
    " : une virgule ou un point-virgule sépare deux valeurs";

std::string invalide(const std::string& cite, const std::string& lieu) {
  return "valeur invalide " + cite + " en position " + lieu + ENTIERS;
}

std::string vide(const std::string& lieu) {
  return "valeur vide en position " + lieu + SEPARATEURS;
}

struct CasRefus {
  std::string texte;
  std::string message;
};

// Each refusal says where: the value's rank, its line and its column, and
// quotes the value safely and shortly.
const std::vector<CasRefus>& refus() {
  static const std::vector<CasRefus> tous = {
      {"", "table vide : donnez au moins une valeur"},
      {" \n\t ", "table vide : donnez au moins une valeur"},
      {"\xEF\xBB\xBF", "table vide : donnez au moins une valeur"},
      {"5 x 3", invalide("'x'", "1 (ligne 1, colonne 3)")},
      {"1.5", invalide("'1.5'", "0 (ligne 1, colonne 1)")},
      {"1 2 3e2", invalide("'3e2'", "2 (ligne 1, colonne 5)")},
      {"0x10", invalide("'0x10'", "0 (ligne 1, colonne 1)")},
      {"- 1", invalide("'-'", "0 (ligne 1, colonne 1)")},
      {"+", invalide("'+'", "0 (ligne 1, colonne 1)")},
      {"+-5", invalide("'+-5'", "0 (ligne 1, colonne 1)")},
      {"1 9223372036854775808",
       invalide("'9223372036854775808'", "1 (ligne 1, colonne 3)")},
      {"-9223372036854775809",
       invalide("'-9223372036854775809'", "0 (ligne 1, colonne 1)")},
      // 2^63 with its sign has no positive value, though its magnitude is
      // the smallest one's.
      {"+9223372036854775808 1",
       invalide("'+9223372036854775808'", "0 (ligne 1, colonne 1)")},
      {"+9223372036854775808",
       invalide("'+9223372036854775808'", "0 (ligne 1, colonne 1)")},
      // Twenty digits whose sum wraps past 2^64, to 0, to 1 and to a value
      // that fits, followed by another value and last.
      {"18446744073709551616 1",
       invalide("'18446744073709551616'", "0 (ligne 1, colonne 1)")},
      {"1 -18446744073709551617\n",
       invalide("'-18446744073709551617'", "1 (ligne 1, colonne 3)")},
      {"99999999999999999999;2",
       invalide("'99999999999999999999'", "0 (ligne 1, colonne 1)")},
      {"99999999999999999999",
       invalide("'99999999999999999999'", "0 (ligne 1, colonne 1)")},
      {"5,,1", vide("1 (ligne 1, colonne 3)")},
      {",5", vide("0 (ligne 1, colonne 1)")},
      {"5, ", vide("1 (ligne 1, colonne 4)")},
      {"5;;1", vide("1 (ligne 1, colonne 3)")},
      {"5,;1", vide("1 (ligne 1, colonne 3)")},
      {"1 2\n3 4\n5 six\n", invalide("'six'", "5 (ligne 3, colonne 3)")},
      {"1,\n\n,2", vide("1 (ligne 3, colonne 1)")},
      {"\xEF\xBB\xBF"
       "1 z",
       invalide("'z'", "1 (ligne 1, colonne 3)")},
      // A mark elsewhere than first is no blank, and a start of one is no
      // mark.
      {"1 \xEF\xBB\xBF",
       invalide("'\\357\\273\\277'", "1 (ligne 1, colonne 3)")},
      {"\xEF\xBB"
       "1",
       invalide("'\\357\\2731'", "0 (ligne 1, colonne 1)")},
      // What a terminal would act on, or a message stop at, shown escaped.
      {"5 \033[31mROUGE\033[0m 2",
       invalide("'\\033[31mROUGE\\033[0m'", "1 (ligne 1, colonne 3)")},
      {std::string("1\0 2", 4), invalide("'1\\0'", "0 (ligne 1, colonne 1)")},
      {std::string(40, '\0'), invalide(
                                  "'" +
                                      [] {
                                        std::string z;
                                        for (int k = 0; k < 32; ++k) z += "\\0";
                                        return z;
                                      }() +
                                      "…'",
                                  "0 (ligne 1, colonne 1)")},
      {"7 \xff", invalide("'\\377'", "1 (ligne 1, colonne 3)")},
      // A long token: its start only.
      {"3 " + std::string(200, '9'),
       invalide("'" + std::string(32, '9') + "…'", "1 (ligne 1, colonne 3)")},
  };
  return tous;
}

TEST(LireTable, RefusesWhatIsNotATableOfIntegersAndSaysWhere) {
  for (const auto& [texte, message] : refus()) {
    const auto lu = lireTable(texte);
    ASSERT_TRUE(std::holds_alternative<std::string>(lu)) << texte;
    EXPECT_EQ(std::get<std::string>(lu), message) << texte;
  }
}

// What a piece at a time reads, wherever the pieces end: the same as the
// whole, a byte order mark or a value cut between two pieces included.
TEST(LecteurTable, ReadsTheSameInPiecesAsWhole) {
  std::vector<std::string> textes = {
      "\xEF\xBB\xBF"
      "5;1 4,\n-2 3\r\n",
      "\xEF\xBB"
      "1",
      "12 -9223372036854775808 +7", "1,,2"};
  for (const CasRefus& c : refus()) textes.push_back(c.texte);
  for (const std::string& texte : textes) {
    const auto entier = lireTable(texte);
    for (std::size_t coupe = 0; coupe <= texte.size(); ++coupe) {
      LecteurTable lecteur;
      if (lecteur.lire(std::string_view(texte).substr(0, coupe))) {
        lecteur.lire(std::string_view(texte).substr(coupe));
      }
      const auto erreur = lecteur.finir();
      if (const auto* message = std::get_if<std::string>(&entier)) {
        EXPECT_EQ(erreur, *message) << texte << " cut at " << coupe;
      } else {
        EXPECT_EQ(erreur, std::nullopt) << texte << " cut at " << coupe;
        EXPECT_EQ(lecteur.valeurs(), std::get<std::vector<int64_t>>(entier));
      }
    }
    LecteurTable octetParOctet;
    for (std::size_t k = 0;
         k < texte.size() && octetParOctet.lire({&texte[k], 1}); ++k) {
    }
    const auto erreur = octetParOctet.finir();
    EXPECT_EQ(erreur.has_value(), std::holds_alternative<std::string>(entier))
        << texte;
  }
}

TEST(LecteurTable, KeepsAtMostWhatItIsAskedForAndCountsTheRest) {
  std::string texte;
  for (int k = 0; k < 5000; ++k) texte += std::to_string(k) + "\n";
  const auto debut = [](int n) {
    std::vector<int64_t> v;
    for (int k = 0; k < n; ++k) v.push_back(k);
    return v;
  };
  struct Cas {
    uint64_t garder, apercu;
    std::vector<int64_t> valeurs;
    bool entiere;
  };
  const Cas tous[] = {
      {UINT64_MAX, 0, debut(5000), true}, {5000, 10, debut(5000), true},
      {4999, 10, debut(10), false},       {100, 100, debut(100), false},
      {100, 300, debut(100), false},      {0, 0, {}, false},
  };
  for (const Cas& c : tous) {
    LecteurTable lecteur(c.garder, c.apercu);
    EXPECT_TRUE(lecteur.lire(texte));
    EXPECT_EQ(lecteur.finir(), std::nullopt);
    EXPECT_EQ(lecteur.nombre(), 5000u);
    EXPECT_EQ(lecteur.entiere(), c.entiere) << c.garder;
    EXPECT_EQ(lecteur.valeurs(), c.valeurs) << c.garder;
    // Never more room than its values.
    EXPECT_EQ(lecteur.valeurs().capacity(), lecteur.valeurs().size());
  }
}

// A file of the test's own folder, removed at the end of its scope.
class Fichier {
 public:
  explicit Fichier(const std::string& contenu) {
    std::string modele = testing::TempDir() + "tri_table_XXXXXX";
    const int fd = mkstemp(modele.data());
    if (fd < 0) std::abort();
    chemin_ = modele;
    if (write(fd, contenu.data(), contenu.size()) !=
        static_cast<ssize_t>(contenu.size())) {
      std::abort();
    }
    close(fd);
  }
  ~Fichier() { unlink(chemin_.c_str()); }
  Fichier(const Fichier&) = delete;
  Fichier& operator=(const Fichier&) = delete;
  const std::string& chemin() const { return chemin_; }

 private:
  std::string chemin_;
};

TEST(LireTableFichier, ReadsTheFileAsItComesOrSaysWhyNot) {
  // Longer than one read's buffer, a value across two reads.
  std::string contenu;
  std::vector<int64_t> valeurs;
  for (int k = 0; k < 30000; ++k) {
    contenu += std::to_string(k * 7919 % 100003) + ";";
    valeurs.push_back(k * 7919 % 100003);
  }
  {
    const Fichier f(contenu + "12");
    valeurs.push_back(12);
    const TableLue lue = lireTableFichier(f.chemin(), UINT64_MAX, 0);
    EXPECT_EQ(lue.erreur, std::nullopt);
    EXPECT_EQ(lue.valeurs, valeurs);
    EXPECT_EQ(lue.nombre, valeurs.size());
    EXPECT_TRUE(lue.entiere);
  }
  {
    const Fichier f("1 2\n3 oui\n");
    EXPECT_EQ(lireTableFichier(f.chemin(), UINT64_MAX, 0).erreur,
              "dans '" + f.chemin() +
                  "' : " + invalide("'oui'", "3 (ligne 2, colonne 3)"));
  }
  const std::string absent = testing::TempDir() + "tri_table_absente";
  EXPECT_EQ(
      lireTableFichier(absent, UINT64_MAX, 0).erreur,
      "impossible de lire '" + absent + "' : fichier ou dossier introuvable");
  EXPECT_EQ(lireTableFichier("/", UINT64_MAX, 0).erreur,
            "impossible de lire '/' : c'est un dossier");
  EXPECT_EQ(lireTableFichier("/\033]0;titre\a", UINT64_MAX, 0).erreur,
            "impossible de lire '/\\033]0;titre\\007' : fichier ou dossier "
            "introuvable");
}

// A file whose size allows more values than may be kept is counted first,
// keeping only the start asked for; one that holds no more is then read
// whole. A pipe, whose size is unknown, is read once.
TEST(LireTableFichier, CountsAFileThatMayNotFitBeforeKeepingIt) {
  std::string texte;
  for (int k = 0; k < 3000; ++k) texte += std::to_string(k) + " ";
  const Fichier f(texte);
  struct Cas {
    uint64_t garder;
    std::size_t gardees;
    bool entiere;
  };
  // 3000 values in 13890 bytes: a size that allows 6945.
  for (const Cas c : {Cas{2999, 16, false}, Cas{3000, 3000, true},
                      Cas{7000, 3000, true}, Cas{0, 0, false}}) {
    const TableLue lue = lireTableFichier(f.chemin(), c.garder, 16);
    EXPECT_EQ(lue.erreur, std::nullopt);
    EXPECT_EQ(lue.nombre, 3000u);
    EXPECT_EQ(lue.entiere, c.entiere) << c.garder;
    ASSERT_EQ(lue.valeurs.size(), c.gardees) << c.garder;
    for (std::size_t k = 0; k < lue.valeurs.size(); ++k) {
      EXPECT_EQ(lue.valeurs[k], static_cast<int64_t>(k));
    }
  }
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  ASSERT_EQ(write(tube[1], "4 5 6", 5), 5);
  close(tube[1]);
  const TableLue lue =
      lireTableFichier("/proc/self/fd/" + std::to_string(tube[0]), 2, 1);
  close(tube[0]);
  EXPECT_EQ(lue.erreur, std::nullopt);
  EXPECT_EQ(lue.nombre, 3u);
  EXPECT_FALSE(lue.entiere);
  EXPECT_EQ(lue.valeurs, std::vector<int64_t>{4});
}

}  // namespace
