// --verifier's report of a graded code, as text and as CSV, worked out by
// hand: each verdict's lines, the columns aligned to their widest cell.

#include "stats/ecrits/exercice/verification.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "essais.hpp"
#include "stats/mesure/exercice/tirage.hpp"

namespace {

// Insertion of 5 2 2 7 (seed 1): the second 2 at 0, before its equal.
CodeLu insertionEgales() {
  // These are the answers of the version that passes equal values, which is why the reports below
  // can name the mistake. The attempt is drawn again at each call, so a test may change its copy's
  // answers freely.
  return {preparerEssai({Methode::insertion, 4, 1}), {0, 0, 3}};
}

TEST(VerificationTexte, ShowsTheExerciseEachQuestionTheMistakeAndTheScore) {
  const CodeLu lu = insertionEgales();
  const std::string code = coderEssai(lu.essai, lu.reponses);
  // The whole text is compared, so a blank more or less fails. The rank 3 is only printed, and the
  // explanation is spelt out here, line breaks included: rewording or rewrapping it means changing
  // this string. Each range ends just after the key's own index: the second 2, at index 2, may
  // land in [0, 3).
  EXPECT_EQ(verificationTexte(3, lu),
            "code 3 : " + code +
                "\n"
                "Tri par insertion (i), 4 éléments, graine 1\n"
                "table : 5 2 2 7\n"
                "question  pas  genre    sur                réponse  attendue  "
                "juste\n"
                "       1    1  arrivee  clé 2 dans [0, 2)        0         0  "
                "oui\n"
                "       2    4  arrivee  clé 2 dans [0, 3)        0         1  "
                "non\n"
                "       3    8  arrivee  clé 7 dans [0, 4)        3         3  "
                "oui\n"
                "erreur : la clé passe devant ses égales (insertion-egales)\n"
                "  Vos réponses font passer la clé devant les valeurs égales à "
                "elle, comme si\n"
                "  elle reculait tant que cle ≤ A[j] : elle ne recule que tant "
                "que cle < A[j], et\n"
                "  se pose donc juste après les valeurs égales à elle, qui "
                "restent devant.\n"
                "score : 2/3\n\n");
}

TEST(VerificationTexte, NamesNoMistakeOrNoneKnown) {
  CodeLu lu = insertionEgales();
  // All three answers are right; the string sought runs from the line break before the mistake to
  // the blank line after the score, so no explanation can stand between them.
  lu.reponses = {0, 1, 3};
  const std::string juste = verificationTexte(1, lu);
  EXPECT_NE(juste.find("\nerreur : aucune\nscore : 3/3\n\n"), std::string::npos)
      << juste;
  // Answering 1 to the first question is wrong, but the known mistake answers 0 there, so the
  // score drops to 2/3 with no mistake named.
  lu.reponses = {1, 1, 3};
  const std::string autre = verificationTexte(1, lu);
  EXPECT_NE(
      autre.find("\nerreur : aucune des erreurs connues\nscore : 2/3\n\n"),
      std::string::npos)
      << autre;
}

// A partition's questions: where the compared value goes against the
// pivot, where the pivot lands, by their names.
TEST(VerificationTexte, ShowsAPartitionsValuesAndAnswersByTheirNames) {
  const Essai e = preparerEssai({Methode::rapide, 4, 1});
  // Quick sort with seed 1 draws the same table as insertion does; the steps and values sought
  // below depend on it.
  ASSERT_EQ(e.table, (std::vector<int64_t>{5, 2, 2, 7}));
  // Graded with the right answers, so the answer and expected columns agree. The three values
  // compared with the pivot make questions 1 to 3, and its landing is question 4.
  const std::string t = verificationTexte(1, {e, essais::justes(e)});
  // 7 is the pivot: 5, 2 and 2 to its left, it lands at 3.
  EXPECT_NE(t.find("       1    2  cote     5, pivot 7            gauche    "
                   "gauche  oui\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("       4   14  arrivee  pivot 7 dans [0, 4)        3     "
                   "    3  oui\n"),
            std::string::npos)
      << t;
}

TEST(VerificationCsv, WritesARowAQuestionWithTheCodesFields) {
  const CodeLu lu = insertionEgales();
  const std::string code = coderEssai(lu.essai, lu.reponses);
  EXPECT_EQ(enteteVerificationCsv(),
            "rank,code,algorithm,size,seed,table,question,step,kind,answer,"
            "expected,right,mistake,score\n");
  // What concerns the whole attempt is repeated at the head of each row, so a row can be read
  // alone. The table's values are separated by blanks, which keeps them in one cell without
  // quotes.
  const std::string debut = "2," + code + ",i,4,1,5 2 2 7,";
  // The mistake and the score are the attempt's, not the question's: rows 1 and 3 are right and
  // still carry insertion-egales and 2/3.
  EXPECT_EQ(verificationCsv(2, lu),
            debut + "1,1,arrivee,0,0,true,insertion-egales,2/3\n" + debut +
                "2,4,arrivee,0,1,false,insertion-egales,2/3\n" + debut +
                "3,8,arrivee,3,3,true,insertion-egales,2/3\n");
}

}  // namespace
