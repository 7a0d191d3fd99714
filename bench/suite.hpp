// What the benchmark suite's files share: the program's tables and the sizes
// each sort is measured at.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "commun/arguments.hpp"
#include "utils.hpp"

namespace suite {

// How many benchmarks found a fault (a sort that did not sort, a floor that
// does not replay its sort); the suite's exit status is 1 if any did, so
// that the smoke run among the tests fails on it.
inline int& echecs() {
  static int n = 0;
  return n;
}

// Stops the benchmark on a fault: reported in its row, on standard error,
// and in the suite's exit status. (A benchmark this processor cannot run
// is skipped with SkipWithError alone: that is not a fault.)
inline void echouer(benchmark::State& etat, const char* message) {
  std::fprintf(stderr, "tri_bench: %s, at %lld elements\n", message,
               static_cast<long long>(etat.range(0)));
  etat.SkipWithError(message);
  ++echecs();
}

// A table as the program makes it, from the generator's first draws (its
// unseeded state is the one srand(1) sets).
inline std::vector<int64_t> tableDuProgramme(std::size_t n) {
  std::srand(1);
  std::vector<int64_t> t(n);
  remplirTab(t.data(), static_cast<int64_t>(n), BORNE_VALEURS);
  return t;
}

// Sizes from 10 up to Jusqua, three steps a decade.
template <int64_t Jusqua>
void tailles(benchmark::internal::Benchmark* b) {
  for (int64_t n = 10; n <= Jusqua; n *= 10) {
    b->Arg(n);
    if (2 * n <= Jusqua) b->Arg(2 * n);
    if (5 * n <= Jusqua) b->Arg(5 * n);
  }
}

// Adds to the suite's context what the floors raced: the scans' version and
// width, quick sort's floor read, and what decides the C library's memmove
// and memcpy (bench/planchers.cpp).
void decrirePlanchers();

// The largest size each sort is measured at: insertion sort's quadratic
// time keeps it smaller.
constexpr int64_t JUSQUA_INSERTION = 200'000;
constexpr int64_t JUSQUA_FUSION = 10'000'000;
constexpr int64_t JUSQUA_RAPIDE = 1'000'000;

// The sizes of insertion sort's benchmarks: up to 10^5, and 2*10^5.
inline void taillesInsertion(benchmark::internal::Benchmark* b) {
  tailles<JUSQUA_INSERTION / 2>(b);
  b->Arg(JUSQUA_INSERTION);
}

// The sizes of quick sort's benchmarks: up to 10^6, and 3*10^5, the size
// of its whole-run comparison.
inline void taillesRapide(benchmark::internal::Benchmark* b) {
  tailles<JUSQUA_RAPIDE>(b);
  b->Arg(300'000);
}

}  // namespace suite
