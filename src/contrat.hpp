// Preconditions that run: TRI_PRECONDITION(condition) states what an
// operation requires of its caller.
//
// Where contracts are checked (Debug builds, the sanitizer build, the
// portable test build: any build without NDEBUG or with TRI_CHECK_CONTRACTS)
// a broken one stops the program with the condition and its place. Elsewhere
// it is not evaluated at all (its names stay referenced, so that no
// variable turns unused), and never handed to the optimiser as an
// assumption: a broken precondition cannot license the compiler to remove
// the code around it.
// Measured with the conditions given to the optimiser as assumptions, then
// without: BM_triFusion/1000000 1.001, BM_triRapide/100000 0.990,
// BM_triInsertion/20000 0.990 (medians of 9 alternated runs): nothing to
// keep them for.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace detail {

[[noreturn]] inline void contratRompu(const char* condition,
                                      const char* fichier, int ligne) {
  std::fprintf(stderr, "précondition non tenue : %s (%s:%d)\n", condition,
               fichier, ligne);
  std::abort();
}

}  // namespace detail

#if !defined(NDEBUG) || defined(TRI_CHECK_CONTRACTS)
#define TRI_PRECONDITION(condition) \
  ((condition) ? void(0)            \
               : ::detail::contratRompu(#condition, __FILE__, __LINE__))
#else
#define TRI_PRECONDITION(condition) static_cast<void>(sizeof((condition)))
#endif
