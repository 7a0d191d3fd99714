// What theory expects of merge sort: the pieces of its expected counts,
// each for n >= 0 unless said (attendu.hpp puts them together).
#pragma once

#include <cstdint>

#include "rationnel.hpp"

// Merge sort's top-down split, n elements: the sum of the sizes of its
// merges, n*ceil(log2 n) - 2^ceil(log2 n) + n (half its writes); its best
// case B(n) = B(floor(n/2)) + B(ceil(n/2)) + floor(n/2); its worst case
// n*ceil(log2 n) - 2^ceil(log2 n) + 1; its comparisons on one value,
// C(n) = C(floor(n/2)) + C(ceil(n/2)) + ceil(n/2) (the right run's head goes
// first on equal heads); and its mean over permutations, E(n) =
// E(floor(n/2)) + E(ceil(n/2)) + a + b - a/(b+1) - b/(a+1), a and b the
// halves. n <= 2^32.
uint64_t elementsFusionnes(uint64_t n);
uint64_t minComparaisonsFusion(uint64_t n);
uint64_t maxComparaisonsFusion(uint64_t n);
uint64_t comparaisonsFusionConstante(uint64_t n);
Attendu comparaisonsFusionPermutation(uint64_t n);

// Merge sort's mean comparisons on n draws among K >= 2 values: the sizes
// of its merges less what each leaves in the run not used up, whose mean
// for runs of a and b draws is b F_a(K) + a (F_b(K) + 1/K) (puissances.hpp):
// the right run's draws above the left run's largest, or the left run's
// draws at least the right run's largest. Every run of a merge is again
// independent draws, so the merges add up.
Attendu comparaisonsFusionTirages(uint64_t n, uint64_t K);
