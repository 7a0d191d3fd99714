// The three in-place ascending sorts of a table of signed 64-bit integers.
//
// A range [first, size) designates positions first up to but not including
// size: `size` is the end position, not a length. Every operation trusts its
// arguments: ranges lie inside the table and hold what their contract says.
#pragma once

#include <cstdint>

// Sorts A[0, n) by straight insertion. Stable; no allocation, no recursion.
void triInsertion(int64_t* A, uint64_t n);
