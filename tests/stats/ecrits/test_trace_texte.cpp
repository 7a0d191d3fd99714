// The trace's text form byte for byte on 5, 1, 4, 2, 3: each step's range
// and placed element, the ranks among equal values, the colours.

#include "stats/ecrits/trace_texte.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Input shared by the tests without ranks, short enough to follow by hand: its five values are
// distinct and out of order, so each sort has real work to show.
const std::vector<int64_t> CINQ = {5, 1, 4, 2, 3};

// Whole texts are compared, so spacing counts too. Columns line up by characters, not bytes: the é
// of "entrée" takes two bytes in UTF-8 but one column.
TEST(TraceTexte, ShowsEachStepsRangeAndPlacedElement) {
  // The star marks the element just inserted: 2 is compared with 5, 4 and 1, then lands at
  // position 1, hence 3 comparisons.
  EXPECT_EQ(traceTexte(tracer('i', "x", CINQ)),
            "positions          0  1  2  3  4   comparaisons  écritures\n"
            "entrée             5  1  4  2  3\n"
            "insertion [0, 2) [*1  5] 4  2  3              1          2\n"
            "insertion [0, 3) [ 1 *4  5] 2  3              2          2\n"
            "insertion [0, 4) [ 1 *2  4  5] 3              3          3\n"
            "insertion [0, 5) [ 1  2 *3  4  5]             3          3\n"
            "total                                         9         10\n");
  // Merges have no star, as they place a whole range. Rows come in the order the merges finish,
  // halves before the whole, indented by depth. Writes are twice the range's length, even for [3,
  // 4, 5), already in order.
  EXPECT_EQ(traceTexte(tracer('f', "x", CINQ)),
            "positions              0  1  2  3  4   comparaisons  écritures\n"
            "entrée                 5  1  4  2  3\n"
            "  fusion [0, 1, 2)   [ 1  5] 4  2  3              1          4\n"
            "    fusion [3, 4, 5)   1  5  4[ 2  3]             1          4\n"
            "  fusion [2, 3, 5)     1  5[ 2  3  4]             2          6\n"
            "fusion [0, 2, 5)     [ 1  2  3  4  5]             4         10\n"
            "total                                             8         24\n");
  // The star is the pivot at its final place; one-element ranges get no row. Partition [0, 2)
  // changes nothing in the table yet counts 4 writes.
  EXPECT_EQ(traceTexte(tracer('r', "x", CINQ)),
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
  // On a tie the right half goes first: 1₂ is taken before 1₁, then 3₂ before 3₁, which is left
  // over after 3 comparisons.
  EXPECT_EQ(traceTexte(tracer('f', "x", t), {.egales = Egales::avecRang}),
            "positions             0   1   2   3   comparaisons  écritures\n"
            "entrée               3₁  1₁  3₂  1₂\n"
            "  fusion [0, 1, 2) [ 1₁  3₁] 3₂  1₂              1          4\n"
            "  fusion [2, 3, 4)   1₁  3₁[ 1₂  3₂]             1          4\n"
            "fusion [0, 2, 4)   [ 1₂  1₁  3₂  3₁]             3          8\n"
            "total                                            5         16\n");
  EXPECT_EQ(traceTexte(tracer('r', "x", t), {.egales = Egales::avecRang}),
            "positions             0   1   2   3   comparaisons  écritures\n"
            "entrée               3₁  1₁  3₂  1₂\n"
            "partition [0, 4)   [ 1₁ *1₂  3₂  3₁]             3          4\n"
            "  partition [2, 4)   1₁  1₂[ 3₂ *3₁]             1          4\n"
            "total                                            4          8\n");
  // Ranks of ten and more take as many subscript digits.
  std::vector<int64_t> egales(12, 5);
  const std::string texte =
      traceTexte(tracer('i', "x", egales), {.egales = Egales::avecRang});
  // Only the input's row can match, since a step's row has its counts before the newline.
  EXPECT_NE(texte.find(" 5₉  5₁₀  5₁₁  5₁₂\n"), std::string::npos) << texte;
}

TEST(TraceTexte, InColourMakesThePlacedElementBoldAndTheRestDim) {
  const std::string texte =
      traceTexte(tracer('r', "x", CINQ), {.couleur = true});
  // The star stays outside the bold codes.
  EXPECT_NE(texte.find("*\033[1m3\033[0m"), std::string::npos) << texte;
  // From partition [3, 5): the 3 before the range is dim, and its reset comes before the bracket.
  EXPECT_NE(texte.find("\033[2m3\033[0m[*"), std::string::npos) << texte;
  // Without the option, no escape character at all.
  EXPECT_EQ(traceTexte(tracer('r', "x", CINQ)).find('\033'), std::string::npos);
}

}  // namespace
