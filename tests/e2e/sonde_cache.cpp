// The probe the cachegrind test runs (and bench/cache.py, for the library's
// sorts, which the model cannot see): one sort on the table tri-stats
// measures, and nothing else, so that cachegrind's count of the
// whole run less that of the same run without the sort is the sort's.
//
//   tri_sonde_cache LETTRE TAILLE FORME [simples]
//
// LETTRE is i, f or r, s or t (std::sort, std::stable_sort), or - for no
// sort; FORME is aleatoire or permutation;
// with simples, the sorts run their plain scans, one element a read (the
// processor's widest scans read 32 bytes at once, which cachegrind counts
// as one miss where such a read spans two lines and both miss). The table
// starts on a 64-byte boundary, as the cache model's does, and the
// allocator is tuned as the programs tune it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "commun/allocateur.hpp"
#include "stats/mesure/entrees/entrees.hpp"
#include "tris.hpp"
#include "tris/detail/balayages.hpp"

int main(int argc, char* argv[]) {
  if (argc != 4 && !(argc == 5 && std::string_view(argv[4]) == "simples")) {
    std::fprintf(
        stderr,
        "usage: %s i|f|r|s|t|- taille aleatoire|permutation [simples]\n",
        argv[0]);
    return 2;
  }
  reglerAllocateur();
  if (argc == 5) detail::utiliserBalayages(detail::Balayages::simples);
  const auto n = static_cast<uint64_t>(std::strtoull(argv[2], nullptr, 10));
  const std::string_view forme = argv[3];
  auto* table = static_cast<int64_t*>(
      std::aligned_alloc(64, (n * sizeof(int64_t) + 63) / 64 * 64));
  if (table == nullptr || n == 0) return 2;
  remplirEntree({.genre = forme == "permutation" ? Forme::Genre::permutation
                                                 : Forme::Genre::aleatoire},
                table, static_cast<int64_t>(n));
  // The cache then holds none of the table, as the model's at the start of
  // a sort: a scan of 4 MiB of other data, larger than any cache the test
  // models, comes between.
  {
    constexpr std::size_t AUTRES = std::size_t{1} << 19;
    auto* autres = static_cast<int64_t*>(std::calloc(AUTRES, sizeof(int64_t)));
    if (autres == nullptr) return 2;
    volatile int64_t lu = 0;
    for (std::size_t k = 0; k < AUTRES; k += 8) lu = lu + autres[k];
    std::free(autres);
  }
  switch (argv[1][0]) {
    case 'i':
      triInsertion(table, n);
      break;
    case 'f':
      triFusion(table, n);
      break;
    case 'r':
      triRapide(table, n);
      break;
    case 's':
      std::sort(table, table + n);
      break;
    case 't':
      std::stable_sort(table, table + n);
      break;
    default:
      break;
  }
  // Nothing after the sort touches the table.
  std::free(table);
  return 0;
}
