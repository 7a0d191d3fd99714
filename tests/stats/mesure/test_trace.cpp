// The trace of each sort against the textbook algorithms recording each
// step, in the order taught; its per-step counts against the totals; the
// three letters on 5, 1, 4, 2, 3 worked out by hand; the text form.

#include "stats/mesure/trace.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "stats/ecrits/couleurs.hpp"
#include "stats/mesure/entrees.hpp"

namespace {

std::string csv(char lettre, const std::vector<int64_t>& table) {
  return traceCsv(tracer(lettre, "x", table));
}

TEST(Trace, FollowsTheTextbookStepsOnEveryPermutationUpToSix) {
  for (const char lettre : {'i', 'f', 'r'}) {
    for (std::size_t n = 1; n <= 6; ++n) {
      auto p = commun::croissants(n);
      do {
        ASSERT_EQ(csv(lettre, p), manuel::traceCsv(lettre, p)) << lettre;
      } while (std::next_permutation(p.begin(), p.end()));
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
    const Trace t = tracer(lettre, "aleatoire", table);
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
        const Trace t = tracer(lettre, forme, depart);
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
  const Trace trace = tracer('r', "x", t);
  ASSERT_GE(trace.etapes.size(), 3u);
  EXPECT_EQ(trace.etapes[1].first, 0u);
  EXPECT_EQ(trace.etapes[1].size, 4u);
}

TEST(TraceTexte, ShowsEachStepsRangeAndPlacedElement) {
  EXPECT_EQ(traceTexte(tracer('i', "x", CINQ), false),
            "positions          0  1  2  3  4   comparaisons  écritures\n"
            "entrée             5  1  4  2  3\n"
            "insertion [0, 2) [*1  5] 4  2  3              1          2\n"
            "insertion [0, 3) [ 1 *4  5] 2  3              2          2\n"
            "insertion [0, 4) [ 1 *2  4  5] 3              3          3\n"
            "insertion [0, 5) [ 1  2 *3  4  5]             3          3\n"
            "total                                         9         10\n");
  EXPECT_EQ(traceTexte(tracer('f', "x", CINQ), false),
            "positions              0  1  2  3  4   comparaisons  écritures\n"
            "entrée                 5  1  4  2  3\n"
            "  fusion [0, 1, 2)   [ 1  5] 4  2  3              1          4\n"
            "    fusion [3, 4, 5)   1  5  4[ 2  3]             1          4\n"
            "  fusion [2, 3, 5)     1  5[ 2  3  4]             2          6\n"
            "fusion [0, 2, 5)     [ 1  2  3  4  5]             4         10\n"
            "total                                             8         24\n");
  EXPECT_EQ(traceTexte(tracer('r', "x", CINQ), false),
            "positions            0  1  2  3  4   comparaisons  écritures\n"
            "entrée               5  1  4  2  3\n"
            "partition [0, 5)   [ 1  2 *3  5  4]             4          6\n"
            "  partition [0, 2) [ 1 *2] 3  5  4              1          4\n"
            "  partition [3, 5)   1  2  3[*4  5]             1          2\n"
            "total                                           6         12\n");
}

// With ranks, each value carries its rank among the equal input values
// wherever it goes: merge sort's right 3 overtakes the left one, quick
// sort's exchanges put the second 3 first.
TEST(TraceTexte, WithRanksShowsWhereEachCopyOfAValueWent) {
  const std::vector<int64_t> t = {3, 1, 3, 1};
  EXPECT_EQ(traceTexte(tracer('f', "x", t), false, true),
            "positions             0   1   2   3   comparaisons  écritures\n"
            "entrée               3₁  1₁  3₂  1₂\n"
            "  fusion [0, 1, 2) [ 1₁  3₁] 3₂  1₂              1          4\n"
            "  fusion [2, 3, 4)   1₁  3₁[ 1₂  3₂]             1          4\n"
            "fusion [0, 2, 4)   [ 1₂  1₁  3₂  3₁]             3          8\n"
            "total                                            5         16\n");
  EXPECT_EQ(traceTexte(tracer('r', "x", t), false, true),
            "positions             0   1   2   3   comparaisons  écritures\n"
            "entrée               3₁  1₁  3₂  1₂\n"
            "partition [0, 4)   [ 1₁ *1₂  3₂  3₁]             3          4\n"
            "  partition [2, 4)   1₁  1₂[ 3₂ *3₁]             1          4\n"
            "total                                            4          8\n");
  // Ranks of ten and more take as many subscript digits.
  std::vector<int64_t> egales(12, 5);
  const std::string texte = traceTexte(tracer('i', "x", egales), false, true);
  EXPECT_NE(texte.find(" 5₉  5₁₀  5₁₁  5₁₂\n"), std::string::npos) << texte;
}

TEST(TraceTexte, InColourMakesThePlacedElementBoldAndTheRestDim) {
  const std::string texte = traceTexte(tracer('r', "x", CINQ), true);
  EXPECT_NE(texte.find("*\033[1m3\033[0m"), std::string::npos) << texte;
  EXPECT_NE(texte.find("\033[2m3\033[0m[*"), std::string::npos) << texte;
  EXPECT_EQ(traceTexte(tracer('r', "x", CINQ), false).find('\033'),
            std::string::npos);
}

// The page's data block: what its script replays.
std::string donnees(const std::string& page) {
  const std::string debut = "<script type=\"application/json\" id=\"donnees\">";
  const std::size_t d = page.find(debut);
  if (d == std::string::npos) return "";
  const std::size_t f = page.find("</script>", d);
  return page.substr(d + debut.size(), f - d - debut.size());
}

std::size_t occurrences(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t k = texte.find(motif); k != std::string::npos;
       k = texte.find(motif, k + 1)) {
    ++n;
  }
  return n;
}

// Each step writes the input positions of the elements it moved, from the
// first to the last that changed: nothing where it moved none.
TEST(TraceHtml, WritesEachSortsStepsAsTheTraceHasThem) {
  const std::string page =
      traceHtml({tracer('f', "x", CINQ), tracer('r', "x", CINQ)});
  EXPECT_EQ(
      donnees(page),
      "{\"entree\":\"x\",\"taille\":5,\"depart\":[\"5\",\"1\",\"4\","
      "\"2\",\"3\"],\"tris\":["
      "{\"lettre\":\"f\",\"nom\":\"Tri fusion (f)\",\"etapes\":["
      "[0,2,1,null,1,4,\"fusion [0, 1, 2) : 1 comparaison\",0,[1,0]],\n"
      "[3,5,4,null,1,4,\"fusion [3, 4, 5) : 1 comparaison\",5,[]],\n"
      "[2,5,3,null,2,6,\"fusion [2, 3, 5) : 2 comparaisons\",2,[3,4,2]],\n"
      "[0,5,2,null,4,10,\"fusion [0, 2, 5) : 4 comparaisons\",1,"
      "[3,4,2,0]]]},"
      "{\"lettre\":\"r\",\"nom\":\"Tri rapide (r)\",\"etapes\":["
      "[0,5,null,2,4,6,\"partition [0, 5) : 4 comparaisons\",0,"
      "[1,3,4,0,2]],\n"
      "[0,2,null,1,1,4,\"partition [0, 2) : 1 comparaison\",2,[]],\n"
      "[3,5,null,3,1,2,\"partition [3, 5) : 1 comparaison\",3,[2,0]]]}]}");
  EXPECT_NE(page.find("<title>Tri fusion (f) et tri rapide (r), entrée x, 5 "
                      "éléments</title>"),
            std::string::npos);
}

// Opened from disk with no network: nothing in the page points outside it,
// and its policy allows nothing but its own inline style and script.
TEST(TraceHtml, IsOneFileThatAsksForNothingElse) {
  const std::string page = traceHtml({tracer('i', "aleatoire", CINQ)});
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"fr\">", 0), 0u);
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" "
                      "content=\"default-src 'none'; script-src "
                      "'unsafe-inline'; style-src 'unsafe-inline'; "
                      "base-uri 'none'; form-action 'none'\">"),
            std::string::npos);
  for (const char* ailleurs :
       {"{{", "http:", "https:", "src=", "href=", "url(", "@import", "//cdn"}) {
    EXPECT_EQ(page.find(ailleurs), std::string::npos) << ailleurs;
  }
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

