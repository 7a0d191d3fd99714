// The trace's text form byte for byte on 5, 1, 4, 2, 3: each step's range
// and placed element, the ranks among equal values, the colours; and the
// fine CSV (--csv --detail) worked out by hand on tables of three values,
// written a piece at a time without ever being held whole.

#include "stats/ecrits/trace/trace_texte.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const std::vector<int64_t> CINQ = {5, 1, 4, 2, 3};

// Under its title, the input named in words.
TEST(TraceTexte, ShowsEachStepsRangeAndPlacedElement) {
  EXPECT_EQ(
      traceTexte(tracer(algorithme('i'), {"table", "table donnée"}, CINQ)),
      "Tri par insertion (i), entrée table donnée, 5 éléments\n"
      "positions          0  1  2  3  4   comparaisons  écritures\n"
      "entrée             5  1  4  2  3\n"
      "insertion [0, 2) [*1  5] 4  2  3              1          2\n"
      "insertion [0, 3) [ 1 *4  5] 2  3              2          2\n"
      "insertion [0, 4) [ 1 *2  4  5] 3              3          3\n"
      "insertion [0, 5) [ 1  2 *3  4  5]             3          3\n"
      "total                                         9         10\n");
  EXPECT_EQ(traceTexte(tracer(algorithme('f'), {"decroissante", "décroissante"},
                              CINQ)),
            "Tri fusion (f), entrée décroissante, 5 éléments\n"
            "positions              0  1  2  3  4   comparaisons  écritures\n"
            "entrée                 5  1  4  2  3\n"
            "  fusion [0, 1, 2)   [ 1  5] 4  2  3              1          4\n"
            "    fusion [3, 4, 5)   1  5  4[ 2  3]             1          4\n"
            "  fusion [2, 3, 5)     1  5[ 2  3  4]             2          6\n"
            "fusion [0, 2, 5)     [ 1  2  3  4  5]             4         10\n"
            "total                                             8         24\n");
  EXPECT_EQ(traceTexte(tracer(algorithme('r'), {"x", "x"}, CINQ)),
            "Tri rapide (r), entrée x, 5 éléments\n"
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
  EXPECT_EQ(traceTexte(tracer(algorithme('f'), {"x", "x"}, t),
                       {.egales = Egales::avecRang}),
            "Tri fusion (f), entrée x, 4 éléments\n"
            "positions             0   1   2   3   comparaisons  écritures\n"
            "entrée               3₁  1₁  3₂  1₂\n"
            "  fusion [0, 1, 2) [ 1₁  3₁] 3₂  1₂              1          4\n"
            "  fusion [2, 3, 4)   1₁  3₁[ 1₂  3₂]             1          4\n"
            "fusion [0, 2, 4)   [ 1₂  1₁  3₂  3₁]             3          8\n"
            "total                                            5         16\n");
  EXPECT_EQ(traceTexte(tracer(algorithme('r'), {"x", "x"}, t),
                       {.egales = Egales::avecRang}),
            "Tri rapide (r), entrée x, 4 éléments\n"
            "positions             0   1   2   3   comparaisons  écritures\n"
            "entrée               3₁  1₁  3₂  1₂\n"
            "partition [0, 4)   [ 1₁ *1₂  3₂  3₁]             3          4\n"
            "  partition [2, 4)   1₁  1₂[ 3₂ *3₁]             1          4\n"
            "total                                            4          8\n");
  // Ranks of ten and more take as many subscript digits.
  std::vector<int64_t> egales(12, 5);
  const std::string texte =
      traceTexte(tracer(algorithme('i'), {"x", "x"}, egales),
                 {.egales = Egales::avecRang});
  EXPECT_NE(texte.find(" 5₉  5₁₀  5₁₁  5₁₂\n"), std::string::npos) << texte;
}

TEST(TraceTexte, InColourMakesThePlacedElementBoldAndTheRestDim) {
  const std::string texte =
      traceTexte(tracer(algorithme('r'), {"x", "x"}, CINQ), {.couleur = true});
  EXPECT_NE(texte.find("*\033[1m3\033[0m"), std::string::npos) << texte;
  EXPECT_NE(texte.find("\033[2m3\033[0m[*"), std::string::npos) << texte;
  EXPECT_EQ(traceTexte(tracer(algorithme('r'), {"x", "x"}, CINQ)).find('\033'),
            std::string::npos);
}

// The fine CSV: every comparison, write, exchange and call, each with its
// line, variables and table.
TEST(TraceDetailCsv, OfInsertionOnThreeValuesWorkedOutByHand) {
  EXPECT_EQ(
      traceDetailCsv(tracer(algorithme('i'), {"x", "x"}, {3, 1, 2})),
      "step,coarse_step,operation,line,a,a_where,a_value,b,b_where,b_value,"
      "answer,first,size,depth,variables,table\n"
      "0,0,input,,,,,,,,,,,,,3 1 2\n"
      // 1 < 3: 3 moves up, 1 goes first.
      "1,1,comparison,5,0,cle,1,0,table,3,true,0,2,0,i=1 j=0 cle=1,3 1 2\n"
      "2,1,write,6,0,table,3,1,table,,,0,2,0,i=1 j=0 cle=1,3 3 2\n"
      "3,1,write,8,0,cle,1,0,table,,,0,2,0,i=1 j=-1 cle=1,1 3 2\n"
      // 2 < 3, then 2 < 1 fails.
      "4,2,comparison,5,0,cle,2,1,table,3,true,0,3,0,i=2 j=1 cle=2,1 3 2\n"
      "5,2,write,6,1,table,3,2,table,,,0,3,0,i=2 j=1 cle=2,1 3 3\n"
      "6,2,comparison,5,0,cle,2,0,table,1,false,0,3,0,i=2 j=0 cle=2,1 3 3\n"
      "7,2,write,8,0,cle,2,1,table,,,0,3,0,i=2 j=0 cle=2,1 2 3\n");
}

// Quick sort on 2 1 2: the equal 2 goes left of the pivot, the exchange of
// an element with itself and the pivot's are each followed by their two
// writes, and the calls on the empty and one-element parts are made.
TEST(TraceDetailCsv, OfQuickSortOnThreeValuesWorkedOutByHand) {
  EXPECT_EQ(
      traceDetailCsv(tracer(algorithme('r'), {"x", "x"}, {2, 1, 2})),
      "step,coarse_step,operation,line,a,a_where,a_value,b,b_where,b_value,"
      "answer,first,size,depth,variables,table\n"
      "0,0,input,,,,,,,,,,,,,2 1 2\n"
      "1,1,call,1,,,,,,,,0,3,1,first=0 size=3,2 1 2\n"
      "2,1,comparison,9,0,table,2,2,table,2,true,0,3,1,i=0 j=0 pivot=2,2 1 2\n"
      "3,1,exchange,10,0,table,2,0,table,2,,0,3,1,i=0 j=0 pivot=2,2 1 2\n"
      "4,1,write,10,0,table,2,0,table,,,0,3,1,i=0 j=0 pivot=2 inter=2,2 1 2\n"
      "5,1,write,10,0,table,2,0,table,,,0,3,1,i=0 j=0 pivot=2 inter=2,2 1 2\n"
      "6,1,comparison,9,1,table,1,2,table,2,true,0,3,1,i=1 j=1 pivot=2,2 1 2\n"
      "7,1,exchange,10,1,table,1,1,table,1,,0,3,1,i=1 j=1 pivot=2,2 1 2\n"
      "8,1,write,10,1,table,1,1,table,,,0,3,1,i=1 j=1 pivot=2 inter=1,2 1 2\n"
      "9,1,write,10,1,table,1,1,table,,,0,3,1,i=1 j=1 pivot=2 inter=1,2 1 2\n"
      "10,1,exchange,11,2,table,2,2,table,2,,0,3,1,i=2 pivot=2,2 1 2\n"
      "11,1,write,11,2,table,2,2,table,,,0,3,1,i=2 pivot=2 inter=2,2 1 2\n"
      "12,1,write,11,2,table,2,2,table,,,0,3,1,i=2 pivot=2 inter=2,2 1 2\n"
      "13,2,call,1,,,,,,,,0,2,2,first=0 size=2,2 1 2\n"
      "14,2,comparison,9,0,table,2,1,table,1,false,0,2,2,i=0 j=0 pivot=1,"
      "2 1 2\n"
      "15,2,exchange,11,0,table,2,1,table,1,,0,2,2,i=0 pivot=1,2 1 2\n"
      "16,2,write,11,1,table,1,0,table,,,0,2,2,i=0 pivot=1 inter=2,1 1 2\n"
      "17,2,write,11,0,table,2,1,table,,,0,2,2,i=0 pivot=1 inter=2,1 2 2\n"
      "18,2,call,1,,,,,,,,0,0,3,first=0 size=0,1 2 2\n"
      "19,2,return,2,,,,,,,,0,0,3,first=0 size=0,1 2 2\n"
      "20,2,call,1,,,,,,,,1,2,3,first=1 size=2,1 2 2\n"
      "21,2,return,2,,,,,,,,1,2,3,first=1 size=2,1 2 2\n"
      "22,2,return,5,,,,,,,,0,2,2,first=0 size=2,1 2 2\n"
      "23,2,call,1,,,,,,,,3,3,2,first=3 size=3,1 2 2\n"
      "24,2,return,2,,,,,,,,3,3,2,first=3 size=3,1 2 2\n"
      "25,2,return,5,,,,,,,,0,3,1,first=0 size=3,1 2 2\n");
}

// Merge sort of one element: its one call, returning at once, and no step.
TEST(TraceDetailCsv, OfOneElementIsItsCall) {
  EXPECT_EQ(traceDetailCsv(tracer(algorithme('f'), {"x", "x"}, {7})),
            "step,coarse_step,operation,line,a,a_where,a_value,b,b_where,"
            "b_value,answer,first,size,depth,variables,table\n"
            "0,0,input,,,,,,,,,,,,,7\n"
            "1,0,call,1,,,,,,,,0,1,1,first=0 size=1,7\n"
            "2,0,return,2,,,,,,,,0,1,1,first=0 size=1,7\n");
  EXPECT_EQ(traceDetailCsv(tracer(algorithme('i'), {"x", "x"}, {7})),
            "step,coarse_step,operation,line,a,a_where,a_value,b,b_where,"
            "b_value,answer,first,size,depth,variables,table\n"
            "0,0,input,,,,,,,,,,,,,7\n");
}

// Written a piece at a time, the fine CSV is the same text, never held
// whole: quick sort of 200 equal values of 20 digits (350 MB) goes out in
// pieces of at most 64 KiB and one row, each holding whole rows.
TEST(TraceDetailCsv, GoesOutInPiecesOfWholeRows) {
  for (const auto& [lettre, table] :
       {std::pair{'r', std::vector<int64_t>(200, INT64_MIN)},
        std::pair{'f', std::vector<int64_t>{5, 1, 4, 2, 3}},
        std::pair{'i', std::vector<int64_t>{INT64_MAX, 0, INT64_MIN}}}) {
    const Trace t = tracer(algorithme(lettre), {"x", "x"}, table);
    const std::size_t rangee = 512 + 21 * table.size();
    uint64_t octets = 0, morceaux = 0, lignes = 0, courts = 0;
    std::string debut;
    ecrireTraceDetailCsv(t, [&](std::string_view morceau) {
      EXPECT_FALSE(morceau.empty());
      EXPECT_LE(morceau.size(), (std::size_t{1} << 16) + rangee);
      courts += morceau.size() < (std::size_t{1} << 16);
      EXPECT_EQ(morceau.back(), '\n');
      if (debut.size() < 100000) debut += morceau;
      octets += morceau.size();
      lignes += static_cast<uint64_t>(
          std::count(morceau.begin(), morceau.end(), '\n'));
      ++morceaux;
    });
    if (table.size() < 10) {
      EXPECT_EQ(debut, traceDetailCsv(t));
      EXPECT_EQ(morceaux, 1u);
    } else {
      EXPECT_EQ(octets, 350803858u);
      EXPECT_GT(morceaux, 5000u);
      // Only the last piece is short of 64 KiB.
      EXPECT_EQ(courts, 1u);
      // The header, the input and quick sort's 80 995 fine steps.
      EXPECT_EQ(lignes, 80997u);
      EXPECT_EQ(traceDetailCsv(t).substr(0, debut.size()), debut);
    }
  }
}

}  // namespace
