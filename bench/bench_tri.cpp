// Benchmarks of the program's operations on the tables it makes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tris.hpp"

namespace {

// A table like the program's: values 0 to 49 from the C library's generator.
std::vector<int64_t> tableDuProgramme(std::size_t n) {
  std::srand(1);
  std::vector<int64_t> t(n);
  for (auto& v : t) v = static_cast<int64_t>(std::rand()) % 50;
  return t;
}

void BM_triInsertion(benchmark::State& etat) {
  const auto source = tableDuProgramme(static_cast<std::size_t>(etat.range(0)));
  std::vector<int64_t> t(source.size());
  for (auto _ : etat) {
    etat.PauseTiming();
    t = source;
    etat.ResumeTiming();
    triInsertion(t.data(), t.size());
    benchmark::DoNotOptimize(t.data());
  }
  etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(BM_triInsertion)->RangeMultiplier(10)->Range(10, 100000);

}  // namespace

BENCHMARK_MAIN();
