// The process's memory, as the driver manages it.
#pragma once

// Tunes the C library's allocator for merge sort's scratch, process-wide:
// freed scratch stays in the heap for the next merges instead of being given
// back to the system and faulted in again. Call once, before sorting; the
// sorts are correct without it.
void reglerAllocateur();