// An input's name is the reader's text: it cannot end the data block nor
// become markup in the title.
TEST(TraceHtml, EscapesTheInputsName) {
  const std::string page =
      traceHtml({tracer('i', "</script><b>&\"\\\n", CINQ)});
  EXPECT_NE(page.find("<title>Tri par insertion (i), entrée "
                      "&lt;/script&gt;&lt;b&gt;&amp;&quot;\\\n, 5 "
                      "éléments</title>"),
            std::string::npos);
  EXPECT_EQ(donnees(page).rfind(
                "{\"entree\":\"\\u003c/script\\u003e\\u003cb\\u003e\\u0026\\\""
                "\\\\\\u000a\",",
                0),
            0u)
      << donnees(page);
  EXPECT_EQ(occurrences(page, "</script>"), 2u);
  EXPECT_EQ(occurrences(page, "<b>"), 0u);
}

// With the ranks, each input position's rank among the equal values.
TEST(TraceHtml, WritesTheRanksAmongEqualValuesWhenAsked) {
  const std::vector<int64_t> t = {27, 5, 27, 5, 27};
  EXPECT_EQ(
      donnees(traceHtml({tracer('f', "x", t)}, true))
          .rfind("{\"entree\":\"x\",\"taille\":5,\"depart\":[\"27\",\"5\","
                 "\"27\",\"5\",\"27\"],\"rangs\":[1,1,2,2,3],\"tris\":[",
                 0),
      0u);
  EXPECT_EQ(donnees(traceHtml({tracer('f', "x", t)})).find("rangs"),
            std::string::npos);
}

// Values are written as their decimal text, exact beyond a double's 53
// bits.
TEST(TraceHtml, KeepsEveryValueExact) {
  const std::vector<int64_t> t = {INT64_MAX, -3, (int64_t{1} << 53) + 1, -3};
  EXPECT_EQ(
      donnees(traceHtml({tracer('i', "x", t)}))
          .rfind("{\"entree\":\"x\",\"taille\":4,\"depart\":["
                 "\"9223372036854775807\",\"-3\",\"9007199254740993\",\"-3\"],",
                 0),
      0u);
}

// The strip colours each value by where it lies between the smallest and
// the largest, whatever their distance: here the whole range of 64 bits.
TEST(TraceSvg, ColoursValuesAcrossTheWholeRange) {
  const std::vector<int64_t> t = {INT64_MIN, 0, INT64_MAX};
  const std::string svg = traceSvg(tracer('r', "x", t));
  const double ou[] = {0, 0.5, 1};
  for (std::size_t k = 0; k < t.size(); ++k) {
    const std::size_t cellule = svg.find("data-etape=\"0\" data-position=\"" +
                                         std::to_string(k) + "\" x=");
    ASSERT_NE(cellule, std::string::npos) << k;
    const std::size_t fill = svg.find("fill=\"", cellule);
    EXPECT_EQ(svg.substr(fill + 6, 7), hex(viridis(ou[k]))) << t[k];
  }
}
}  // namespace
