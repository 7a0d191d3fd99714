// The three in-place ascending sorts of a table of signed 64-bit integers.
//
// A range [first, size) designates positions first up to but not including
// size: `size` is the end position, not a length. Every operation trusts its
// arguments: ranges lie inside the table and hold what their contract says;
// the preconditions stated here are checked in Debug and test builds.
#pragma once

#include <cstdint>

// Sorts A[0, n) by straight insertion. Stable; no allocation, no recursion.
void triInsertion(int64_t* A, uint64_t n);

// Sorts A[0, size) by top-down merge sort; here `size` is the element count.
// Each merge borrows two scratch tables from the heap and frees them before it
// returns. Throws std::bad_alloc when scratch cannot be had; A then still
// holds a permutation of its elements, but not sorted.
void triFusion(int64_t* A, uint64_t size);

// Sorts the range [first, size) by merge sort, splitting it at
// (first + size) / 2: for an odd length the right run is the longer.
void sousTriFusion(int64_t* A, uint64_t first, uint64_t size);

// Requires first < middle < size, with [first, middle) and [middle, size) each
// sorted; on return [first, size) is sorted. On equal heads the right run's
// element is written first. Throws std::bad_alloc, leaving A as it was, when
// either scratch table cannot be allocated.
void fusion(int64_t* A, uint64_t first, uint64_t middle, uint64_t size);

// Copies mainT[id, id + size) to underT[0, size).
void copySousTable(const int64_t* mainT, int64_t* underT, uint64_t id,
                   uint64_t size);

// Sorts A[0, n) by quick sort: each range is partitioned around its last
// element. No allocation; the recursion never goes deeper than about log2(n).
void triRapide(int64_t* A, uint64_t n);

// Sorts the range [first, size) by quick sort. Each part left by a partition
// is sorted in turn, the shorter by a recursive call and the longer in the
// same call, which bounds the depth whatever the input.
void sousTriRapide(int64_t* A, uint64_t first, uint64_t size);

// Requires first < size. Rearranges [first, size) around the pivot
// A[size - 1] and returns its final position p: [first, p) holds the elements
// less than or equal to the pivot, in the order a single forward scan leaves
// them, and (p, size) those greater.
uint64_t partition(int64_t* A, uint64_t first, uint64_t size);

// Exchanges A[i] and A[j]; with i == j, A is unchanged.
void permuter(int64_t* A, uint64_t i, uint64_t j);
