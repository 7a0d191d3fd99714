// What theory expects of quick sort: the pieces of its expected counts,
// each for n >= 0 unless said (attendu.hpp puts them together).
#pragma once

#include <cstdint>

#include "rationnel.hpp"

// Quick sort's mean over permutations: its comparisons 2(n+1)H_n - 4n; its
// exchanges (n+1)H_n - (4n+1)/3 for n >= 2 (a partition exchanges each
// element not greater than its pivot, then the pivot: half the comparisons,
// and one a partition, (2n-1)/3 of them).
Attendu comparaisonsRapidePermutation(uint64_t n);
Attendu echangesRapidePermutation(uint64_t n);

// Quick sort's means on n draws among K >= 2 values, from the pairs it
// compares (the manual page gives the derivation):
//   comparisons  C = n(n-1)/(2K) + 2 sum_{s=1}^{n-1} (n-s) F_s(K),
//   exchanges    n - S + (C + n(n-1)/(2K)) / 2 for n >= 2, where S is the
//                mean number of elements that end alone in a range, never
//                pivots:
//   S = K^{-n} sum_{f=0}^{K-1} [(f+1)(K-1-f) D(f)
//         + n(K-1-f)((f+1)^{n-1} - f^{n-1}) + (f+1)^n - f^n - n f^{n-1}]
//       + [n = 1],    D(f) = (f+2)^n - 2n(f+1)^{n-1} - f^n.
// Each takes a few thousand terms at most, whatever n and K.
Attendu comparaisonsRapideTirages(uint64_t n, uint64_t K);
Attendu echangesRapideTirages(uint64_t n, uint64_t K);
