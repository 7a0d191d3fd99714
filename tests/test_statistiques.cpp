// tri-stats' command line and the two forms of its report.

#include "statistiques.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"

namespace {

std::variant<OptionsStats, std::string> lire(
    const std::vector<const char*>& args) {
  // The first entry is the program's name, as in main, and is not read as an argument: an empty
  // list still has to give "aucune taille donnée".
  std::vector<const char*> argv{"tri-stats"};
  argv.insert(argv.end(), args.begin(), args.end());
  return lireOptionsStats(static_cast<int>(argv.size()), argv.data());
}

// The defaults are what a command line means when it leaves an option out: the aligned table, and
// the three sorts in the order ifr. A row names only what its arguments change.
struct CasOptions {
  const char* nom;
  std::vector<const char*> args;
  bool csv = false;
  std::string algorithmes = "ifr";
  std::vector<int64_t> tailles = {};
};

void PrintTo(const CasOptions& c, std::ostream* os) { *os << c.nom; }

class ReadsOptions : public testing::TestWithParam<CasOptions> {};

TEST_P(ReadsOptions, IntoSizesLettersAndForm) {
  const CasOptions& c = GetParam();
  const auto lu = lire(c.args);
  // Stops the test on an error text, because std::get on the wrong alternative throws. The
  // streamed text is evaluated only when the check fails, that is when the string is there.
  ASSERT_TRUE(std::holds_alternative<OptionsStats>(lu))
      << std::get<std::string>(lu);
  const auto& o = std::get<OptionsStats>(lu);
  EXPECT_EQ(o.csv, c.csv);
  EXPECT_EQ(o.algorithmes, c.algorithmes);
  EXPECT_EQ(o.tailles, c.tailles);
}

INSTANTIATE_TEST_SUITE_P(
    LireOptionsStats, ReadsOptions,
    testing::Values(
        CasOptions{.nom = "one_size", .args = {"1000"}, .tailles = {1000}},
        CasOptions{.nom = "csv_and_sizes",
                   .args = {"--csv", "10", "2147483647"},
                   .csv = true,
                   .tailles = {10, 2147483647}},
        CasOptions{.nom = "letters_apart",
                   .args = {"-a", "fr", "7"},
                   .algorithmes = "fr",
                   .tailles = {7}},
        CasOptions{.nom = "letters_joined",
                   .args = {"-ari", "7"},
                   .algorithmes = "ri",
                   .tailles = {7}},
        CasOptions{.nom = "letters_long",
                   .args = {"5", "--algorithmes=i"},
                   .algorithmes = "i",
                   .tailles = {5}},
        CasOptions{.nom = "letters_long_apart",
                   .args = {"--algorithmes", "r", "10"},
                   .algorithmes = "r",
                   .tailles = {10}},
        CasOptions{.nom = "letters_after_equals",
                   .args = {"-a=fi", "10"},
                   .algorithmes = "fi",
                   .tailles = {10}},
        CasOptions{.nom = "sizes_after_double_dash",
                   .args = {"--", "3", "4"},
                   .tailles = {3, 4}}),
    [](const auto& p) { return std::string(p.param.nom); });

constexpr const char CHIFFRES[] =
    "le nombre d'éléments s'écrit en chiffres décimaux seulement, sans signe "
    "ni blanc";

// 0 and 2147483648 lie just outside the accepted range and get the message about the range; a
// sign, a blank or a trailing letter gets the one about digits, even where the number itself would
// be in range, as in "+12".
TEST(LireOptionsStats, RefusesWhatItCannotReadAndSaysWhy) {
  const std::pair<std::vector<const char*>, std::string> cas[] = {
      {{}, "aucune taille donnée"},
      {{"--csv"}, "aucune taille donnée"},
      {{"0"},
       "taille invalide '0' : le nombre d'éléments doit être compris "
       "entre 1 et 2147483647"},
      {{"2147483648"},
       "taille invalide '2147483648' : le nombre d'éléments "
       "doit être compris entre 1 et 2147483647"},
      // Strict reading: the message says what was wrong.
      {{"-3"}, std::string("taille invalide '-3' : ") + CHIFFRES},
      {{"+12"}, std::string("taille invalide '+12' : ") + CHIFFRES},
      {{" 12"}, std::string("taille invalide ' 12' : ") + CHIFFRES},
      {{"12abc"}, std::string("taille invalide '12abc' : ") + CHIFFRES},
      {{"--bogus", "10"}, "option inconnue '--bogus'"},
      {{"-a"}, "l'option -a attend des lettres"},
      {{"--algorithmes"}, "l'option --algorithmes attend des lettres"},
      {{"-a", "x", "10"},
       "lettres invalides 'x' : choisissez parmi i, f et "
       "r, chacune au plus une fois"},
      {{"-aii", "10"},
       "lettres invalides 'ii' : choisissez parmi i, f et r, "
       "chacune au plus une fois"},
  };
  for (const auto& [args, message] : cas) {
    const auto lu = lire(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(lu)) << message;
    EXPECT_EQ(std::get<std::string>(lu), message);
  }
  // Help counts as options read, although no size is given, which without --help is an error.
  const auto aide = lire({"--help"});
  ASSERT_TRUE(std::holds_alternative<OptionsStats>(aide));
  EXPECT_TRUE(std::get<OptionsStats>(aide).aide);
}

TEST(Mesurer, CountsAndTimesTheProgramsTableWithoutChangingIt) {
  const auto table = commun::tableDuProgramme(2000);
  std::vector<int64_t> travail;
  for (const char lettre : {'i', 'f', 'r'}) {
    // Measures 1500 of the 2000 elements, so counting the whole table would differ from the
    // textbook's counts on the first 1500. travail is reused from one letter to the next and
    // arrives already sorted by the previous one: it must be refilled each time.
    const Mesure m = mesurer(lettre, table.data(), 1500, travail);
    EXPECT_EQ(m.algorithme, lettre);
    EXPECT_EQ(m.taille, 1500);
    const std::vector<int64_t> debut(table.begin(), table.begin() + 1500);
    const Comptes attendu = manuel::compter(lettre, debut);
    EXPECT_EQ(m.comptes.comparaisons, attendu.comparaisons) << lettre;
    EXPECT_EQ(m.comptes.ecritures, attendu.ecritures) << lettre;
    EXPECT_EQ(m.comptes.profondeur, attendu.profondeur) << lettre;
    EXPECT_GE(m.secondes, 0.0);
    EXPECT_TRUE(std::is_sorted(travail.begin(), travail.end()));
  }
  EXPECT_EQ(table, commun::tableDuProgramme(2000));
}

// What the sorts handed to the measure were given: each call's table.
std::vector<std::vector<int64_t>> comptees, triees;

// Records the table before sorting it, since afterwards the order received would be lost. The
// single comparison it reports is a marker, by which the test sees that the measure's counts come
// from this function.
Comptes compterEnRegardant(int64_t* A, uint64_t n) {
  comptees.emplace_back(A, A + n);
  std::sort(A, A + n);
  return {.comparaisons = 1};
}

void trierEnRegardant(int64_t* A, uint64_t n) {
  triees.emplace_back(A, A + n);
  std::sort(A, A + n);
}

// The timed sort gets the unsorted table, as the counted one does: timing
// the counted run's result would time an already sorted table.
TEST(MesurerAvec, GivesEachSortItsOwnCopyOfTheUnsortedTable) {
  const auto table = commun::tableDuProgramme(500);
  // The vectors outlive a test, so a repeated run would find the earlier tables in them and the
  // checks for exactly one call would fail.
  comptees.clear();
  triees.clear();
  std::vector<int64_t> travail;
  const Mesure m = mesurerAvec({compterEnRegardant, trierEnRegardant}, 'f',
                               table.data(), 300, travail);
  const std::vector<int64_t> debut(table.begin(), table.begin() + 300);
  ASSERT_EQ(comptees.size(), 1u);
  ASSERT_EQ(triees.size(), 1u);
  EXPECT_EQ(comptees[0], debut);
  EXPECT_EQ(triees[0], debut);
  EXPECT_EQ(m.comptes.comparaisons, 1u);
  EXPECT_EQ(table, commun::tableDuProgramme(500));
}

// The first row leaves out allocations, scratch and depth, which must print as 0. brouillonMax is
// in elements while both reports give bytes: 5 elements of 8 bytes read as 40.
const std::vector<Mesure> MESURES = {
    {'i', 5, {.comparaisons = 9, .ecritures = 10}, 0.25},
    {'f',
     5,
     {.comparaisons = 8,
      .ecritures = 24,
      .allocations = 8,
      .brouillonMax = 5,
      .profondeur = 4},
     1.5},
};

TEST(Rapport, InCsvHasOneHeaderAndOneLineAMeasure) {
  EXPECT_EQ(enCsv(MESURES),
            "algorithm,size,comparisons,writes,exchanges,allocations,"
            "peak_scratch_bytes,depth,seconds\n"
            "i,5,9,10,0,0,0,0,0.250000\n"
            "f,5,8,24,0,8,40,4,1.500000\n");
}

// "écritures" and "échanges" hold a letter that takes two bytes in UTF-8, so widths have to be
// counted in characters for the figures to line up. Seconds have three decimals here, against six
// in the CSV.
TEST(Rapport, AsATableAlignsFiguresRightUnderFrenchHeadings) {
  EXPECT_EQ(enTableau(MESURES),
            "algorithme  taille  comparaisons  écritures  échanges  "
            "allocations  brouillon max (octets)  profondeur  secondes\n"
            "i                5             9         10         0  "
            "          0                       0           0     0.250\n"
            "f                5             8         24         0  "
            "          8                      40           4     1.500\n");
}

}  // namespace
