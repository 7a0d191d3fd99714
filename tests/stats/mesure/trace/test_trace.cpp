// The trace of each sort against the textbook algorithms recording each
// step on elements tagged with their input position (manuel.hpp), in the
// order taught, compared through its CSV form, on every permutation up to 6
// and on each shape; the origins after every step a permutation of the
// input positions that holds the step's table; its per-step counts against
// the totals; the three letters on 5, 1, 4, 2, 3 worked out by hand. The
// forms the trace is written in are tested beside their writers, in
// tests/stats/ecrits/trace/.

#include "stats/mesure/trace/trace.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "stats/ecrits/trace/trace_texte.hpp"

namespace {

std::string csv(char lettre, const std::vector<int64_t>& table) {
  return traceCsv(tracer(algorithme(lettre), {"x", "x"}, table));
}

TEST(Trace, FollowsTheTextbookStepsOnEveryPermutationUpToSix) {
  for (const char lettre : {'i', 'f', 'r'}) {
    for (std::size_t n = 1; n <= 6; ++n) {
      for (const auto& p : commun::permutations(n)) {
        ASSERT_EQ(csv(lettre, p), manuel::traceCsv(lettre, p)) << lettre;
      }
    }
  }
}

TEST(Trace, FollowsTheTextbookStepsOnEveryShape) {
  for (const std::string forme :
       {"aleatoire", "croissante", "decroissante", "presque-triee",
        "permutation", "constante", "valeurs:7", "valeurs:1000"}) {
    for (const std::size_t n : {1u, 2u, 3u, 5u, 8u, 37u, 200u}) {
      const auto table = commun::entreeAttendue(forme, n);
      for (const char lettre : {'i', 'f', 'r'}) {
        EXPECT_EQ(csv(lettre, table), manuel::traceCsv(lettre, table))
            << lettre << " " << forme << " " << n;
      }
    }
  }
}

// Each column's sum over the steps is the total tri-stats prints for the
// same table.
TEST(Trace, StepsAddUpToTheCountedTotals) {
  const auto table = commun::tableDuProgramme(500);
  for (const char lettre : {'i', 'f', 'r'}) {
    const Trace t =
        tracer(algorithme(lettre), {"aleatoire", "aleatoire"}, table);
    uint64_t comparaisons = 0, ecritures = 0, profondeur = 0;
    for (const EtapeTracee& e : t.etapes) {
      comparaisons += e.comparaisons;
      ecritures += e.ecritures;
      profondeur = std::max(profondeur, e.profondeur);
    }
    auto copie = table;
    const Comptes c = lettre == 'i'   ? compterInsertion(copie.data(), 500)
                      : lettre == 'f' ? compterFusion(copie.data(), 500)
                                      : compterRapide(copie.data(), 500);
    EXPECT_EQ(comparaisons, c.comparaisons) << lettre;
    EXPECT_EQ(ecritures, c.ecritures) << lettre;
    // The deepest step is one level above the deepest call, which has
    // fewer than two elements and makes no step.
    if (lettre != 'i') {
      EXPECT_EQ(profondeur + 1, c.profondeur) << lettre;
    }
    auto trie = table;
    std::sort(trie.begin(), trie.end());
    EXPECT_EQ(tables(t).back(), trie) << lettre;
  }
}

const std::vector<int64_t> CINQ = {5, 1, 4, 2, 3};
constexpr char ENTETE[] =
    "step,operation,first,middle,size,position,comparisons,writes,depth,"
    "table,origins\n0,input,,,,,0,0,0,5 1 4 2 3,0 1 2 3 4\n";

TEST(Trace, OfEachSortOnFiveValuesWorkedOutByHand) {
  EXPECT_EQ(csv('i', CINQ),
            std::string(ENTETE) +
                "1,insertion,0,1,2,0,1,2,0,1 5 4 2 3,1 0 2 3 4\n"
                "2,insertion,0,2,3,1,2,2,0,1 4 5 2 3,1 2 0 3 4\n"
                "3,insertion,0,3,4,1,3,3,0,1 2 4 5 3,1 3 2 0 4\n"
                "4,insertion,0,4,5,2,3,3,0,1 2 3 4 5,1 3 4 2 0\n");
  EXPECT_EQ(csv('f', CINQ), std::string(ENTETE) +
                                "1,merge,0,1,2,,1,4,2,1 5 4 2 3,1 0 2 3 4\n"
                                "2,merge,3,4,5,,1,4,3,1 5 4 2 3,1 0 2 3 4\n"
                                "3,merge,2,3,5,,2,6,2,1 5 2 3 4,1 0 3 4 2\n"
                                "4,merge,0,2,5,,4,10,1,1 2 3 4 5,1 3 4 2 0\n");
  EXPECT_EQ(csv('r', CINQ),
            std::string(ENTETE) +
                "1,partition,0,,5,2,4,6,1,1 2 3 5 4,1 3 4 0 2\n"
                "2,partition,0,,2,1,1,4,2,1 2 3 5 4,1 3 4 0 2\n"
                "3,partition,3,,5,3,1,2,2,1 2 3 4 5,1 3 4 2 0\n");
}

// After every step, origins is a permutation of the input positions, and
// the element at each position is the input's at its origin: on tables of
// few values, where equal elements are the ones that can change places.
TEST(Trace, OriginsArePositionsOfTheInputHoldingEachValue) {
  for (const std::string forme :
       {"aleatoire", "constante", "valeurs:2", "valeurs:3", "decroissante"}) {
    for (const std::size_t n : {1u, 2u, 3u, 4u, 9u, 64u, 300u}) {
      const auto depart = commun::entreeAttendue(forme, n);
      for (const char lettre : {'i', 'f', 'r'}) {
        const Trace t = tracer(algorithme(lettre), {forme, forme}, depart);
        const auto valeurs = tables(t);
        const auto o = origines(t);
        ASSERT_EQ(o.size(), valeurs.size());
        for (std::size_t s = 0; s < o.size(); ++s) {
          SCOPED_TRACE(testing::Message()
                       << lettre << " " << forme << " " << n << " step " << s);
          auto triees = o[s];
          std::sort(triees.begin(), triees.end());
          for (std::size_t k = 0; k < n; ++k) {
            ASSERT_EQ(triees[k], k);
            ASSERT_EQ(valeurs[s][k], depart[o[s][k]]);
          }
        }
      }
    }
  }
}

// Quick sort's steps in the taught order on a table where the program
// sorts the right part first (it is the shorter): the left part's steps
// still come first.
TEST(Trace, ListsTheLeftPartBeforeTheRight) {
  const std::vector<int64_t> t = {3, 1, 2, 0, 6, 5, 4};
  EXPECT_EQ(csv('r', t), manuel::traceCsv('r', t));
  const Trace trace = tracer(algorithme('r'), {"x", "x"}, t);
  ASSERT_GE(trace.etapes.size(), 3u);
  EXPECT_EQ(trace.etapes[1].first, 0u);
  EXPECT_EQ(trace.etapes[1].size, 4u);
}

}  // namespace
