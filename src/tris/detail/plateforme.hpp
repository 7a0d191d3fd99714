// The one test of the platform that the sorts' tuned pieces need: x86-64
// with GCC's extensions (Clang has them too): inline assembly, target
// attributes, the AVX2 intrinsics. TRI_PORTABLE keeps only the plain C++
// that any compiler and processor get, so that tests can run it on this
// machine too.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(TRI_PORTABLE)
#define TRI_X86_64 1
#else
#define TRI_X86_64 0
#endif

// Starts a function on a 64-byte boundary, a cache line and the width of
// the processor's instruction fetch and decoded-op windows, whatever the
// link puts before it: the hot loops inside then sit at the same place in
// every build that compiles them to the same code. Across five builds of
// the same sources (shipped, -O2, code shifted by 16, 32 and 48 bytes),
// quick sort over its floor spread 1.20-1.26 -> 1.17-1.21 at 3*10^5
// elements, and insertion sort 1.02-1.17 -> 1.01-1.05 at 5*10^4
// (BM_plancher*, medians of 3 rounds, one core).
#if defined(__GNUC__)
#define TRI_ALIGNE __attribute__((aligned(64)))
#else
#define TRI_ALIGNE
#endif

// Inlines a function into its callers at every optimisation level (GCC's
// -O2 keeps the partition a call of its own where -O3 inlines it), so that
// the sorts' hot paths compile to the same code in every such build.
#if defined(__GNUC__)
#define TRI_EN_LIGNE inline __attribute__((always_inline))
#else
#define TRI_EN_LIGNE inline
#endif
