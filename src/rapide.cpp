// Quick sort: Lomuto's partition around each range's last element, then the
// two parts. The partition's first stretch, where every exchange would be of
// an element with itself, is found by a block scan; on the runs of equal
// values that the program's tables end in, that scan is the whole partition.

#include "detail/balayages.hpp"
#include "detail/contrat.hpp"
#include "tris.hpp"

void triRapide(int64_t* A, uint64_t n) { sousTriRapide(A, 0, n); }

void sousTriRapide(int64_t* A, uint64_t first, uint64_t size) {
  // [first, size) is what remains to sort of this call's range. The shorter
  // part goes to a recursive call and the longer stays in this loop, so the
  // depth stays below log2 of the length whatever the input.
  while (first + 1 < size) {
    const uint64_t middle = partition(A, first, size);
    if (middle - first < size - middle) {
      sousTriRapide(A, first, middle);
      first = middle + 1;
    } else {
      sousTriRapide(A, middle + 1, size);
      size = middle;
    }
  }
}

uint64_t partition(int64_t* A, uint64_t first, uint64_t size) {
  TRI_PRECONDITION(first < size);
  const uint64_t dernier = size - 1;
  const int64_t pivot = A[dernier];
  // Until the scan meets an element greater than the pivot, each exchange is
  // of an element with itself: find where that stops without making them.
  uint64_t i = detail::premierPlusGrand(A, first, dernier, pivot);
  // [first, i) is <= pivot and [i, j) is > pivot.
  for (uint64_t j = i + 1; j < dernier; ++j) {
    if (A[j] <= pivot) {
      permuter(A, i, j);
      ++i;
    }
  }
  permuter(A, i, dernier);
  return i;
}

void permuter(int64_t* A, uint64_t i, uint64_t j) {
  const int64_t inter = A[i];
  A[i] = A[j];
  A[j] = inter;
}
