#include "memoire.hpp"

#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void reglerAllocateur() {
#if defined(__GLIBC__)
  // Scratch below 32 MiB, the largest threshold glibc accepts, comes from
  // the heap, and the heap is never trimmed: each merge then reuses pages
  // an earlier one faulted in. The peak stays that of the largest merge.
  // Measured: system time of `tri f 10000000 0` 0.21 s -> 0.09 s.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}
