// tri-stats' command line, read into its options, as tables of cases: the
// sizes, letters, shapes and forms accepted, and the refusals with what was
// wrong (the nearest name suggested for a misspelt option or shape, accents
// or not; the letter at fault named; what was given quoted short and
// escaped; an option given twice whose value the second would replace,
// refused), the trace's forms up to their limits, the page with no table,
// --verifier's codes, the cache levels, a file's table as the one input,
// and the usage within 80 columns.

#include "stats/commande/options_stats.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "commun.hpp"
#include "stats/commande/aide.hpp"
#include "stats/mesure/trace/limites_trace.hpp"

namespace {

// Returns the options read or the refusal's message, so a test looks at which alternative it holds
// before reading the other. The array is a local that dies on return: the result must not refer to
// it. The strings it points to belong to the caller, who keeps them alive until the call ends.
std::variant<OptionsStats, std::string> lire(
    const std::vector<const char*>& args) {
  // A program name stands at index 0, as in main's argv, so that the first argument of a case is
  // read as an argument. Unlike main's array, this one has no null pointer after the last entry:
  // the reading has to stop at the count it is given. A case ending in an option that awaits a
  // value, such as {"-a"}, relies on that.
  std::vector<const char*> argv{"tri-stats"};
  argv.insert(argv.end(), args.begin(), args.end());
  return lireOptionsStats(static_cast<int>(argv.size()), argv.data());
}

// A command line and the options expected from it. The defaults are what the reading gives for an
// option left out, so a case writes down just what its arguments change, while the test still
// compares the rest: an option that disturbed another field would fail. Designated initialisers
// must follow the order of declaration, so a field added or moved here constrains how the cases
// are written.
struct CasOptions {
  // Becomes the end of the test's name through the lambda at the end of the instantiation.
  // GoogleTest wants these names distinct and made of ASCII letters, digits or underscores,
  // without blanks or hyphens.
  const char* nom;
  std::vector<const char*> args;
  bool csv = false;
  // Without -a, the letters are i, f and r; s and t have to be asked for, as in the case
  // library_sorts.
  std::string algorithmes = "ifr";
  std::vector<int64_t> tailles = {};
  std::vector<std::string> formes = {"aleatoire"};
  bool theorie = false;
  bool desordre = false;
  bool stabilite = false;
  // Zero stands for no --tables on the command line. It cannot be mistaken for a value given,
  // since the reading refuses "--tables 0".
  uint64_t tables = 0;
};

// GoogleTest finds this function by argument-dependent lookup, which is why it sits in the
// namespace of CasOptions. Without it a failing case would be shown as a dump of the structure's
// bytes.
void PrintTo(const CasOptions& c, std::ostream* os) { *os << c.nom; }

class ReadsOptions : public testing::TestWithParam<CasOptions> {};

TEST_P(ReadsOptions, IntoSizesLettersAndForm) {
  const CasOptions& c = GetParam();
  const auto lu = lire(c.args);
  // ASSERT and not EXPECT: it leaves the test on a refusal, whereas the std::get below would throw
  // std::bad_variant_access. The streamed message is evaluated on failure alone, when the string
  // is the alternative held.
  ASSERT_TRUE(std::holds_alternative<OptionsStats>(lu))
      << std::get<std::string>(lu);
  const auto& o = std::get<OptionsStats>(lu);
  EXPECT_EQ(o.csv, c.csv);
  EXPECT_EQ(o.algorithmes, c.algorithmes);
  EXPECT_EQ(o.tailles, c.tailles);
  // Shapes are compared by name and in order. The name keeps a shape's parameter, so
  // "valeurs:1000" is told from "valeurs:7", while values given with --table show up under the
  // single name "table" and their count is checked through the sizes.
  std::vector<std::string> formes;
  for (const Forme& f : o.formes) formes.push_back(f.nom);
  EXPECT_EQ(formes, c.formes);
  EXPECT_EQ(o.theorie, c.theorie);
  EXPECT_EQ(o.desordre, c.desordre);
  EXPECT_EQ(o.stabilite, c.stabilite);
  EXPECT_EQ(o.tables, c.tables);
}

// The bounds are taken at both ends: 1 and 100000 for --tables, 0 and 100 for queue, and
// 2147483647, the largest 32-bit signed integer, for a size. A given table sets the size by its
// number of values: "5 1 4 2 3" gives 5, and "-5,1" gives 2, the comma separating values as the
// blank does. Repeated letters keep the order of the command line: s, then t, then i makes "sti".
INSTANTIATE_TEST_SUITE_P(
    LireOptionsStats, ReadsOptions,
    testing::Values(
        CasOptions{.nom = "one_size", .args = {"1000"}, .tailles = {1000}},
        CasOptions{.nom = "csv_and_sizes",
                   .args = {"--csv", "10", "2147483647"},
                   .csv = true,
                   .tailles = {10, 2147483647}},
        CasOptions{.nom = "tables",
                   .args = {"--tables", "2000", "64"},
                   .tailles = {64},
                   .tables = 2000},
        CasOptions{.nom = "tables_joined_at_the_lower_bound",
                   .args = {"--tables=1", "--theorie", "5"},
                   .tailles = {5},
                   .theorie = true,
                   .tables = 1},
        CasOptions{.nom = "tables_joined_at_the_upper_bound",
                   .args = {"--theorie", "--tables=100000", "5"},
                   .tailles = {5},
                   .theorie = true,
                   .tables = 100000},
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
        CasOptions{.nom = "library_sorts",
                   .args = {"-a", "ifrst", "10"},
                   .algorithmes = "ifrst",
                   .tailles = {10}},
        CasOptions{.nom = "shapes_apart",
                   .args = {"-e", "croissante,valeurs:1000", "10"},
                   .tailles = {10},
                   .formes = {"croissante", "valeurs:1000"}},
        CasOptions{
            .nom = "benchmark_shapes",
            .args = {"-e", "orgue,dents:3,queue:0,queue:100,decalee", "10"},
            .tailles = {10},
            .formes = {"orgue", "dents:3", "queue:0", "queue:100", "decalee"}},
        CasOptions{.nom = "disorder",
                   .args = {"--desordre", "--tables", "3", "10"},
                   .tailles = {10},
                   .desordre = true,
                   .tables = 3},
        CasOptions{.nom = "shapes_long",
                   .args = {"--entrees=constante", "--theorie", "10"},
                   .tailles = {10},
                   .formes = {"constante"},
                   .theorie = true},
        CasOptions{.nom = "shapes_long_apart",
                   .args = {"--entrees", "decroissante,presque-triee", "10"},
                   .tailles = {10},
                   .formes = {"decroissante", "presque-triee"}},
        CasOptions{.nom = "stability",
                   .args = {"--stabilite", "-a", "ifrst", "10"},
                   .algorithmes = "ifrst",
                   .tailles = {10},
                   .stabilite = true},
        CasOptions{.nom = "given_table",
                   .args = {"--table", "5 1 4 2 3", "-a", "f"},
                   .algorithmes = "f",
                   .tailles = {5},
                   .formes = {"table"}},
        CasOptions{.nom = "given_table_joined",
                   .args = {"--table=-5,1"},
                   .tailles = {2},
                   .formes = {"table"}},
        // Repeated, -a and -e add to the list, as grep's -e does.
        CasOptions{.nom = "letters_repeated_add_up",
                   .args = {"-a", "s", "-at", "--algorithmes=i", "7"},
                   .algorithmes = "sti",
                   .tailles = {7}},
        CasOptions{
            .nom = "shapes_repeated_add_up",
            .args = {"-e", "croissante", "10", "-e", "constante,valeurs:7"},
            .tailles = {10},
            .formes = {"croissante", "constante", "valeurs:7"}},
        // Accented spellings name the same shapes.
        CasOptions{.nom = "shapes_with_accents",
                   .args = {"-e", "aléatoire,décroissante,presque-triée", "10"},
                   .tailles = {10},
                   .formes = {"aleatoire", "decroissante", "presque-triee"}},
        CasOptions{.nom = "sizes_after_double_dash",
                   .args = {"--", "3", "4"},
                   .tailles = {3, 4}}),
    [](const auto& p) { return std::string(p.param.nom); });

// Ends the refusals about -e, after the words that say what was wrong. The parameter shapes have
// refusals of their own: "dents:" lacks its number, "dents:0" has one out of range, and "dent:4"
// is an unknown name for which "dents:4" is suggested, number kept. Being a std::string, it can be
// added to a plain literal, which two literals cannot do between themselves.
const std::string ACCEPTEES =
    " ; formes acceptées : aleatoire, croissante, decroissante, "
    "presque-triee, permutation, constante, valeurs:K (K de 1 à "
    "2147483647), orgue, dents:K (K de 1 à 2147483647), queue:P (P de 0 à "
    "100), decalee";

// Ends the refusal of a --cache value that does not have this form: one part or four, an empty
// part, a sign, or a small k, since the units are capitals. A value of the right form whose
// numbers do not suit, such as "32K,48", is refused in other words that name the rule broken.
constexpr const char FORME_CACHE[] =
    "--cache prend TAILLE,LIGNE[,VOIES] en octets (K : 1024, M : 1024 K), "
    "32K,64,8 par exemple";

// Ends the refusal of a size that is not made of decimal digits. "0" and "2147483648" are digits
// throughout but out of range, and get the sentence that gives the bounds instead.
constexpr const char CHIFFRES[] =
    "le nombre d'éléments s'écrit en chiffres décimaux seulement, sans signe "
    "ni blanc";

// A trace's letters and form: one letter in each form, up to three on a
// page, in the order given.
TEST(LireOptionsStats, ReadsATracesLettersAndForm) {
  const struct {
    std::vector<const char*> args;
    std::string trace;
    // Checked apart from the form, because the two do not always move together: --csv with
    // --detail leaves this true while the form becomes FormeTrace::detail and not FormeTrace::csv.
    bool csv;
    FormeTrace forme;
  } cas[] = {
      {{"--trace", "f", "5"}, "f", false, FormeTrace::texte},
      {{"--trace=r", "--svg", "5"}, "r", false, FormeTrace::svg},
      {{"--csv", "--trace", "i", "5"}, "i", true, FormeTrace::csv},
      {{"--trace", "ifr", "--html", "5"}, "ifr", false, FormeTrace::html},
      {{"--html", "--trace=rf", "1000"}, "rf", false, FormeTrace::html},
      {{"--trace", "i", "--html", "1"}, "i", false, FormeTrace::html},
      // A sort's name stands for its letter, as tri reads it.
      {{"--trace", "rapide", "5"}, "r", false, FormeTrace::texte},
      {{"--trace=insertion", "5"}, "i", false, FormeTrace::texte},
      {{"--trace", "fusion", "--svg", "5"}, "f", false, FormeTrace::svg},
      // The fine steps, up to their limit.
      {{"--trace", "r", "--csv", "--detail", "200"},
       "r",
       true,
       FormeTrace::detail},
      {{"--detail", "--csv", "--trace=i", "1"}, "i", true, FormeTrace::detail},
  };
  for (const auto& c : cas) {
    const auto lu = lire(c.args);
    ASSERT_TRUE(std::holds_alternative<OptionsStats>(lu))
        << std::get<std::string>(lu);
    const auto& o = std::get<OptionsStats>(lu);
    // The letters are compared as the reading stores them: a name such as "rapide" has become "r"
    // by then, and several letters keep the order given, "rf" staying "rf".
    EXPECT_EQ(o.trace, c.trace);
    EXPECT_EQ(o.csv, c.csv) << c.trace;
    EXPECT_EQ(o.formeTrace, c.forme) << c.trace;
  }
}

// The options that ask for `f`: its own, after the one it refines.
std::vector<const char*> optionsDeLaForme(const FormeDeTrace& f) {
  std::vector<const char*> args;
  // A form that refines another has a different form in `precise`; one that stands alone has its
  // own. For the fine steps this puts --csv before --detail, without which --detail is refused.
  // The pointers are kept after this function returns and read as C strings, so an option's text
  // must end in a null character and outlast the vector.
  if (f.precise != f.forme) {
    args.push_back(formeDeTrace(f.precise).option.data());
  }
  // A form without an option of its own is what --trace gives by itself, so there is nothing to
  // add.
  if (!f.option.empty()) args.push_back(f.option.data());
  return args;
}

// Each form of the trace is the one its options ask for, up to its limit
// and refused one element beyond with its words; with --stabilite where it
// goes with it, with three sorts where it shows several, and without a
// size where it has a table of its own.
TEST(LireOptionsStats, ReadsEachTraceFormUpToItsLimit) {
  // The expectations come from the table's own rows, so a form added there is tested here without
  // a new case, provided its row describes what the reading does.
  for (const FormeDeTrace& f : formesDeTrace()) {
    // Both numbers need a name: their c_str() goes into vectors that are read further down, and a
    // temporary string would be gone by then.
    const std::string limite = std::to_string(f.limite);
    const std::string plus = std::to_string(f.limite + 1);
    std::vector<const char*> args = optionsDeLaForme(f);
    args.push_back("--trace");
    // The letters go in last, with no size after them. The end of the loop relies on this when it
    // replaces the last argument.
    args.push_back(f.plusieurs ? "ifr" : "r");
    // Copies are made before a size is added, so that `args` itself remains the command line
    // without a size, read further down. The size 5 in `rangs` is small, which leaves --stabilite
    // as the thing being tested and not the limit.
    std::vector<const char*> auPlus = args, auDela = args, rangs = args;
    auPlus.push_back(limite.c_str());
    auDela.push_back(plus.c_str());
    rangs.push_back("--stabilite");
    rangs.push_back("5");
    const auto lu = lire(auPlus);
    ASSERT_TRUE(std::holds_alternative<OptionsStats>(lu))
        << f.option << ": " << std::get<std::string>(lu);
    EXPECT_EQ(std::get<OptionsStats>(lu).formeTrace, f.forme) << f.option;
    // The refusal is made of the limit, the row's words and the size given. For the fine steps:
    // "--trace montre au plus 200 éléments en détail, pas 201". `enMots` carries its own leading
    // blank and is empty for a form that has no words, as with the 1000 elements of a page. Had
    // the line been accepted, std::get would throw and the test would fail that way.
    EXPECT_EQ(std::get<std::string>(lire(auDela)),
              "--trace montre au plus " + limite + " éléments" +
                  std::string(f.enMots) + ", pas " + plus)
        << f.option;
    const auto avecRangs = lire(rangs);
    // An empty `sansRangs` means that the form goes with --stabilite. Otherwise it holds the end
    // of the refusal, the forms to take instead: "--svg ou --html" for --gif.
    if (f.sansRangs.empty()) {
      EXPECT_TRUE(std::holds_alternative<OptionsStats>(avecRangs))
          << f.option << ": " << std::get<std::string>(avecRangs);
    } else {
      EXPECT_EQ(std::get<std::string>(avecRangs),
                std::string(f.option) +
                    " ne montre pas les rangs de --stabilite : prenez " +
                    std::string(f.sansRangs));
    }
    // Without a size, its own table or none.
    const auto sansTaille = lire(args);
    // Above zero, this is the size taken when the command line gives none, and `pageSansTable`
    // then tells that the size was filled in and not asked for. At zero a size is required, and
    // leaving it out is refused as it is for the report.
    if (f.tableParDefaut > 0) {
      ASSERT_TRUE(std::holds_alternative<OptionsStats>(sansTaille));
      const auto& o = std::get<OptionsStats>(sansTaille);
      EXPECT_EQ(o.tailles, std::vector<int64_t>{f.tableParDefaut});
      EXPECT_TRUE(o.pageSansTable);
    } else {
      EXPECT_EQ(std::get<std::string>(sansTaille), "aucune taille donnée")
          << f.option;
    }
    // The last argument is still the letters, so "if" takes their place before a size is added.
    // This has to come after the reading without a size above, which needs `args` unchanged.
    if (!f.plusieurs) {
      args.back() = "if";
      args.push_back("5");
      EXPECT_EQ(std::get<std::string>(lire(args)),
                "--trace if : plusieurs tris ne se montrent qu'avec --html")
          << f.option;
    }
  }
}

// Two forms that stand alone are one too many, named in the table's order
// whichever comes first; a form that refines another is refused without
// it, and so is every form's option without --trace but --csv's, which
// also asks for the report, and the page's, which shows every sort.
TEST(LireOptionsStats, RefusesTwoTraceFormsAndAFormWithoutTrace) {
  for (const FormeDeTrace& f : formesDeTrace()) {
    // Without an option there is nothing that could be given without --trace, or beside another
    // form.
    if (f.option.empty()) continue;
    // What a form that needs --trace answers without it. It also begins the refusal of a refining
    // form below, which goes on with the option missing: "--detail ne va qu'avec --trace et
    // --csv".
    const std::string seule = std::string(f.option) + " ne va qu'avec --trace";
    const auto sansTrace = lire({f.option.data(), "5"});
    // This comes before the test on `plusieurs`, as the three outcomes are exclusive: the report,
    // whose trace is empty; the page, whose trace is filled in with the three letters; or a
    // refusal.
    if (f.rapportAussi) {
      // The report in that form.
      ASSERT_TRUE(std::holds_alternative<OptionsStats>(sansTrace)) << seule;
      EXPECT_EQ(std::get<OptionsStats>(sansTrace).trace, "");
    } else if (f.plusieurs) {
      // Every sort whose steps can be seen.
      ASSERT_TRUE(std::holds_alternative<OptionsStats>(sansTrace)) << seule;
      EXPECT_EQ(std::get<OptionsStats>(sansTrace).trace, "ifr");
    } else {
      EXPECT_EQ(std::get<std::string>(sansTrace), seule);
    }
    // Here --trace is given but not the option refined, so the refusal names both. Such a form
    // does not stand alone, so it takes no part in the pairs below.
    if (f.precise != f.forme) {
      EXPECT_EQ(
          std::get<std::string>(lire({"--trace", "i", f.option.data(), "5"})),
          seule + " et " + std::string(formeDeTrace(f.precise).option));
      continue;
    }
    for (const FormeDeTrace& g : formesDeTrace()) {
      // Keeps the forms that stand alone and come after `f` in the enumeration, so a pair is met
      // once and a form is not paired with itself. The refusal is expected to name the lower
      // enumerator first: --svg before --html, for example. Changing the order of FormeTrace
      // therefore changes the messages expected here.
      if (g.option.empty() || g.precise != g.forme || g.forme <= f.forme) {
        continue;
      }
      const std::string refus = std::string(f.option) + " et " +
                                std::string(g.option) +
                                " s'excluent : une forme de trace";
      // The same pair is read in both orders, the second time with --trace between the two
      // options, and must give the same sentence: the refusal depends on which forms were asked
      // for and not on which came first.
      EXPECT_EQ(std::get<std::string>(lire(
                    {"--trace", "i", f.option.data(), g.option.data(), "5"})),
                refus);
      EXPECT_EQ(std::get<std::string>(lire(
                    {g.option.data(), "--trace", "i", f.option.data(), "5"})),
                refus);
    }
  }
}

// A page without --trace shows the three sorts; without a size nor a
// table, it is tri's table of TRACE_PAGE_TAILLE elements, its form open;
// a size, or a table, is the page of that table. What a page refuses it
// still refuses with its sorts and size filled in.
TEST(LireOptionsStats, ReadsAPageWithNoTable) {
  const struct {
    std::vector<const char*> args;
    std::string trace;
    std::vector<int64_t> tailles;
    // True when the size was filled in by the reading. "--html --table" with three values gives
    // the size 3 and false, since the table came from the command line; -e alone leaves it true,
    // as a shape gives no size.
    bool sansTable;
  } cas[] = {
      {{"--html"}, "ifr", {TRACE_PAGE_TAILLE}, true},
      {{"--html", "--trace", "rf"}, "rf", {TRACE_PAGE_TAILLE}, true},
      {{"--html", "-e", "orgue"}, "ifr", {TRACE_PAGE_TAILLE}, true},
      {{"--stabilite", "--html"}, "ifr", {TRACE_PAGE_TAILLE}, true},
      {{"--html", "7"}, "ifr", {7}, false},
      {{"--html", "--table", "5 1 4"}, "ifr", {3}, false},
      {{"--html", "--trace=i", "--", "1000"}, "i", {1000}, false},
  };
  for (const auto& c : cas) {
    const auto lu = lire(c.args);
    ASSERT_TRUE(std::holds_alternative<OptionsStats>(lu))
        << std::get<std::string>(lu);
    const auto& o = std::get<OptionsStats>(lu);
    EXPECT_EQ(o.trace, c.trace) << c.args[0];
    EXPECT_EQ(o.tailles, c.tailles) << c.trace;
    EXPECT_EQ(o.pageSansTable, c.sansTable) << c.trace;
  }
  // The size filled in belongs to the page: another form with its size does not set the flag, and
  // "--trace i" without a size is still refused.
  EXPECT_FALSE(std::get<OptionsStats>(lire({"--trace", "i", "--csv", "5"}))
                   .pageSansTable);
  EXPECT_EQ(std::get<std::string>(lire({"--trace", "i"})),
            "aucune taille donnée");
  // No size is given here either, yet the two forms are what is reported. In the next line the
  // size 5 and not the page is what clashes with --fichier, and 1001 meets the same limit as it
  // would with --trace written out.
  EXPECT_EQ(std::get<std::string>(lire({"--html", "--svg"})),
            "--svg et --html s'excluent : une forme de trace");
  EXPECT_EQ(std::get<std::string>(lire({"--html", "--fichier", "t", "5"})),
            "--fichier donne l'entrée : sans taille ni -e");
  EXPECT_EQ(std::get<std::string>(lire({"--html", "1001"})),
            "--trace montre au plus 1000 éléments, pas 1001");
}

// --verifier makes every other argument a code, wherever it stands, as
// the reading reads it: not an option's value, not after "--".
TEST(LireOptionsStats, ReadsCodesInsteadOfSizesWithVerifier) {
  using Codes = std::vector<std::string>;
  // A lone "-" counts as a code, which stands for the standard input. After "--", even "--csv" is
  // a code, and so `csv` stays false. In the last case the first --verifier is the path that -o
  // takes, and the second is the option.
  const struct {
    std::vector<const char*> args;
    Codes codes;
    bool csv;
  } cas[] = {
      {{"--verifier", "083NQK8NKP5"}, {"083NQK8NKP5"}, false},
      {{"0A", "--verifier", "12", "-"}, {"0A", "12", "-"}, false},
      {{"--csv", "-", "--verifier"}, {"-"}, true},
      {{"--verifier", "--", "-x", "--csv"}, {"-x", "--csv"}, false},
      {{"-o", "--verifier", "--verifier", "7"}, {"7"}, false},
  };
  for (const auto& c : cas) {
    const auto lu = lire(c.args);
    ASSERT_TRUE(std::holds_alternative<OptionsStats>(lu))
        << std::get<std::string>(lu);
    const auto& o = std::get<OptionsStats>(lu);
    EXPECT_TRUE(o.verifier);
    EXPECT_EQ(o.codes, c.codes);
    EXPECT_EQ(o.csv, c.csv);
    // "12" and "7" would do as sizes: they must have gone to the codes and not to both lists.
    EXPECT_TRUE(o.tailles.empty());
  }
  // Without it, sizes as before: a --verifier that is -o's value or
  // stands after "--" asks for nothing.
  EXPECT_EQ(std::get<std::string>(lire({"-o", "--verifier", "0A"})),
            std::string("taille invalide '0A' : ") + CHIFFRES);
  EXPECT_EQ(std::get<std::string>(lire({"12", "--", "--verifier"})),
            std::string("taille invalide '--verifier' : ") + CHIFFRES);
}

TEST(LireOptionsStats, RefusesVerifierBesideWhatItDoesNotTake) {
  // Follows the name of the option that does not go with --verifier. That name is the one in the
  // refusal even when several could be blamed: with "--trace i --html" it is --trace.
  const std::string seulement = " : avec --csv ou -o seulement";
  // Three things are refused: no code at all, the standard input asked for twice, and an option
  // other than --csv or -o. "--verifier --fichier -" falls under the last, its "-" being the path
  // of --fichier and not a code. An unknown option is reported ahead of these.
  const std::pair<std::vector<const char*>, std::string> cas[] = {
      {{"--verifier"},
       "--verifier attend des codes, ou - pour les lire sur l'entrée "
       "standard"},
      {{"--verifier", "--csv"},
       "--verifier attend des codes, ou - pour les lire sur l'entrée "
       "standard"},
      {{"--verifier", "-", "A", "-"},
       "--verifier lit l'entrée standard une seule fois : donnez - une fois"},
      {{"--verifier", "--theorie", "A"},
       "--verifier note des codes, sans --theorie" + seulement},
      {{"--verifier", "--cache", "32K,64", "A"},
       "--verifier note des codes, sans --cache" + seulement},
      {{"-a", "i", "--verifier", "A"},
       "--verifier note des codes, sans -a" + seulement},
      {{"--verifier", "-e", "orgue", "A"},
       "--verifier note des codes, sans -e" + seulement},
      {{"--verifier", "--tables", "3", "A"},
       "--verifier note des codes, sans --tables" + seulement},
      {{"--verifier", "--trace", "i", "--html", "A"},
       "--verifier note des codes, sans --trace" + seulement},
      {{"--verifier", "--stabilite", "A"},
       "--verifier note des codes, sans --stabilite" + seulement},
      {{"--verifier", "--table", "3 1 2", "A"},
       "--verifier note des codes, sans --table" + seulement},
      {{"--verifier", "--fichier", "-"},
       "--verifier note des codes, sans --fichier" + seulement},
      // What the reading refuses, it refuses first.
      {{"--verifier", "--bogus", "A"}, "option inconnue '--bogus'"},
  };
  for (const auto& [args, message] : cas) {
    const auto lu = lire(args);
    // The expected message is streamed to tell which row failed, as the rows have no name.
    ASSERT_TRUE(std::holds_alternative<std::string>(lu)) << message;
    EXPECT_EQ(std::get<std::string>(lu), message);
  }
}

// --gif takes one sort up to 200 elements, without --stabilite.
TEST(LireOptionsStats, ReadsTheGifForm) {
  // 200 is the last size accepted, and the name "rapide" is stored as its letter. The next size
  // up, 201, is refused below with the words of this form.
  const auto lu = lire({"--trace", "rapide", "--gif", "200"});
  ASSERT_TRUE(std::holds_alternative<OptionsStats>(lu))
      << std::get<std::string>(lu);
  const auto& o = std::get<OptionsStats>(lu);
  EXPECT_EQ(o.trace, "r");
  EXPECT_EQ(o.formeTrace, FormeTrace::gif);
  EXPECT_FALSE(o.csv);
  EXPECT_EQ(std::get<std::string>(lire({"--trace", "r", "--gif", "201"})),
            "--trace montre au plus 200 éléments en GIF, pas 201");
  EXPECT_EQ(std::get<std::string>(
                lire({"--trace", "r", "--gif", "--stabilite", "20"})),
            "--gif ne montre pas les rangs de --stabilite : prenez --svg ou "
            "--html");
  // Nor the fine CSV, in either order.
  for (const auto& argv :
       {std::vector<const char*>{"--csv", "--trace", "r", "--detail",
                                 "--stabilite", "20"},
        {"--stabilite", "--trace", "i", "--csv", "--detail", "--table",
         "2 1 2"}}) {
    // The two lines differ in the order of the options and in the input, a size or a table with a
    // repeated value, and must give the same refusal: it is the form that cannot show the ranks,
    // whatever is sorted.
    const auto refus = lire(argv);
    ASSERT_TRUE(std::holds_alternative<std::string>(refus));
    EXPECT_EQ(std::get<std::string>(refus),
              "--detail ne montre pas les rangs de --stabilite : prenez "
              "--html ou --csv sans --detail");
  }
}

// Ends the refusals about letters. These judge the whole list once repeated -a are joined: "i"
// then "fi" is refused as 'ifi', with i repeated. A word in small letters is suggested where it
// would be accepted: 'Fi' gets 'fi', but 'iIf' gets none, since 'iif' would repeat i.
constexpr char LETTRES[] =
    " : choisissez parmi i, f, r, s et t, chacune au plus une fois";

// The refusal of a --tables value, given as the message shows it: the byte 0xff is passed here
// already escaped, as "\\377". 18446744073709551617 is 2^64 + 1, which would come out as 1, an
// accepted number, if the reading let it wrap in 64 bits.
std::string TABLES_INVALIDE(const std::string& valeur) {
  return "nombre de tables invalide '" + valeur +
         "' : --tables prend un nombre de 1 à 100000, en chiffres décimaux";
}

// The usage follows every refusal: each of its lines fits a terminal of 80
// columns.
// Each --cache is a level below those before it: its size and line in
// bytes, K for 1024 and M for 1024 K, and its ways (none: fully
// associative).
TEST(LireOptionsStats, ReadsTheCacheLevels) {
  const struct {
    std::vector<const char*> args;
    // Size and line are in bytes once the units are applied: 32K is 32 × 1024 = 32768, and 4M is 4
    // × 1024 × 1024 = 4194304. Zero ways stands for the third part left out; typed as "32K,64,0"
    // it is refused. 48K,64,12 shows that the size need not be a power of two: 49152 is 64 times
    // the 64 × 12 = 768 bytes of line times ways.
    std::vector<NiveauCache> niveaux;
  } cas[] = {
      {{"10"}, {}},
      {{"--cache", "32K,64,8", "10"}, {{32768, 64, 8}}},
      {{"--cache=32768,64", "10"}, {{32768, 64, 0}}},
      {{"--cache", "32K,64,8", "--cache=1M,64,16", "10"},
       {{32768, 64, 8}, {1048576, 64, 16}}},
      {{"--cache", "8,8", "--cache", "16,16,1", "--cache", "1K,64", "--cache",
        "4M,1K,4", "10"},
       {{8, 8, 0}, {16, 16, 1}, {1024, 64, 0}, {4194304, 1024, 4}}},
      {{"--cache", "48K,64,12", "10"}, {{49152, 64, 12}}},
  };
  for (const auto& c : cas) {
    const auto lu = lire(c.args);
    ASSERT_TRUE(std::holds_alternative<OptionsStats>(lu))
        << std::get<std::string>(lu);
    const auto& niveaux = std::get<OptionsStats>(lu).cache;
    // Stops the test when the counts differ, because the loop indexes both vectors up to the
    // length of the one read.
    ASSERT_EQ(niveaux.size(), c.niveaux.size()) << c.args[0];
    for (std::size_t k = 0; k < niveaux.size(); ++k) {
      EXPECT_EQ(niveaux[k].taille, c.niveaux[k].taille);
      EXPECT_EQ(niveaux[k].ligne, c.niveaux[k].ligne);
      EXPECT_EQ(niveaux[k].voies, c.niveaux[k].voies);
    }
  }
}

TEST(UsageStats, FitsEightyColumns) {
  std::istringstream lignes(usageStats());
  for (std::string ligne; std::getline(lignes, ligne);) {
    // The width is asked of commun::largeur because size() would count bytes, and an accented
    // letter such as é takes two of them in UTF-8 for one column. The line itself is streamed so
    // that a failure shows which one to shorten.
    EXPECT_LE(commun::largeur(ligne), 80u) << ligne;
  }
}

// Whole sentences are compared, so changing a word of a refusal means changing it here too. An
// option with nothing after it and one with an empty value are told apart: "-o" at the end gives
// "l'option -o attend un chemin", while "--sortie=" gives "-o attend un chemin".
TEST(LireOptionsStats, RefusesWhatItCannotReadAndSaysWhy) {
  // Long values are cut to 32 characters: text keeps its first 32, a path its first 16 and its
  // last 16 around the ellipsis, so that two paths from the same directory still differ. For
  // caches, "32K,64,3" fails as 32768 is no multiple of 64 × 3 = 192. "64M,32" makes 2097152
  // lines, over the 1048576 allowed. "64M,64" makes exactly 1048576, but the 524288 of "32M,64"
  // before it count too, and the level that passes the total is the one named.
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
      {{"-a", "x", "10"}, "lettre invalide 'x'" + std::string(LETTRES)},
      {{"-aii", "10"}, "lettre répétée 'i' dans 'ii'" + std::string(LETTRES)},
      // The letter at fault, named; the word in small letters suggested
      // where it would do.
      {{"-a", "ifz", "10"},
       "lettre invalide 'z' dans 'ifz'" + std::string(LETTRES)},
      {{"-a", "IFR", "10"},
       "lettre invalide 'I' dans 'IFR', peut-être 'ifr'" +
           std::string(LETTRES)},
      {{"-a", "Fi", "10"},
       "lettre invalide 'F' dans 'Fi', peut-être 'fi'" + std::string(LETTRES)},
      {{"-a", "i", "-a", "If", "10"},
       "lettre invalide 'I' dans 'iIf'" + std::string(LETTRES)},
      {{"-a=", "10"}, "lettres invalides ''" + std::string(LETTRES)},
      {{"-a", "\033[2J", "10"},
       "lettre invalide '\\033' dans '\\033[2J'" + std::string(LETTRES)},
      {{"-e"}, "l'option -e attend des formes"},
      {{"--entrees"}, "l'option --entrees attend des formes"},
      {{"-e", "pareille", "10"}, "forme inconnue 'pareille'" + ACCEPTEES},
      {{"-e", "Croissante", "10"},
       "forme inconnue 'Croissante', peut-être 'croissante'" + ACCEPTEES},
      // The nearest name, where one is near.
      {{"-e", "croissant", "10"},
       "forme inconnue 'croissant', peut-être 'croissante'" + ACCEPTEES},
      {{"-e", "constante,presque-trie", "10"},
       "forme inconnue 'presque-trie', peut-être 'presque-triee'" + ACCEPTEES},
      {{"-e", "valeur:10", "10"},
       "forme inconnue 'valeur:10', peut-être 'valeurs:10'" + ACCEPTEES},
      {{"--theory", "10"}, "option inconnue '--theory', peut-être '--theorie'"},
      {{"--algoritmes=if", "10"},
       "option inconnue '--algoritmes=if', peut-être '--algorithmes'"},
      {{"--stabilit", "10"},
       "option inconnue '--stabilit', peut-être '--stabilite'"},
      // An exchange of neighbours is one edit; of two names as near, the
      // first of the table's.
      {{"--cvs", "10"}, "option inconnue '--cvs', peut-être '--csv'"},
      {{"--tablez", "3"}, "option inconnue '--tablez', peut-être '--tables'"},
      {{"-x", "10"}, "option inconnue '-x'"},
      {{"-a", "i", "-a", "fi", "10"},
       "lettre répétée 'i' dans 'ifi'" + std::string(LETTRES)},
      // What a terminal would act on is shown escaped, a long word cut.
      {{"--\033[31m", "10"}, "option inconnue '--\\033[31m'"},
      {{"-e", "\033]0;x\a", "10"},
       "forme inconnue '\\033]0;x\\007'" + ACCEPTEES},
      {{"12\0334"}, std::string("taille invalide '12\\0334' : ") + CHIFFRES},
      {{"--tables", "\xff", "10"}, TABLES_INVALIDE("\\377")},
      {{"-e", "valeurs:\x9b", "10"},
       "nombre de valeurs invalide 'valeurs:\\233' : K va de 1 à "
       "2147483647" +
           ACCEPTEES},
      {{"123456789012345678901234567890123456789"},
       "taille invalide '12345678901234567890123456789012…' : le nombre "
       "d'éléments doit être compris entre 1 et 2147483647"},
      // A value that a second would silently replace: refused.
      {{"--table", "3 1 2", "--table", "9 8"},
       "l'option --table est donnée deux fois ('3 1 2' puis '9 8') : donnez "
       "une seule table"},
      {{"--fichier", "a", "--fichier=b"},
       "l'option --fichier est donnée deux fois ('a' puis 'b') : donnez un "
       "seul fichier"},
      {{"--tables", "3", "--tables=5", "10"},
       "l'option --tables est donnée deux fois ('3' puis '5') : donnez son "
       "nombre une seule fois"},
      {{"-o", "a.csv", "--sortie", "b.csv", "10"},
       "l'option -o est donnée deux fois ('a.csv' puis 'b.csv') : donnez un "
       "seul fichier"},
      // Paths by their start and their end, text by its start.
      {{"-o", "/donnees/mesures/2024/fusion/aleatoire.csv", "-o",
        "/donnees/mesures/2024/fusion/permutation.csv", "10"},
       "l'option -o est donnée deux fois ('/donnees/mesures…on/aleatoire.csv' "
       "puis '/donnees/mesures…/permutation.csv') : donnez un seul fichier"},
      {{"--fichier", "/donnees/tables/2024/janvier/t1.txt", "--fichier",
        "/donnees/tables/2024/janvier/t2.txt"},
       "l'option --fichier est donnée deux fois ('/donnees/tables/…4/janvier/"
       "t1.txt' puis '/donnees/tables/…4/janvier/t2.txt') : donnez un seul "
       "fichier"},
      {{"--table", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", "--table", "1"},
       "l'option --table est donnée deux fois ('1 2 3 4 5 6 7 8 9 10 11 12 13 "
       "14…' puis '1') : donnez une seule table"},
      {{"-o"}, "l'option -o attend un chemin"},
      {{"--sortie=", "10"}, "-o attend un chemin"},
      {{"--trace", "r", "--trace=f", "5"},
       "l'option --trace est donnée deux fois ('r' puis 'f') : donnez ses "
       "lettres une seule fois"},
      {{"-e", "valeurs:", "10"},
       "la forme 'valeurs:' attend un nombre de valeurs" + ACCEPTEES},
      {{"-e", "valeurs:0", "10"},
       "nombre de valeurs invalide 'valeurs:0' : K va de 1 à 2147483647" +
           ACCEPTEES},
      {{"-e", "valeurs:2147483648", "10"},
       "nombre de valeurs invalide 'valeurs:2147483648' : K va de 1 à "
       "2147483647" +
           ACCEPTEES},
      {{"-e", "valeurs:+5", "10"},
       "nombre de valeurs invalide 'valeurs:+5' : K va de 1 à 2147483647" +
           ACCEPTEES},
      {{"-e", "dents:", "10"},
       "la forme 'dents:' attend un nombre de dents" + ACCEPTEES},
      {{"-e", "dents:0", "10"},
       "nombre de dents invalide 'dents:0' : K va de 1 à 2147483647" +
           ACCEPTEES},
      {{"-e", "queue:", "10"},
       "la forme 'queue:' attend un pourcentage" + ACCEPTEES},
      {{"-e", "queue:101", "10"},
       "pourcentage invalide 'queue:101' : P va de 0 à 100" + ACCEPTEES},
      {{"-e", "queue:-1", "10"},
       "pourcentage invalide 'queue:-1' : P va de 0 à 100" + ACCEPTEES},
      {{"-e", "dent:4", "10"},
       "forme inconnue 'dent:4', peut-être 'dents:4'" + ACCEPTEES},
      {{"-e", "orge", "10"},
       "forme inconnue 'orge', peut-être 'orgue'" + ACCEPTEES},
      {{"-e", "croissante,,constante", "10"},
       "forme vide dans la liste 'croissante,,constante'" + ACCEPTEES},
      {{"-e", "croissante,", "10"},
       "forme vide dans la liste 'croissante,'" + ACCEPTEES},
      {{"-e", "", "10"}, "forme vide dans la liste ''" + ACCEPTEES},
      {{"--tables"}, "l'option --tables attend un nombre de tables"},
      {{"--tables", "0", "10"}, TABLES_INVALIDE("0")},
      {{"--tables", "100001", "10"}, TABLES_INVALIDE("100001")},
      {{"--tables", "+5", "10"}, TABLES_INVALIDE("+5")},
      {{"--tables", " 5", "10"}, TABLES_INVALIDE(" 5")},
      {{"--tables=", "10"}, TABLES_INVALIDE("")},
      {{"--tables=3x", "10"}, TABLES_INVALIDE("3x")},
      {{"--tables", "18446744073709551617", "10"},
       TABLES_INVALIDE("18446744073709551617")},
      {{"--trace", "i", "--tables", "2", "10"},
       "--trace montre une seule table, sans --tables"},
      {{"--table"}, "l'option --table attend des valeurs"},
      {{"--fichier"}, "l'option --fichier attend un chemin"},
      {{"--fichier="}, "--fichier attend un chemin"},
      {{"--table", ""}, "table vide : donnez au moins une valeur"},
      {{"--table", "1 2", "10"}, "--table donne l'entrée : sans taille ni -e"},
      {{"10", "--table", "1 2"}, "--table donne l'entrée : sans taille ni -e"},
      {{"--table", "1 2", "-e", "croissante"},
       "--table donne l'entrée : sans taille ni -e"},
      {{"--fichier", "t", "10"},
       "--fichier donne l'entrée : sans taille ni -e"},
      {{"--table", "1", "--fichier", "t"},
       "--table et --fichier s'excluent : une seule table"},
      {{"--tables", "3", "--table", "1 2"},
       "--table donne une seule table, sans --tables"},
      {{"--fichier", "-", "--tables", "3"},
       "--fichier donne une seule table, sans --tables"},
      {{"--cache"}, "l'option --cache attend une géométrie de cache"},
      {{"--cache", "32K", "10"},
       std::string("cache invalide '32K' : ") + FORME_CACHE},
      {{"--cache", "32K,64,8,2", "10"},
       std::string("cache invalide '32K,64,8,2' : ") + FORME_CACHE},
      {{"--cache", "32k,64", "10"},
       std::string("cache invalide '32k,64' : ") + FORME_CACHE},
      {{"--cache", "32K,,8", "10"},
       std::string("cache invalide '32K,,8' : ") + FORME_CACHE},
      {{"--cache", "-32K,64", "10"},
       std::string("cache invalide '-32K,64' : ") + FORME_CACHE},
      {{"--cache", "99999999999M,64", "10"},
       std::string("cache invalide '99999999999M,64' : ") + FORME_CACHE},
      {{"--cache", "32K,64,0", "10"},
       "cache invalide '32K,64,0' : il faut au moins une voie"},
      {{"--cache", "32K,48", "10"},
       "cache invalide '32K,48' : la ligne est une puissance de deux de 8 à "
       "65536 octets"},
      {{"--cache", "32K,64,3", "10"},
       "cache invalide '32K,64,3' : la taille est un multiple non nul de la "
       "ligne fois les voies (192 octets)"},
      {{"--cache", "32K,64", "--cache", "1M,32", "10"},
       "cache invalide '1M,32' : la ligne d'un niveau est au moins celle du "
       "niveau au-dessus (64 octets)"},
      {{"--cache", "64M,32", "10"},
       "cache invalide '64M,32' : au plus 1048576 lignes pour tous les "
       "niveaux"},
      {{"--cache", "32M,64", "--cache", "64M,64", "10"},
       "cache invalide '64M,64' : au plus 1048576 lignes pour tous les "
       "niveaux"},
      {{"--cache", "1K,64", "--cache", "2K,64", "--cache", "4K,64", "--cache",
        "8K,64", "--cache", "16K,64", "10"},
       "cache invalide '16K,64' : au plus 4 niveaux"},
  };
  // The expected message also labels the row on failure, as these cases have no name. The ASSERT
  // ends the test at the first line accepted by mistake, so the rows after it are not read in that
  // run.
  for (const auto& [args, message] : cas) {
    const auto lu = lire(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(lu)) << message;
    EXPECT_EQ(std::get<std::string>(lu), message);
  }
  // --help is accepted although no size is given, where other options alone, such as --csv, are
  // refused for it.
  const auto aide = lire({"--help"});
  ASSERT_TRUE(std::holds_alternative<OptionsStats>(aide));
  EXPECT_TRUE(std::get<OptionsStats>(aide).aide);
}

// --fichier leaves the file to the driver; the table it holds then takes
// the place of -e and the sizes, and meets the trace's limits.
TEST(PrendreTable, MakesTheFilesTableTheOneInput) {
  // With --fichier the missing size is not refused, since it will come from the table: the reading
  // keeps the path, here "-", and leaves the sizes empty.
  auto lu = lire({"--fichier", "-", "--trace", "f"});
  ASSERT_TRUE(std::holds_alternative<OptionsStats>(lu))
      << std::get<std::string>(lu);
  // A copy that can be changed: prendreTable writes the table into the options it is given.
  OptionsStats o = std::get<OptionsStats>(lu);
  EXPECT_EQ(o.fichier, "-");
  EXPECT_TRUE(o.tailles.empty());
  // Returns nothing when the table is taken, or the refusal's message. The size is then the number
  // of values, 3 here, and the shape becomes the single one named "table".
  EXPECT_EQ(prendreTable(o, {3, 1, 2}), std::nullopt);
  EXPECT_EQ(o.tailles, std::vector<int64_t>{3});
  ASSERT_EQ(o.formes.size(), 1u);
  EXPECT_EQ(o.formes[0].nom, "table");
  std::vector<int64_t> t(3);
  // The shape carries the values: filling an input of its size from it gives them back in the
  // order of the file, unsorted.
  remplirEntree(o.formes[0], t.data(), 3);
  EXPECT_EQ(t, (std::vector<int64_t>{3, 1, 2}));
  // The limits are checked again here because the size was not known when the command line was
  // read. The values do not matter, hence the zeros. The options still ask for --trace f, whose
  // limit is 1000.
  EXPECT_EQ(prendreTable(o, std::vector<int64_t>(1001, 0)),
            "--trace montre au plus 1000 éléments, pas 1001");
  // A file's table for the fine steps meets their limit.
  o.csv = true;
  // Sets by hand what --csv and --detail would have given, so that the same options now meet the
  // limit of 200. The table is accepted at that size and refused one value beyond, which shows the
  // limit depends on the form and not on the table taken earlier.
  o.formeTrace = FormeTrace::detail;
  EXPECT_EQ(prendreTable(o, std::vector<int64_t>(200, 0)), std::nullopt);
  EXPECT_EQ(prendreTable(o, std::vector<int64_t>(201, 0)),
            "--trace montre au plus 200 éléments en détail, pas 201");
}

}  // namespace
