// The landing questions of a sort's fine steps against what the fine CSV
// decides, read the way the page's own question logic reads its data:
// which rows take one, its kind, its answers and the right one, the values
// the page shows as it asks; on every permutation up to 6 and every word
// of three letters up to 6, and on tables worked out by hand. The same list
// is held to the page's own questions.js on the page's data block of the
// same table by tests/page/questions_programme.test.mjs, through the probe
// tests/page/sonde_questions.cpp.

#include "stats/mesure/trace/questions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "commun.hpp"
#include "stats/ecrits/trace/trace_texte.hpp"
#include "stats/mesure/trace/pas.hpp"
#include "stats/mesure/trace/trace.hpp"

namespace {

using Ligne = std::vector<std::string>;

// The rows of a CSV text after its heading, each its fields.
std::vector<Ligne> lignes(const std::string& csv) {
  std::vector<Ligne> rangs;
  std::istringstream flux(csv);
  std::string ligne;
  std::getline(flux, ligne);
  while (std::getline(flux, ligne)) {
    Ligne champs;
    std::istringstream l(ligne);
    for (std::string champ; std::getline(l, champ, ',');) {
      champs.push_back(champ);
    }
    if (!ligne.empty() && ligne.back() == ',') champs.emplace_back();
    rangs.push_back(champs);
  }
  return rangs;
}

std::vector<int64_t> valeurs(const std::string& texte) {
  std::vector<int64_t> v;
  std::istringstream flux(texte);
  for (int64_t x; flux >> x;) v.push_back(x);
  return v;
}

// The fine CSV's columns, and the coarse CSV's.
enum Fine {
  STEP,
  COARSE,
  OPERATION,
  LINE,
  A,
  A_WHERE,
  A_VALUE,
  B,
  B_WHERE,
  B_VALUE,
  ANSWER,
  FIRST,
  SIZE,
  DEPTH,
  VARIABLES,
  TABLE
};
enum Grosse { G_STEP, G_OPERATION, G_FIRST, G_MIDDLE, G_SIZE, G_POSITION };

// The questions the fine CSV of `lettre` on `table` decides, as the page
// asks them: an insertion's first row, where its key lands; a merge's
// comparison, where the next row takes its element from; a partition's
// comparison, its answer, and its exchange with the last of the range,
// where the pivot lands.
std::vector<QuestionPosee> selonLeCsv(char lettre,
                                      const std::vector<int64_t>& table) {
  const Trace t = tracer(algorithme(lettre), {"table", "table"}, table);
  const auto fines = lignes(traceDetailCsv(t));
  const auto grosses = lignes(traceCsv(t));
  std::vector<QuestionPosee> q;
  for (std::size_t k = 1; k < fines.size(); ++k) {
    const Ligne& r = fines[k];
    const auto c = std::stoull(r[COARSE]);
    if (c == 0) continue;
    const Ligne& g = grosses[c];
    const uint64_t first = std::stoull(g[G_FIRST]),
                   size = std::stoull(g[G_SIZE]);
    // The table before the row: the row before's.
    const std::vector<int64_t> avant = valeurs(fines[k - 1][TABLE]);
    const std::vector<int64_t> plage(avant.begin() + static_cast<long>(first),
                                     avant.begin() + static_cast<long>(size));
    QuestionPosee x{.pas = k,
                    .etape = c,
                    .sorte = Question::arrivee,
                    .first = first,
                    .size = size,
                    .choix = 2,
                    .juste = 0,
                    .plage = {}};
    const bool comparaison = r[OPERATION] == "comparison";
    if (lettre == 'i' && fines[k - 1][COARSE] != r[COARSE]) {
      x.choix = static_cast<uint32_t>(size - first);
      x.juste = static_cast<uint32_t>(std::stoull(g[G_POSITION]) - first);
      x.plage = plage;
    } else if (lettre == 'f' && comparaison) {
      x.sorte = Question::sortie;
      x.juste = fines[k + 1][A_WHERE] == "ag" ? 0 : 1;
    } else if (lettre == 'r' && comparaison) {
      x.sorte = Question::cote;
      x.juste = r[ANSWER] == "true" ? 0 : 1;
    } else if (lettre == 'r' && r[OPERATION] == "exchange" &&
               std::stoull(r[B]) == size - 1) {
      x.choix = static_cast<uint32_t>(size - first);
      x.juste = static_cast<uint32_t>(std::stoull(g[G_POSITION]) - first);
      x.plage = plage;
    } else {
      continue;
    }
    if (x.sorte != Question::arrivee) {
      x.va = std::stoll(r[A_VALUE]);
      x.vb = std::stoll(r[B_VALUE]);
    }
    q.push_back(x);
  }
  return q;
}

std::vector<QuestionPosee> duProgramme(char lettre,
                                       const std::vector<int64_t>& table) {
  const Trace t = tracer(algorithme(lettre), {"table", "table"}, table);
  return questionsDuTri(t, detailler(t));
}

// Each field of each question against the CSV's; the first difference, or
// an empty text.
std::string difference(char lettre, const std::vector<int64_t>& table) {
  const auto voulues = selonLeCsv(lettre, table);
  const auto vues = duProgramme(lettre, table);
  if (vues.size() != voulues.size()) {
    return std::to_string(vues.size()) + " questions, the CSV decides " +
           std::to_string(voulues.size());
  }
  for (std::size_t k = 0; k < vues.size(); ++k) {
    const QuestionPosee &v = vues[k], &w = voulues[k];
    const std::string ici = "question " + std::to_string(k) + ": ";
    if (v.pas != w.pas || v.etape != w.etape) return ici + "its step";
    if (v.sorte != w.sorte) return ici + "its kind";
    if (v.first != w.first || v.size != w.size) return ici + "its range";
    if (v.choix != w.choix || v.juste != w.juste) return ici + "its answers";
    if (v.plage != w.plage || v.va != w.va || v.vb != w.vb) {
      return ici + "what it shows";
    }
  }
  return "";
}

TEST(QuestionsDuTri, AreTheFineCsvsOnEveryPermutationUpToSix) {
  for (const char lettre : {'i', 'f', 'r'}) {
    for (std::size_t n = 1; n <= 6; ++n) {
      for (const auto& p : commun::permutations(n)) {
        ASSERT_EQ(difference(lettre, p), "")
            << lettre << " on " << commun::ligneTable(p);
      }
    }
  }
}

// Words over three letters hold every pattern of ties: equal heads, values
// equal to the pivot, keys equal to values before them.
TEST(QuestionsDuTri, AreTheFineCsvsOnEveryWordOverThreeLettersUpToSix) {
  for (const char lettre : {'i', 'f', 'r'}) {
    for (std::size_t n = 1; n <= 6; ++n) {
      for (const auto& mot : commun::mots(n)) {
        ASSERT_EQ(difference(lettre, mot), "")
            << lettre << " on " << commun::ligneTable(mot);
      }
    }
  }
}

// (step, kind, right answer's name, choices) of each question.
using Resume =
    std::vector<std::tuple<uint64_t, Question, std::string, uint32_t>>;

Resume resume(char lettre, const std::vector<int64_t>& table) {
  Resume r;
  for (const QuestionPosee& q : duProgramme(lettre, table)) {
    r.emplace_back(q.pas, q.sorte, nomReponse(q, q.juste), q.choix);
  }
  return r;
}

TEST(QuestionsDuTri, WorkedOutByHand) {
  using enum Question;
  // Insertion of 3 1 3 2: 1 goes before 3 (steps 1-3: a comparison, a
  // shift, the key stored); the second 3 stops at the first, equal (4-5);
  // 2 passes both 3s and stops at 1 (6-11).
  EXPECT_EQ(resume('i', {3, 1, 3, 2}), (Resume{{1, arrivee, "0", 2},
                                               {4, arrivee, "2", 3},
                                               {6, arrivee, "1", 4}}));
  // Merge of 2 2 1: [1, 2, 3) first, after five calls and returns and two
  // copies: 2 against 1, ad's (step 11); then [0, 1, 3), after a return
  // and three copies: 2 against 1, ad's (18), and 2 against 2, ad's on the
  // tie (20).
  EXPECT_EQ(resume('f', {2, 2, 1}), (Resume{{11, sortie, "ad", 2},
                                            {18, sortie, "ad", 2},
                                            {20, sortie, "ad", 2}}));
  // Partition of 2 3 1 2 around its last 2: 2 left (equal), 3 right, 1
  // left, each exchange three rows; the pivot lands at 2, after 2 and 1.
  // Then, after a call, [0, 2) = 2 1 around 1: 2 right, 1 lands at 0.
  EXPECT_EQ(resume('r', {2, 3, 1, 2}), (Resume{{2, cote, "gauche", 2},
                                               {6, cote, "droite", 2},
                                               {7, cote, "gauche", 2},
                                               {11, arrivee, "2", 4},
                                               {15, cote, "droite", 2},
                                               {16, arrivee, "0", 2}}));
}

TEST(QuestionsDuTri, NameTheirAnswersAsThePageDoes) {
  const auto q = duProgramme('r', {2, 3, 1, 2});
  EXPECT_EQ(nomReponse(q[0], 0), "gauche");
  EXPECT_EQ(nomReponse(q[0], 1), "droite");
  EXPECT_EQ(nomReponse(q[3], 0), "0");
  EXPECT_EQ(nomReponse(q[3], 3), "3");
  // A landing's positions are the range's: [0, 2) after [0, 4).
  EXPECT_EQ(nomReponse(q[5], 1), "1");
  const auto f = duProgramme('f', {4, 1, 9, 9, 2});
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(nomReponse(f[0], 0), "ag");
  EXPECT_EQ(nomReponse(f[0], 1), "ad");
}

}  // namespace
