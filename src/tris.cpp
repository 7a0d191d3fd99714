#include "tris.hpp"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

namespace {

// Merges up to this long choose each element without a branch: their runs
// are short and interleave at random, so a branch would be mispredicted
// half the time. Longer runs of the program's 50 values come in long
// stretches from one side, which a branch predicts well.
constexpr uint64_t FUSION_SANS_BRANCHE = 64;

// Copies shorter than this are done in place: most merges are of one or two
// elements, where calling memcpy would cost more than the copy.
constexpr uint64_t COPIE_EN_LIGNE = 16;

// Copies src[0, n) to dst[0, n); the two do not overlap.
inline void copier(const int64_t* src, int64_t* dst, uint64_t n) {
  if (n < COPIE_EN_LIGNE) {
    for (uint64_t k = 0; k < n; ++k) dst[k] = src[k];
  } else {
    std::memcpy(dst, src, n * sizeof(int64_t));
  }
}

}  // namespace

void reglerAllocateur() {
#if defined(__GLIBC__)
  // Scratch below 32 MiB, the largest threshold glibc accepts, comes from
  // the heap, and the heap is never trimmed: each merge then reuses pages
  // an earlier one faulted in. The peak stays that of the largest merge.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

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
  // order; ag[indg] and ad[indd] are the heads still to place, and on equal
  // heads the right one goes first.
  uint64_t indg = 0;
  uint64_t indd = 0;
  uint64_t i = first;
  if (size - first <= FUSION_SANS_BRANCHE) {
    while (indg < n1 && indd < n2) {
      const int64_t g = ag[indg];
      const int64_t d = ad[indd];
      const bool gauche = g < d;
      A[i++] = gauche ? g : d;
      indg += gauche;
      indd += !gauche;
    }
  } else {
    while (indg < n1 && indd < n2) {
      if (ag[indg] < ad[indd]) {
        A[i++] = ag[indg++];
      } else {
        A[i++] = ad[indd++];
      }
    }
  }
  // One run is used up. What is left of the left run goes at the end; what
  // is left of the right run already sits there, where it was copied from.
  copier(ag + indg, A + i, n1 - indg);

  std::free(ag);
  std::free(ad);
}

void copySousTable(const int64_t* mainT, int64_t* underT, uint64_t id,
                   uint64_t size) {
  copier(mainT + id, underT, size);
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
