// The exercises' face to the page's program: what its address gives read
// strictly (table of cases, refusals with the text quoted), and the
// attempt and its grading as JSON, worked out by hand.

#include "stats/ecrits/exercice/exercice_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "stats/mesure/exercice/code.hpp"
#include "stats/mesure/exercice/tirage.hpp"

namespace {

// Turns the texts of an address and of a learner's answers into exercises, indexes or French
// refusals, and checks the JSON written for an attempt and for its grading. Where a reading can
// fail, a row holds a variant: the value expected, or the whole message. Most tests after the
// first share the attempt built by insertion(), so their steps, answers and mistakes hold only for
// its table 5 2 2 7. The partition test brings its own table instead.
struct CasExercice {
  const char *tri, *taille, *graine;
  std::variant<Exercice, std::string> attendu;
};

// Compares the method, the size and the seed by hand; another field that tells two exercises apart
// would go unchecked until added here.
bool memes(const Exercice& a, const Exercice& b) {
  return a.methode == b.methode && a.taille == b.taille && a.graine == b.graine;
}

// Each refused row has a single bad field, so the rows do not settle which field is reported first
// when several are bad. Both ends of each range are tried from either side: sizes 4 and 12 pass, 3
// and 13 do not; seed 4294967295 passes, 4294967296 does not.
TEST(LireExercice, ReadsALetterASizeAndASeedStrictly) {
  // The three tails hold what follows the quoted text, so a row spells out just the field's name
  // and its quote.
  const std::string tri = " : un exercice se fait sur i, f ou r";
  const std::string taille = " : de 4 à 12 éléments, en chiffres décimaux";
  const std::string graine =
      " : un nombre de 0 à 4294967295, en chiffres décimaux";
  const CasExercice cas[] = {
      {"i", "6", "0", Exercice{Methode::insertion, 6, 0}},
      {"f", "4", "4294967295", Exercice{Methode::fusion, 4, 4294967295u}},
      {"r", "12", "007", Exercice{Methode::rapide, 12, 7}},
      {"s", "6", "1", "tri d'exercice invalide 's'" + tri},
      {"x", "6", "1", "tri d'exercice invalide 'x'" + tri},
      {"if", "6", "1", "tri d'exercice invalide 'if'" + tri},
      {"", "6", "1", "tri d'exercice invalide ''" + tri},
      {"i", "3", "1", "taille d'exercice invalide '3'" + taille},
      {"i", "13", "1", "taille d'exercice invalide '13'" + taille},
      {"i", "+6", "1", "taille d'exercice invalide '+6'" + taille},
      {"i", "", "1", "taille d'exercice invalide ''" + taille},
      {"i", "6", "4294967296", "graine invalide '4294967296'" + graine},
      {"i", "6", "-1", "graine invalide '-1'" + graine},
      {"i", "6", "1 ", "graine invalide '1 '" + graine},
      {"i", "6", "\033[2J", "graine invalide '\\033[2J'" + graine},
  };
  for (const auto& c : cas) {
    const auto lu = lireExercice(c.tri, c.taille, c.graine);
    // The alternative the row holds decides what is expected: an exercise to compare, or a message
    // to match in full.
    if (const auto* e = std::get_if<Exercice>(&c.attendu)) {
      // Must be an ASSERT: std::get on the wrong alternative throws, so the test has to stop here
      // first.
      ASSERT_TRUE(std::holds_alternative<Exercice>(lu))
          << c.tri << " " << c.taille << " " << c.graine;
      EXPECT_TRUE(memes(std::get<Exercice>(lu), *e)) << c.graine;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(lu)) << c.graine;
      EXPECT_EQ(std::get<std::string>(lu), std::get<std::string>(c.attendu));
    }
  }
}

// Insertion of 4 values, seed 1: 5 2 2 7. 2 lands at 0 before 5 (steps
// 1-3), the second 2 at 1 after the first (4-7), 7 at 3 (8-9); where the
// key passes its equals, the second 2 lands at 0.
const Essai& insertion() {
  // Built at the first call and kept until the program ends, so the reference stays valid in each
  // test that takes it.
  static const Essai e = preparerEssai({Methode::insertion, 4, 1});
  return e;
}

// A question on insertion offers one place more than the one before, here 2, 3 then 4, and the
// bound in a refusal follows. So 3 is refused as the second answer, where the last index is 2, yet
// accepted as the third in "0 1,3".
TEST(LireReponses, ReadsAnIndexAQuestionAtMost) {
  const Essai& e = insertion();
  // Stops the test if seed 1 no longer draws this table, since the answers below would then mean
  // nothing.
  ASSERT_EQ(e.table, (std::vector<int64_t>{5, 2, 2, 7}));
  using Reponses = std::vector<uint32_t>;
  // An empty text is an attempt not yet begun, not an error, and fewer answers than questions are
  // accepted. Blanks, tabs and commas separate, and a comma at the end adds no empty answer: "
  // 1\t0 , " gives 1 and 0.
  const std::vector<std::pair<const char*, std::variant<Reponses, std::string>>>
      cas = {
          {"", Reponses{}},
          {"0", Reponses{0}},
          {"0 1,3", Reponses{0, 1, 3}},
          {" 1\t0 , ", Reponses{1, 0}},
          {"2",
           "réponse invalide '2' (la 1re) : le rang d'une réponse de sa "
           "question, de 0 à 1"},
          {"0 3",
           "réponse invalide '3' (la 2e) : le rang d'une réponse de sa "
           "question, de 0 à 2"},
          {"0 x",
           "réponse invalide 'x' (la 2e) : le rang d'une réponse de sa "
           "question, de 0 à 2"},
          {"0 1 3 0", "plus de réponses que les 3 questions de l'exercice"},
      };
  for (const auto& [texte, attendu] : cas) {
    const auto lu = lireReponses(e, texte);
    if (const auto* r = std::get_if<Reponses>(&attendu)) {
      ASSERT_TRUE(std::holds_alternative<Reponses>(lu)) << texte;
      EXPECT_EQ(std::get<Reponses>(lu), *r) << texte;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(lu)) << texte;
      EXPECT_EQ(std::get<std::string>(lu), std::get<std::string>(attendu));
    }
  }
}

