// What an input table holds, whatever sorts it: its inversions, its distinct
// values and the fewest comparisons a comparison sort needs on average over
// every order of those values. For tri-stats' --theorie.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct Theorie {
  uint64_t inversions = 0;         // pairs p < q with A[p] > A[q]
  uint64_t valeursDistinctes = 0;  // how many values the table holds
  // ceil(log2(n! / prod c_v!)) for the multiplicities c_v of the values:
  // the information-theoretic lower bound on comparisons, on average over
  // the distinct orders of the table's values (0 for a table of one value).
  uint64_t borneInferieure = 0;
};

// What table[0, n) holds, through `travail` (resized to n) and a scratch
// table of n elements given back on return, and nothing else that grows
// with n; table is left as it was. O(n log n).
Theorie analyserEntree(const int64_t* table, uint64_t n,
                       std::vector<int64_t>& travail);

// The inversions of A[0, n), counted while A is merge-sorted through
// brouillon[0, n / 2): for values (int64_t) and input positions (uint32_t).
template <typename T>
uint64_t compterInversions(T* A, uint64_t n, T* brouillon);

// ceil(log2(n! / prod c!)) for n = the sum of the multiplicities `c`
// (none of them 0): exact while the multinomial fits in 64 bits, else from
// lgamma, within 1 of the exact figure.
uint64_t borneInferieure(std::span<const uint64_t> multiplicites);
