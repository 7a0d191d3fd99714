// Insertion sort: straight insertion, each new element moved down past the
// greater elements before it. The greater elements are compared and moved up
// a block at a time, in the one pass of the textbook loop.

#include "detail/balayages.hpp"
#include "tris.hpp"

void triInsertion(int64_t* A, uint64_t n) {
  // A[0, i) is sorted: insert A[i] into it.
  for (uint64_t i = 1; i < n; ++i) {
    const int64_t cle = A[i];
    // The elements greater than cle end the sorted prefix; each moves up one
    // position, by copying, and cle goes before them. Equal elements are not
    // greater, so they keep their order.
    const uint64_t j = detail::decalerPlusGrands(A, i, cle);
    A[j] = cle;
  }
}
