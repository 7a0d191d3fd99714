// The C library's allocator, tuned once for the whole process.
#pragma once

// Tunes the C library's allocator for merge sort's scratch, process-wide:
// every block comes from the heap, which is never trimmed, so each merge
// reuses pages an earlier one faulted in, and the heap never holds more than
// the table and the largest merge's scratch. Call once, before the first
// allocation of a table; the sorts are correct without it.
void reglerAllocateur();
