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
// (none of them 0), exactly at every size: O(number of values) with a
// lgamma for each multiplicity above 64, and where log2 of the multinomial
// lies within 4e-18 of its magnitude of an integer (2.5e-7 at n = 2^31:
// rarely), O(n) more to decide.
uint64_t borneInferieure(std::span<const uint64_t> multiplicites);
// The same for n distinct values: ceil(log2 n!).
uint64_t borneInferieureDistincts(uint64_t n);

namespace detail {
// Whether n! / prod c! <= 2^k, for n = the sum of `multiplicites` (n
// distinct values where it is empty) and the multinomial at least 2^60,
// decided exactly from n! and prod c! enclosed in mantissas of 128 bits,
// more where that does not tell: the lower bound's last resort, where
// lgamma's estimate lies within its error of k. O(n).
bool multinomialAuPlus(uint64_t n, std::span<const uint64_t> multiplicites,
                       int64_t k);
}  // namespace detail
