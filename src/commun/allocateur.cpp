// The C library's allocator tuned for merge sort's scratch.

#include "allocateur.hpp"

#include <climits>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void reglerAllocateur() {
#if defined(__GLIBC__)
  // Without mmap, every block comes from the heap, and the heap is never
  // trimmed: each merge reuses pages an earlier one faulted in, and the
  // heap's top is that of the table and the largest merge, 16 bytes an
  // element. With mmap for the blocks above its threshold (32 MiB at most),
  // the top merges mapped new scratch while the heap kept that of the
  // smaller merges: peaks 56 MB above that at 3*10^7 elements.
  // Measured on whole `tri f` runs (9 and 5 alternated runs, one core):
  // 10^7 elements 0.98x the time, 10^8 elements 0.86x (system time 2.7 s ->
  // 1.4 s), peak 1575 -> 1527 MiB.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

namespace {

// Where the reserve's block is seen from outside, so that the compiler keeps
// an allocation that nothing reads.
void* volatile blocReserve = nullptr;

}  // namespace

bool reserverTas(std::size_t octets) {
  void* bloc = std::malloc(octets);
  if (bloc == nullptr) return false;
  blocReserve = bloc;
  std::free(bloc);
  return true;
}
