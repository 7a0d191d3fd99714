// The merge sort's scratch and the display's buffer, seen through the
// allocator. This executable is
// linked with malloc and free wrapped, so that every allocation the library
// makes passes through here, where it can be recorded or made to fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

extern "C" void* __wrap_malloc(std::size_t taille) {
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
