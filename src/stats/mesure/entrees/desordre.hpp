// How far an input is from sorted, by the measures of disorder of the
// research on adaptive sorting (Mannila 1985; Estivill-Castro and Wood
// 1992): what a teacher uses to say why a sort is fast or slow on a table.
// For tri-stats' --desordre. Every measure is 0 on a sorted table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// The stable sorting permutation is the one std::stable_sort applies: the
// element at position k goes to its place in the stably sorted table, the
// number of elements less than it plus the number of equal ones before it.
struct Desordre {
  // Non-decreasing runs, minus one: the descents, a[k] < a[k - 1].
  uint64_t runs = 0;
  // n minus the longest non-decreasing subsequence: the fewest elements to
  // take out so that the rest is sorted.
  uint64_t rem = 0;
  // Elements not at their place in the stably sorted table.
  uint64_t ham = 0;
  // n minus the cycles of the stable sorting permutation: the fewest
  // exchanges that sort the table when its values are distinct (with
  // equal values, those that this permutation takes).
  uint64_t exc = 0;
  // The furthest an element is from its place in the stably sorted table.
  uint64_t max = 0;
  // The longest distance an inversion spans: q - p for p < q and
  // a[p] > a[q].
  uint64_t dis = 0;
  // The most pairs of neighbours (a[j], a[j + 1]) that one element lies
  // strictly between.
  uint64_t osc = 0;
  // Encroaching lists, minus one: each element goes to the first list
  // whose head is at least it (in front) or whose tail is at most it (at
  // the back), else starts a list of its own.
  uint64_t enc = 0;
  // The fewest non-decreasing subsequences that cover the table, minus one.
  uint64_t sus = 0;
};

// A measure of disorder as the others name it: the help and the manual page
// (`nom`), the report's CSV column (`colonne`) and its table's heading
// (`entete`), and its figure in a Desordre.
struct MesureDeDesordre {
  const char* nom;
  const char* colonne;
  const char* entete;
  uint64_t Desordre::*figure;
};

// Every measure, in the order the report's columns, the help and the manual
// page give them: a header's table, so that the report makes its columns
// of it as it compiles.
inline constexpr MesureDeDesordre MESURES_DE_DESORDRE[] = {
    {"montées", "runs", "montées", &Desordre::runs},
    {"Rem", "rem", "rem", &Desordre::rem},
    {"Ham", "ham", "ham", &Desordre::ham},
    {"Exc", "exc", "exc", &Desordre::exc},
    {"Max", "max", "max", &Desordre::max},
    {"Dis", "dis", "dis", &Desordre::dis},
    {"Osc", "osc", "osc", &Desordre::osc},
    {"Enc", "enc", "enc", &Desordre::enc},
    {"SUS", "sus", "sus", &Desordre::sus},
};

inline constexpr std::size_t NOMBRE_DE_MESURES_DE_DESORDRE =
    std::size(MESURES_DE_DESORDRE);

// The measures of table[0, n) (n < 2^31), through `travail` (resized to n)
// and a scratch table of n elements given back on return, and nothing else
// that grows with n; table is left as it was. O(n log n).
Desordre desordre(const int64_t* table, uint64_t n,
                  std::vector<int64_t>& travail);
