#include "tris.hpp"

#include <cstdlib>
#include <new>

void triInsertion(int64_t* A, uint64_t n) {
  // A[0, i) is sorted: insert A[i] into it.
  for (uint64_t i = 1; i < n; ++i) {
    const int64_t cle = A[i];
    // j is one past the position being compared, so that it never has to
    // step below 0; the strict comparison keeps equal elements in order.
    uint64_t j = i;
    for (; j > 0 && cle < A[j - 1]; --j) A[j] = A[j - 1];
    A[j] = cle;
  }
}

// ---------------------------------------------------------------------------
// Merge sort.

void triFusion(int64_t* A, uint64_t size) { sousTriFusion(A, 0, size); }

void sousTriFusion(int64_t* A, uint64_t first, uint64_t size) {
  if (!(first + 1 < size)) return;  // fewer than two elements
  // The floor of (first + size) / 2, without the sum's overflow.
  const uint64_t middle = first + (size - first) / 2;
  sousTriFusion(A, first, middle);
  sousTriFusion(A, middle, size);
  fusion(A, first, middle, size);
}

void fusion(int64_t* A, uint64_t first, uint64_t middle, uint64_t size) {
  const uint64_t n1 = middle - first;
  const uint64_t n2 = size - middle;

  auto* ag = static_cast<int64_t*>(std::malloc(n1 * sizeof(int64_t)));
  if (ag == nullptr) throw std::bad_alloc();
  auto* ad = static_cast<int64_t*>(std::malloc(n2 * sizeof(int64_t)));
  if (ad == nullptr) {
    std::free(ag);
    throw std::bad_alloc();
  }
  copySousTable(A, ag, first, n1);
  copySousTable(A, ad, middle, n2);

  // A[first, i) holds the indg + indd smallest elements of both runs, in
  // order; ag[indg] and ad[indd] are the heads still to place.
  uint64_t indg = 0;
  uint64_t indd = 0;
  for (uint64_t i = first; i < size; ++i) {
    if (indg == n1) {
      A[i] = ad[indd++];
    } else if (indd == n2) {
      A[i] = ag[indg++];
    } else if (ag[indg] < ad[indd]) {
      A[i] = ag[indg++];
    } else {
      A[i] = ad[indd++];
    }
  }

  std::free(ag);
  std::free(ad);
}

void copySousTable(const int64_t* mainT, int64_t* underT, uint64_t id,
                   uint64_t size) {
  for (uint64_t k = 0; k < size; ++k) underT[k] = mainT[id + k];
}

// ---------------------------------------------------------------------------
// Quick sort.

void triRapide(int64_t* A, uint64_t n) { sousTriRapide(A, 0, n); }

void sousTriRapide(int64_t* A, uint64_t first, uint64_t size) {
  // [first, size) is what remains to sort of this call's range.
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
  const int64_t pivot = A[size - 1];
  // [first, i) is <= pivot and [i, j) is > pivot.
  uint64_t i = first;
  for (uint64_t j = first; j + 1 < size; ++j) {
    if (A[j] <= pivot) {
      permuter(A, i, j);
      ++i;
    }
  }
  permuter(A, i, size - 1);
  return i;
}

void permuter(int64_t* A, uint64_t i, uint64_t j) {
  const int64_t inter = A[i];
  A[i] = A[j];
  A[j] = inter;
}
