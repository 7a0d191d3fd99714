// The merge sort's scratch and the display's buffer, seen through the
// allocator: their sizes, their count, their failures; and no merge reading
// past its runs' ends, each scratch table mapped with its end against a
// page that may not be read (every pair of run lengths up to 80, long runs,
// whole sorts, each scan version), so that a read one element past a run
// stops the test in every build, not only under the sanitizers.
//
// This executable is linked with malloc and free wrapped, so that every
// allocation the library makes passes through here, where it can be
// recorded, made to fail, or placed against a page that may not be read.
// It is built twice, with the program's sorts (tri_brouillon) and with
// their portable build (tri_brouillon_portable, ctest's `portable.`).

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "commun.hpp"
#include "tris.hpp"
#include "utils.hpp"

extern "C" void* __real_malloc(std::size_t taille);
extern "C" void __real_free(void* p);

namespace {

// What the wrappers do while a test observes. Fixed storage: recording must
// not allocate.
struct Espion {
  bool actif = false;
  std::size_t appels = 0;       // successful allocations
  std::size_t liberations = 0;  // frees of non-null pointers
  std::size_t echouerA = 0;     // fail the allocation of this rank (from 1)
  std::size_t tailles[64] = {};
};

Espion espion;

}  // namespace

// While set, each block is mapped on pages of its own with its end against
// a page that may not be read, so that a read one element past it stops the
// program, in every build. Fixed storage: the live blocks, a merge's two.
bool enGarde = false;
struct BlocGarde {
  void* debut = nullptr;  // the mapping
  std::size_t longueur = 0;
  void* bloc = nullptr;  // what malloc returned
};
BlocGarde blocsGardes[8];

void* mallocGarde(std::size_t taille) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t pages = (taille + page - 1) / page;
  for (BlocGarde& b : blocsGardes) {
    if (b.bloc != nullptr) continue;
    const std::size_t longueur = (pages + 1) * page;
    void* debut = mmap(nullptr, longueur, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (debut == MAP_FAILED) return nullptr;
    char* garde = static_cast<char*>(debut) + pages * page;
    if (mprotect(garde, page, PROT_NONE) != 0) std::abort();
    b = {debut, longueur, garde - taille};
    return b.bloc;
  }
  std::abort();  // more live blocks than a merge takes
}

// Whether `p` was a guarded block, then unmapped.
bool libererGarde(void* p) {
  for (BlocGarde& b : blocsGardes) {
    if (b.bloc != p || p == nullptr) continue;
    munmap(b.debut, b.longueur);
    b = {};
    return true;
  }
  return false;
}

extern "C" void* __wrap_malloc(std::size_t taille) {
  if (enGarde) return mallocGarde(taille);
  if (!espion.actif) return __real_malloc(taille);
  const std::size_t rang = espion.appels + 1;
  if (rang == espion.echouerA) return nullptr;
  void* p = __real_malloc(taille);
  if (p == nullptr) return nullptr;
  if (espion.appels < std::size(espion.tailles)) {
    espion.tailles[espion.appels] = taille;
  }
  ++espion.appels;
  return p;
}

extern "C" void __wrap_free(void* p) {
  if (libererGarde(p)) return;
  if (espion.actif && p != nullptr) ++espion.liberations;
  __real_free(p);
}

