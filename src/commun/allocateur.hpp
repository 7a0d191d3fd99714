// The C library's allocator, tuned once for the whole process.
#pragma once

#include <cstddef>

// Tunes the C library's allocator for merge sort's scratch, process-wide:
// every block comes from the heap, which is never trimmed, so each merge
// reuses pages an earlier one faulted in, and the heap never holds more than
// the table and the largest merge's scratch. Call once, before the first
// allocation of a table; the sorts are correct without it.
void reglerAllocateur();

// Takes `octets` from the allocator at once and gives them back. With the
// tuning above the heap keeps them (up to its trim threshold, 2 GiB), so
// that blocks taken later, up to that much at a time, come from pages
// already mapped: a limit on the address space or on the data segment that
// leaves no room for them fails here, not part-way through a run. False
// when they could not be had.
bool reserverTas(std::size_t octets);
