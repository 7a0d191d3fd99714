#include "tris.hpp"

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