namespace {

// Observes the allocations of one call.
template <typename F>
Espion observer(F&& appel, std::size_t echouerA = 0) {
  espion = Espion{};
  espion.echouerA = echouerA;
  espion.actif = true;
  try {
    appel();
  } catch (...) {
    espion.actif = false;
    throw;
  }
  espion.actif = false;
  return espion;
}

// Allocation sizes in elements, in the order the merges make them.
std::vector<std::size_t> enElements(const Espion& e) {
  std::vector<std::size_t> n;
  for (std::size_t k = 0; k < std::min(e.appels, std::size(e.tailles)); ++k) {
    n.push_back(e.tailles[k] / sizeof(int64_t));
  }
  return n;
}

std::vector<int64_t> melange(std::size_t n) {
  std::vector<int64_t> v(n);
  std::mt19937_64 aleas(7);
  for (auto& x : v) x = static_cast<int64_t>(aleas() % 100) - 50;
  return v;
}

TEST(MergeScratch, EmptyAndSingleTablesAllocateNothing) {
  std::vector<int64_t> A{4};
  EXPECT_EQ(observer([&] { triFusion(A.data(), 0); }).appels, 0u);
  EXPECT_EQ(observer([&] { triFusion(A.data(), 1); }).appels, 0u);
}

// The scratch sizes show where each range is split: at the floor of the
// midpoint, so that the right run is the longer.
TEST(MergeScratch, EachMergeTakesOneTablePerRunSizedToIt) {
  struct Cas {
    std::size_t n;
    std::vector<std::size_t> tailles;
  };
  const Cas tous[] = {
      {2, {1, 1}},                    // [0, 2) into [0, 1) and [1, 2)
      {3, {1, 1, 1, 2}},              // [0, 3) into [0, 1) and [1, 3)
      {5, {1, 1, 1, 1, 1, 2, 2, 3}},  // [0, 5) into [0, 2) and [2, 5)
      {8, {1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 4, 4}},
  };
  for (const auto& c : tous) {
    auto A = melange(c.n);
    const Espion e = observer([&] { triFusion(A.data(), A.size()); });
    EXPECT_EQ(enElements(e), c.tailles) << c.n << " elements";
    EXPECT_EQ(e.liberations, e.appels);
    EXPECT_TRUE(std::is_sorted(A.begin(), A.end()));
  }
}

TEST(MergeScratch, KElementsCostKMinusOneMergesAndFreeEverything) {
  auto A = melange(1000);
  const Espion e = observer([&] { triFusion(A.data(), A.size()); });
  EXPECT_EQ(e.appels, 2u * 999u);
  EXPECT_EQ(e.liberations, e.appels);
}

TEST(MergeScratch, AFailedAllocationThrowsAndLosesNoElement) {
  const auto source = melange(40);  // 39 merges, 78 allocations
  auto trie = source;
  std::sort(trie.begin(), trie.end());
  // The first merge's left and right scratch, one in the middle, the last.
  for (const std::size_t rang : {1u, 2u, 41u, 77u, 78u}) {
    auto A = source;
    EXPECT_THROW(observer([&] { triFusion(A.data(), A.size()); }, rang),
                 std::bad_alloc)
        << "allocation " << rang;
    EXPECT_EQ(espion.liberations, espion.appels) << "allocation " << rang;
    EXPECT_FALSE(std::is_sorted(A.begin(), A.end()));
    std::sort(A.begin(), A.end());
    EXPECT_EQ(A, trie) << "allocation " << rang;
  }
}

// No merge reads past its runs' ends: with each scratch table's end against
// a page that may not be read, merges of every pair of run lengths up to 80
// (below and above the two-element window's 32), of long runs (the stretch
// copies past detail::FUSION_SANS_BRANCHE) and whole sorts, with each scan
// version, end in order; a read one element past a run's end would stop the
// child process that makes them, with SIGSEGV, in every build (the
// sanitizers see it too, as a read past a heap block).
TEST(MergeScratch, NoMergeReadsPastTheEndOfItsRuns) {
  const auto fusions = [] {
    std::mt19937_64 aleas(5);
    bool enOrdre = true;
    const auto fusionner = [&](std::size_t ng, std::size_t nd,
                               uint64_t valeurs) {
      std::vector<int64_t> A(ng + nd);
      for (auto& x : A) x = static_cast<int64_t>(aleas() % valeurs);
      std::sort(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(ng));
      std::sort(A.begin() + static_cast<std::ptrdiff_t>(ng), A.end());
      enGarde = true;
      fusion(A.data(), 0, ng, ng + nd);
      enGarde = false;
      enOrdre = enOrdre && std::is_sorted(A.begin(), A.end());
    };
    for (const detail::Balayages version : commun::versionsDisponibles()) {
      const commun::AvecBalayages avec(version);
      for (std::size_t ng = 1; ng <= 80; ++ng) {
        for (std::size_t nd = 1; nd <= 80; ++nd) {
          fusionner(ng, nd, 1000);
          fusionner(ng, nd, 3);
        }
      }
      for (const std::size_t ng : {1500u, 1501u}) {
        for (const std::size_t nd : {1u, 1500u, 1502u}) {
          fusionner(ng, nd, 50);
          fusionner(nd, ng, 50);
        }
      }
      auto T = melange(5000);
      enGarde = true;
      triFusion(T.data(), T.size());
      enGarde = false;
      enOrdre = enOrdre && std::is_sorted(T.begin(), T.end());
    }
    std::exit(enOrdre ? 0 : 2);
  };
  EXPECT_EXIT(fusions(), testing::ExitedWithCode(0), "");
}

// Without its heap buffer the display writes the same line, in more writes.
TEST(DisplayBuffer, AFailedAllocationStillWritesTheWholeLine) {
  const auto T = commun::tableDuProgramme(5000);
  testing::internal::CaptureStdout();
  const Espion e = observer(
      [&] { affichertab(T.data(), static_cast<int32_t>(T.size())); }, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), commun::ligneTable(T));
  EXPECT_EQ(e.appels, 0u);  // the only allocation asked for failed
}

}  // namespace
