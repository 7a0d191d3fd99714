// The sorts and their steps. One property suite for all three sorts
// against std::sort: every permutation up to 8 elements, every word of
// three letters up to 7, and larger tables (sorted, reversed, equal, few
// values, the extremes...); the followed sorts' origins, element by
// element, against the textbook algorithms run on tagged elements
// (manuel.hpp). The merge and partition steps as tables of cases, the merge
// on a grid of run lengths, quick sort on a small stack, the preconditions;
// the block scan on every range up to 100 elements with its first greater
// element at each place, and insertion's shift on every sorted prefix up
// to 100 elements with each count of greater elements, at each of the
// eight places a prefix can start in a 64-byte line, nothing written
// outside the run.
//
// Every test runs with each version of the block scans this processor has,
// so that the plain scans run beside the merge step they ship with on
// processors without AVX2. The file is built twice: against the program's
// sorts (tri_tests) and against their portable build with its
// preconditions checked (tri_tests_portable, ctest's `portable.`).

#include "tris.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "tris/comptes.hpp"

namespace {

using commun::aleatoires;
using commun::AvecBalayages;
using commun::croissants;
using commun::decroissants;
using commun::MAX64;
using commun::MIN64;
using detail::Balayages;

const std::vector<Balayages> VERSIONS = commun::versionsDisponibles();

// Runs `test` once with each scan version this processor has (the others
// are named before the tests run), naming the version on failure.
template <typename F>
void avecChaqueVersion(F test) {
  for (const Balayages version : VERSIONS) {
    SCOPED_TRACE(commun::nom(version));
    const AvecBalayages avec(version);
    test();
  }
}

// ---------------------------------------------------------------------------
// One property suite for every sort: each input, sorted in place, must equal
// a sorted copy of it.

struct Tri {
  const char* nom;
  void (*trier)(int64_t*, uint64_t);
};

const Tri TRIS[] = {
    {"triInsertion", triInsertion},
    {"triFusion", triFusion},
    {"triRapide", triRapide},
};

struct Entree {
  const char* nom;
  std::vector<int64_t> (*creer)();
};

const Entree ENTREES[] = {
    {"empty", [] { return std::vector<int64_t>{}; }},
    {"one", [] { return std::vector<int64_t>{42}; }},
    {"sorted", [] { return croissants(2000, -100); }},
    {"reversed", [] { return decroissants(2000); }},
    {"equal", [] { return std::vector<int64_t>(2000, 7); }},
    {"few_values", [] { return aleatoires(3000, 0, 3, 1); }},
    {"like_the_program", [] { return aleatoires(5000, 0, 49, 2); }},
    {"full_range", [] { return aleatoires(4000, MIN64, MAX64, 3); }},
    {"negative", [] { return aleatoires(999, -1000, -1, 4); }},
    {"odd_length", [] { return aleatoires(1023, -50, 50, 5); }},
    {"extremes",
     [] {
       return std::vector<int64_t>{MAX64, 0,     MIN64, -1,        MAX64,
                                   1,     MIN64, -1,    MAX64 - 1, MIN64 + 1};
     }},
    {"sawtooth",
     [] {
       std::vector<int64_t> v(3000);
       for (std::size_t i = 0; i < v.size(); ++i) {
         v[i] = static_cast<int64_t>(i % 37);
       }
       return v;
     }},
};

void PrintTo(const Tri& t, std::ostream* os) { *os << t.nom; }
void PrintTo(const Entree& e, std::ostream* os) { *os << e.nom; }

class SortProperties
    : public testing::TestWithParam<std::tuple<Tri, Balayages, Entree>> {};

TEST_P(SortProperties, SortsLikeStdSortAndLeavesWhatFollowsAlone) {
  const auto& [tri, version, entree] = GetParam();
  if (!detail::disponibles(version)) GTEST_SKIP() << commun::absente(version);
  const AvecBalayages avec(version);
  std::vector<int64_t> v = entree.creer();
  std::vector<int64_t> attendu = v;
  std::sort(attendu.begin(), attendu.end());
  v.push_back(MIN64);  // smaller than anything: must not be drawn in
  tri.trier(v.data(), v.size() - 1);
  EXPECT_EQ(v.back(), MIN64);
  v.pop_back();
  EXPECT_EQ(v, attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Sorts, SortProperties,
    testing::Combine(testing::ValuesIn(TRIS),
                     testing::ValuesIn(commun::versionsConstruites()),
                     testing::ValuesIn(ENTREES)),
    [](const auto& p) {
      return std::string(std::get<0>(p.param).nom) + "_" +
             commun::nom(std::get<1>(p.param)) + "_" + std::get<2>(p.param).nom;
    });

// The followed sorts carry each element's input position as the textbook
// algorithms carry tagged elements: the same origins, element by element,
// on every input (runs of a few values take the merge's stretch path).
struct Suivie {
  char lettre;
  Suivi (*suivre)(int64_t*, uint64_t);
};

const Suivie SUIVIES[] = {
    {'i', suivreInsertion}, {'f', suivreFusion}, {'r', suivreRapide}};

TEST(FollowedSorts, CarryEachElementAsTheTextbookAlgorithmsDo) {
  avecChaqueVersion([] {
    for (const Suivie& s : SUIVIES) {
      for (const Entree& e : ENTREES) {
        SCOPED_TRACE(testing::Message() << s.lettre << " " << e.nom);
        const std::vector<int64_t> entree = e.creer();
        std::vector<manuel::Element> etiquetee;
        manuel::trier(s.lettre, entree, etiquetee);
        std::vector<int64_t> v = entree;
        const Suivi suivi = s.suivre(v.data(), v.size());
        ASSERT_EQ(v, manuel::valeurs(etiquetee));
        ASSERT_EQ(suivi.origines.size(), v.size());
        for (std::size_t k = 0; k < v.size(); ++k) {
          ASSERT_EQ(suivi.origines[k], etiquetee[k].origine) << k;
        }
      }
    }
  });
}

class ExhaustiveSmallInputs
    : public testing::TestWithParam<std::tuple<Tri, Balayages>> {
 protected:
  void SetUp() override {
    const Balayages version = std::get<1>(GetParam());
    if (!detail::disponibles(version)) GTEST_SKIP() << commun::absente(version);
  }

  void verifier(std::vector<int64_t> v) {
    std::vector<int64_t> attendu = v;
    std::sort(attendu.begin(), attendu.end());
    std::get<0>(GetParam()).trier(v.data(), v.size());
    ASSERT_EQ(v, attendu);
  }
};

TEST_P(ExhaustiveSmallInputs, EveryPermutationUpToEight) {
  const AvecBalayages avec(std::get<1>(GetParam()));
  for (std::size_t n = 0; n <= 8; ++n) {
    for (const auto& p : commun::permutations(n)) {
      verifier(p);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_P(ExhaustiveSmallInputs, EveryWordOfThreeLettersUpToSeven) {
  const AvecBalayages avec(std::get<1>(GetParam()));
  for (std::size_t n = 0; n <= 7; ++n) {
    for (const auto& mot : commun::mots(n)) {
      verifier(mot);
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sorts, ExhaustiveSmallInputs,
    testing::Combine(testing::ValuesIn(TRIS),
                     testing::ValuesIn(commun::versionsConstruites())),
    [](const auto& p) {
      return std::string(std::get<0>(p.param).nom) + "_" +
             commun::nom(std::get<1>(p.param));
    });

// ---------------------------------------------------------------------------
// Merge sort's steps.

struct CasFusion {
  const char* nom;
  std::vector<int64_t> avant;
  uint64_t first, middle, size;
  std::vector<int64_t> apres;
};

void PrintTo(const CasFusion& f, std::ostream* os) { *os << f.nom; }

class FusionCases : public testing::TestWithParam<CasFusion> {};

TEST_P(FusionCases, MergesTheTwoRunsInPlace) {
  const CasFusion& f = GetParam();
  avecChaqueVersion([&] {
    std::vector<int64_t> A = f.avant;
    fusion(A.data(), f.first, f.middle, f.size);
    EXPECT_EQ(A, f.apres);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Fusion, FusionCases,
    testing::Values(
        CasFusion{.nom = "tie_between_the_runs",
                  .avant = {1, 4, 9, 2, 4, 8},
                  .first = 0,
                  .middle = 3,
                  .size = 6,
                  .apres = {1, 2, 4, 4, 8, 9}},
        // Positions 0 and 7 lie outside the range and must not move.
        CasFusion{.nom = "inner_range",
                  .avant = {0, 3, 3, 5, 1, 3, 7, 7},
                  .first = 1,
                  .middle = 4,
                  .size = 7,
                  .apres = {0, 1, 3, 3, 3, 5, 7, 7}},
        CasFusion{.nom = "one_and_one",
                  .avant = {2, 1},
                  .first = 0,
                  .middle = 1,
                  .size = 2,
                  .apres = {1, 2}},
        CasFusion{.nom = "left_all_greater",
                  .avant = {7, 8, 9, 1, 2},
                  .first = 0,
                  .middle = 3,
                  .size = 5,
                  .apres = {1, 2, 7, 8, 9}},
        CasFusion{.nom = "right_all_greater",
                  .avant = {1, 2, 7, 8, 9},
                  .first = 0,
                  .middle = 2,
                  .size = 5,
                  .apres = {1, 2, 7, 8, 9}},
        CasFusion{.nom = "interleaved",
                  .avant = {1, 3, 5, 7, 2, 4, 6, 8},
                  .first = 0,
                  .middle = 4,
                  .size = 8,
                  .apres = {1, 2, 3, 4, 5, 6, 7, 8}},
        CasFusion{.nom = "extremes",
                  .avant = {MIN64, MAX64, MIN64, 0},
                  .first = 0,
                  .middle = 2,
                  .size = 4,
                  .apres = {MIN64, MIN64, 0, MAX64}}),
    [](const auto& p) { return std::string(p.param.nom); });

// Merges of run lengths around each one the merge treats its own way (the
// two- and three-element ranges, short runs, the two-element window from
// runs of 32, the switch to stretch-wise merges at 1024 elements), on few
// values, on the program's values and on the extremes, inside a larger
// table: the range ends sorted and the rest is untouched.
TEST(Fusion, MergesEveryGridOfRunLengths) {
  const uint64_t longueurs[] = {1,  2,  3,   4,   15,   16,   17,   31,
                                32, 33, 511, 512, 1023, 1024, 1025, 3000};
  const std::pair<int64_t, int64_t> valeurs[] = {
      {0, 3}, {0, 49}, {MIN64, MAX64}};
  avecChaqueVersion([&] {
    uint64_t graine = 10;
    for (const uint64_t ng : longueurs) {
      for (const uint64_t nd : longueurs) {
        for (const auto& [bas, haut] : valeurs) {
          auto g = aleatoires(ng, bas, haut, ++graine);
          auto d = aleatoires(nd, bas, haut, ++graine);
          if (bas == MIN64) {  // the extremes at the heads and the ends
            g.front() = d.front() = MIN64;
            g.back() = d.back() = MAX64;
          }
          std::sort(g.begin(), g.end());
          std::sort(d.begin(), d.end());
          std::vector<int64_t> A{-7};
          A.insert(A.end(), g.begin(), g.end());
          A.insert(A.end(), d.begin(), d.end());
          A.push_back(-8);
          std::vector<int64_t> attendu = A;
          std::sort(attendu.begin() + 1, attendu.end() - 1);

          fusion(A.data(), 1, 1 + ng, 1 + ng + nd);
          ASSERT_EQ(A, attendu)
              << ng << "+" << nd << " in [" << bas << ", " << haut << "]";
        }
      }
    }
  });
}

TEST(CopySousTable, CopiesTheRunFromItsStartToTheStartOfTheScratch) {
  const std::vector<int64_t> source{10, 11, 12, 13, 14, 15};
  std::vector<int64_t> cible(4, -1);
  copySousTable(source.data(), cible.data(), 2, 3);
  EXPECT_EQ(cible, (std::vector<int64_t>{12, 13, 14, -1}));
  copySousTable(source.data(), cible.data(), 5, 0);
  EXPECT_EQ(cible, (std::vector<int64_t>{12, 13, 14, -1}));
}

TEST(SousTriFusion, SortsOnlyItsRange) {
  avecChaqueVersion([] {
    std::vector<int64_t> A{99, 5, -2, 8, 8, 0, -7, MIN64};
    sousTriFusion(A.data(), 1, 7);
    EXPECT_EQ(A, (std::vector<int64_t>{99, -7, -2, 0, 5, 8, 8, MIN64}));
  });
}

TEST(SousTriFusion, LeavesRangesOfFewerThanTwoAlone) {
  std::vector<int64_t> A{3, 2, 1};
  sousTriFusion(A.data(), 1, 2);
  sousTriFusion(A.data(), 2, 2);
  sousTriFusion(A.data(), 2, 1);
  EXPECT_EQ(A, (std::vector<int64_t>{3, 2, 1}));
}

// ---------------------------------------------------------------------------
// Quick sort's steps.

struct CasPartition {
  const char* nom;
  std::vector<int64_t> avant;
  uint64_t first, size;
  std::vector<int64_t> apres;
  uint64_t position;  // where the pivot ends
};

void PrintTo(const CasPartition& p, std::ostream* os) { *os << p.nom; }

class PartitionCases : public testing::TestWithParam<CasPartition> {};

// The exact arrangement is checked, not just the partition property: every
// range must be rearranged the way one forward scan rearranges it.
TEST_P(PartitionCases, LeavesTheScansArrangement) {
  const CasPartition& p = GetParam();
  avecChaqueVersion([&] {
    std::vector<int64_t> A = p.avant;
    EXPECT_EQ(partition(A.data(), p.first, p.size), p.position);
    EXPECT_EQ(A, p.apres);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Partition, PartitionCases,
    testing::Values(CasPartition{.nom = "pivot_3",
                                 .avant = {5, 1, 4, 2, 3},
                                 .first = 0,
                                 .size = 5,
                                 .apres = {1, 2, 3, 5, 4},
                                 .position = 2},
                    CasPartition{.nom = "repeated_pivot",
                                 .avant = {7, 2, 9, 4, 4, 1, 4},
                                 .first = 0,
                                 .size = 7,
                                 .apres = {2, 4, 4, 1, 4, 7, 9},
                                 .position = 4},
                    CasPartition{.nom = "all_equal",
                                 .avant = {3, 3, 3},
                                 .first = 0,
                                 .size = 3,
                                 .apres = {3, 3, 3},
                                 .position = 2},
                    // Position 0 lies outside the range and must not move.
                    CasPartition{.nom = "inner_range",
                                 .avant = {9, 9, 1, 5},
                                 .first = 1,
                                 .size = 4,
                                 .apres = {9, 1, 5, 9},
                                 .position = 2},
                    CasPartition{.nom = "one_element",
                                 .avant = {8, 6},
                                 .first = 1,
                                 .size = 2,
                                 .apres = {8, 6},
                                 .position = 1},
                    CasPartition{.nom = "least_pivot",
                                 .avant = {4, 2, 9, 0},
                                 .first = 0,
                                 .size = 4,
                                 .apres = {0, 2, 9, 4},
                                 .position = 0},
                    CasPartition{.nom = "greatest_pivot",
                                 .avant = {4, 2, 9, 10},
                                 .first = 0,
                                 .size = 4,
                                 .apres = {4, 2, 9, 10},
                                 .position = 3},
                    CasPartition{.nom = "extremes",
                                 .avant = {MAX64, MIN64, 0},
                                 .first = 0,
                                 .size = 3,
                                 .apres = {MIN64, 0, MAX64},
                                 .position = 1}),
    [](const auto& p) { return std::string(p.param.nom); });

TEST(Permuter, ExchangesTwoPositionsAndLeavesOneAlone) {
  std::vector<int64_t> A{1, 2, 3};
  permuter(A.data(), 0, 2);
  EXPECT_EQ(A, (std::vector<int64_t>{3, 2, 1}));
  permuter(A.data(), 1, 1);
  EXPECT_EQ(A, (std::vector<int64_t>{3, 2, 1}));
}

TEST(TriRapide, SortsTheExampleTable) {
  avecChaqueVersion([] {
    std::vector<int64_t> A{5, 1, 4, 2, 3, 3, 0, 9};
    triRapide(A.data(), A.size());
    EXPECT_EQ(A, (std::vector<int64_t>{0, 1, 2, 3, 3, 4, 5, 9}));
  });
}

TEST(SousTriRapide, SortsOnlyItsRange) {
  avecChaqueVersion([] {
    std::vector<int64_t> A{MIN64, 5, -2, 8, 8, 0, -7, 99, -100};
    sousTriRapide(A.data(), 1, 8);
    EXPECT_EQ(A, (std::vector<int64_t>{MIN64, -7, -2, 0, 5, 8, 8, 99, -100}));
  });
}

// Runs `travail` on a thread whose stack is only `octets` long; a recursion
// that follows the length of its range overflows it and kills the test.
template <typename F>
void surPetitePile(std::size_t octets, F travail) {
  pthread_attr_t attributs;
  ASSERT_EQ(pthread_attr_init(&attributs), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributs, octets), 0);
  pthread_t fil;
  auto lancer = [](void* f) -> void* {
    (*static_cast<F*>(f))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&fil, &attributs, lancer, &travail), 0);
  ASSERT_EQ(pthread_join(fil, nullptr), 0);
  pthread_attr_destroy(&attributs);
}

TEST(TriRapide, StaysShallowOnItsWorstInputs) {
  constexpr std::size_t n = 20000;  // plain recursion: 20000 frames deep
  const Entree pires[] = {
      {"sorted", [] { return croissants(n); }},
      {"reversed", [] { return decroissants(n); }},
      {"equal", [] { return std::vector<int64_t>(n, 3); }},
      {"two_values", [] { return aleatoires(n, 0, 1, 6); }},
  };
  for (const auto& entree : pires) {
    std::vector<int64_t> v = entree.creer();
    surPetitePile(256 * 1024, [&] { triRapide(v.data(), v.size()); });
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << entree.nom;
  }
}

// ---------------------------------------------------------------------------
// Preconditions, where this build checks them.

#if !defined(NDEBUG) || defined(TRI_CHECK_CONTRACTS)
TEST(ContractsDeathTest, ABrokenPreconditionStopsTheProgramAndSaysWhich) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<int64_t> A{1, 2, 3, 4};
  EXPECT_DEATH(fusion(A.data(), 2, 2, 4), "first < middle");
  EXPECT_DEATH(partition(A.data(), 3, 3), "first < size");
}
#endif

// ---------------------------------------------------------------------------
// The block scans on every short range, the first greater element at each
// place or nowhere, against the element-by-element loops: the whole blocks
// (of 4, 16, 8 or 32), and the last block, which overlaps elements already
// scanned or is read under a lane mask, must stop where those loops stop
// and never read or write outside their range. Up to 100 elements: three
// blocks of 32 and each remainder.

TEST(PremierPlusGrand, StopsWhereTheElementByElementLoopStops) {
  avecChaqueVersion([] {
    for (uint64_t longueur = 0; longueur <= 100; ++longueur) {
      for (uint64_t plusGrand = 0; plusGrand <= longueur; ++plusGrand) {
        // The range is [1, longueur + 1), the end of the table: the guard
        // before it is greater than v, so a block read before j would stop
        // the scan there, and the sanitizer build sees any read after it.
        // After the first greater element, greater and smaller alternate.
        std::vector<int64_t> t(longueur + 1, 9);
        for (uint64_t k = plusGrand + 2; k <= longueur; k += 2) t[k] = 3;
        for (uint64_t k = 1; k <= plusGrand; ++k) t[k] = 3;
        const uint64_t obtenu =
            detail::premierPlusGrand(t.data(), 1, longueur + 1, 5);
        ASSERT_EQ(obtenu, plusGrand + 1)
            << longueur << " elements, the first greater at " << plusGrand;
      }
    }
  });
}

// The insertion's shift, on every sorted prefix up to 100 elements with
// each count of greater elements, at each of the eight places a prefix can
// start in a 64-byte line (the block stores are aligned first): the greater
// run moves up one, nothing else is written, and the free place is where
// the element-by-element loop leaves it. Elements equal to v are not
// greater.
TEST(DecalerPlusGrands, MovesWhatTheElementByElementLoopMoves) {
  static constexpr int64_t v = 5;
  static constexpr int64_t GARDE = -77;
  avecChaqueVersion([] {
    // Room for any start in a 64-byte line, and a guard on either side.
    std::vector<int64_t> place(8 + 1 + 100 + 2 + 8);
    for (uint64_t decalage = 0; decalage < 8; ++decalage) {
      for (uint64_t fin = 0; fin <= 100; ++fin) {
        for (uint64_t plusGrands = 0; plusGrands <= fin; ++plusGrands) {
          std::fill(place.begin(), place.end(), GARDE);
          // A[-1] and A[fin + 1] are guards; A[fin] is the free place.
          auto debut = reinterpret_cast<uintptr_t>(place.data() + 1);
          debut += (64 - debut % 64) % 64;
          int64_t* A = reinterpret_cast<int64_t*>(debut) + decalage;
          for (uint64_t k = 0; k < fin; ++k) {
            const bool grand = k >= fin - plusGrands;
            A[k] =
                grand ? v + 1 + static_cast<int64_t>(k)
                      : (k % 3 == 0 ? v : v - 10 + static_cast<int64_t>(k) / 4);
          }
          std::sort(A, A + fin);
          std::vector<int64_t> attendu(A - 1, A + fin + 2);
          uint64_t j = fin;  // the element-by-element loop, on a copy
          while (j > 0 && attendu[j] > v) {
            attendu[j + 1] = attendu[j];
            --j;
          }
          const uint64_t obtenu = detail::decalerPlusGrands(A, fin, v);
          ASSERT_EQ(obtenu, j) << fin << " elements, " << plusGrands
                               << " greater, " << decalage << " past a line";
          ASSERT_EQ(std::vector<int64_t>(A - 1, A + fin + 2), attendu)
              << fin << " elements, " << plusGrands << " greater, " << decalage
              << " past a line";
        }
      }
    }
  });
}

}  // namespace