// `texte` as the JSON writes it: '<' escaped for a page.
std::string enJson(std::string_view texte) {
  // Only '<' is rewritten; the comparison holds as long as the text has no quote, backslash or
  // other character that JSON must escape.
  std::string j;
  for (const char c : texte) {
    if (c == '<') {
      j += "\\u003c";
    } else {
      j += c;
    }
  }
  return j;
}

// The table's values are strings while steps and indexes are bare numbers. "fautives" has one
// entry for each of "versions", in the same order: the faulty version answers 0, 0, 3 against the
// right 0, 1, 3, so only the second question tells them apart.
TEST(EssaiJson, WorkedOutByHand) {
  // Only the title and the explanation come from the program, so rewording them leaves this test
  // alone; the rest is literal.
  const VersionFautive& v = versionFautive(Faute::insertionEgales);
  EXPECT_EQ(
      essaiJson(insertion()),
      "{\"tri\":\"insertion\",\"taille\":4,\"graine\":1,"
      "\"table\":[\"5\",\"2\",\"2\",\"7\"],\"questions\":["
      "{\"pas\":1,\"etape\":1,\"sorte\":\"arrivee\",\"reponses\":[\"0\",\"1\"],"
      "\"juste\":0,\"fautives\":[0]},"
      "{\"pas\":4,\"etape\":2,\"sorte\":\"arrivee\","
      "\"reponses\":[\"0\",\"1\",\"2\"],\"juste\":1,\"fautives\":[0]},"
      "{\"pas\":8,\"etape\":3,\"sorte\":\"arrivee\","
      "\"reponses\":[\"0\",\"1\",\"2\",\"3\"],\"juste\":3,\"fautives\":[3]}],"
      "\"versions\":[{\"nom\":\"insertion-egales\",\"titre\":\"" +
          std::string(v.titre) + "\",\"explication\":\"" +
          enJson(v.explication) + "\"}]}");
}

// A partition's answers by their names, and a version's rule that leads to
// none of them, null.
TEST(EssaiJson, NamesAPartitionsAnswersAndWritesNoneAsNull) {
  // The table is given outright here, so seed 0 draws nothing. Its last value, 2, is the first
  // pivot, and 1 1 is left before it as a range with two possible places.
  const Essai e = essaiSur({Methode::rapide, 4, 0}, {3, 1, 1, 2});
  const std::string j = essaiJson(e);
  EXPECT_NE(j.find("\"reponses\":[\"gauche\",\"droite\"]"), std::string::npos);
  // 2 lands at 2 of [0, 4); [0, 2) = 1 1 around 1: at 1, past the range
  // one step too far.
  EXPECT_NE(j.find("\"sorte\":\"arrivee\",\"reponses\":[\"0\",\"1\"],"
                   "\"juste\":1,\"fautives\":[0,null]"),
            std::string::npos)
      << j;
}

TEST(DiagnosticJson, SaysWhatTheAnswersSoFarComeToAndTheCodeAtTheEnd) {
  const Essai& e = insertion();
  const std::vector<uint32_t> une = {0};
  // After one answer, 0 fits both the right program and the faulty version: "programme" stays
  // true, the mistake stays listed, and the verdict is undecided.
  EXPECT_EQ(diagnosticJson(e, une),
            "{\"repondues\":1,\"justes\":1,\"verdict\":\"indecise\","
            "\"programme\":true,\"fautes\":[\"insertion-egales\"],"
            "\"code\":null}");
  // The second answer, 0 where 1 is right, rules out the right program and leaves the one mistake
  // that gives 0, 0, 3.
  const std::vector<uint32_t> egales = {0, 0, 3};
  // The code is taken from coderEssai, so this checks that the JSON carries it, not how it is
  // formed. It appears only in the two cases here where all three questions are answered.
  EXPECT_EQ(diagnosticJson(e, egales),
            "{\"repondues\":3,\"justes\":2,\"verdict\":\"nommee\","
            "\"programme\":false,\"fautes\":[\"insertion-egales\"],"
            "\"code\":\"" +
                coderEssai(e, egales) + "\"}");
  // Neither the right program nor the faulty version puts the first key at 1, so no candidate is
  // left after a single answer.
  const std::vector<uint32_t> autre = {1};
  EXPECT_EQ(diagnosticJson(e, autre),
            "{\"repondues\":1,\"justes\":0,\"verdict\":\"inconnue\","
            "\"programme\":false,\"fautes\":[],\"code\":null}");
  // The second answer, 1, rules out the mistake; the list is empty as for an unknown one, but
  // "programme" is true.
  const std::vector<uint32_t> justes = {0, 1, 3};
  EXPECT_EQ(diagnosticJson(e, justes),
            "{\"repondues\":3,\"justes\":3,\"verdict\":\"aucune\","
            "\"programme\":true,\"fautes\":[],\"code\":\"" +
                coderEssai(e, justes) + "\"}");
}

}  // namespace
