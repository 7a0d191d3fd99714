// Preconditions that run: TRI_PRECONDITION(condition) states what an
// operation requires of its caller.
//
// Where contracts are checked (Debug builds, the sanitizer build, the
// portable test build: any build without NDEBUG or with TRI_CHECK_CONTRACTS)
// a broken one stops the program with the condition and its place. Elsewhere
// the condition is handed to the optimiser as a fact it may rely on, so it
// must have no side effects and cost nothing to state.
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
#elif defined(__GNUC__)
#define TRI_PRECONDITION(condition) \
  ((condition) ? void(0) : __builtin_unreachable())
#else
#define TRI_PRECONDITION(condition) void(0)
#endif
