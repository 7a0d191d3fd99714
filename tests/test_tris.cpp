/*
 * Checks three in-place sorts of int64_t tables, first as wholes and then through the steps they
 * are built from. The whole sorts are crossed with a list of inputs and compared with std::sort,
 * then run again with a sentinel placed just after the table. The merge, copy, partition and
 * exchange steps are called directly on small tables whose exact result is written out, often with
 * values outside the range that must not move. Ranges are given by a first position and an end
 * position that is excluded. The last test runs quick sort on a thread with a small stack to bound
 * its recursion depth.
 */
#include "tris.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// One property suite for every sort: each input, sorted in place, must equal
// a sorted copy of it.

struct Tri {
  const char* nom;
  // Receives the table and its number of elements, and sorts in place.
  void (*trier)(int64_t*, uint64_t);
};

// A sort added here goes through both property tests with every input: 3 sorts and 16 inputs make
// 48 cases for each test.
const Tri TRIS[] = {
    {"triInsertion", triInsertion},
    {"triFusion", triFusion},
    {"triRapide", triRapide},
};

constexpr int64_t MIN64 = std::numeric_limits<int64_t>::min();
constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();

// Holds a function rather than a vector, so that a table is built only when its test runs and each
// test gets a fresh one to modify. Lambdas convert to this pointer only if they capture nothing.
struct Entree {
  const char* nom;
  std::vector<int64_t> (*creer)();
};

// Both bounds can be drawn. The seed is fixed by the caller, so a failing case fails again with
// the same values on the next run.
std::vector<int64_t> aleatoires(std::size_t n, int64_t bas, int64_t haut,
                                uint64_t graine) {
  std::mt19937_64 aleas(graine);
  std::uniform_int_distribution<int64_t> loi(bas, haut);
  std::vector<int64_t> v(n);
  for (auto& x : v) x = loi(aleas);
  return v;
}

std::vector<int64_t> croissants(std::size_t n) {
  std::vector<int64_t> v(n);
  // Starts below zero so that the sign changes within the table: 2000 elements run from -100 to
  // 1899.
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<int64_t>(i) - 100;
  return v;
}

// The names become part of the test names, so they must be distinct and use only letters, digits
// and underscores.
const Entree ENTREES[] = {
    {"vide", [] { return std::vector<int64_t>{}; }},
    {"un", [] { return std::vector<int64_t>{42}; }},
    {"deux_inverses",
     [] {
       return std::vector<int64_t>{2, 1};
     }},
    {"deux_ordonnes",
     [] {
       return std::vector<int64_t>{1, 2};
     }},
    {"deux_egaux",
     [] {
       return std::vector<int64_t>{5, 5};
     }},
    {"trois",
     [] {
       return std::vector<int64_t>{3, 1, 2};
     }},
    {"croissants", [] { return croissants(2000); }},
    {"decroissants",
     [] {
       auto v = croissants(2000);
       std::reverse(v.begin(), v.end());
       return v;
     }},
    {"egaux", [] { return std::vector<int64_t>(2000, 7); }},
    {"peu_distincts", [] { return aleatoires(3000, 0, 3, 1); }},
    {"comme_le_programme", [] { return aleatoires(5000, 0, 49, 2); }},
    {"aleatoires", [] { return aleatoires(4000, MIN64, MAX64, 3); }},
    {"negatifs", [] { return aleatoires(999, -1000, -1, 4); }},
    {"longueur_impaire", [] { return aleatoires(1023, -50, 50, 5); }},
    {"extremes",
     [] {
       // MAX64 - MIN64 does not fit in an int64_t, so a sort that compared by subtracting would
       // misplace these values. Both extremes and -1 also appear twice.
       return std::vector<int64_t>{MAX64, 0,     MIN64, -1,        MAX64,
                                   1,     MIN64, -1,    MAX64 - 1, MIN64 + 1};
     }},
    {"en_dents_de_scie",
     [] {
       std::vector<int64_t> v(3000);
       for (std::size_t i = 0; i < v.size(); ++i) {
         // Ascending ramps from 0 to 36, repeated: 3000 elements make 81 full ramps and a last one
         // cut after 0, 1, 2.
         v[i] = static_cast<int64_t>(i % 37);
       }
       return v;
     }},
};

void PrintTo(const Tri& t, std::ostream* os) { *os << t.nom; }
void PrintTo(const Entree& e, std::ostream* os) { *os << e.nom; }

class ProprietesDesTris
    : public testing::TestWithParam<std::tuple<Tri, Entree>> {};

TEST_P(ProprietesDesTris, SortsLikeStdSort) {
  const auto& [tri, entree] = GetParam();
  std::vector<int64_t> v = entree.creer();
  std::vector<int64_t> attendu = v;
  std::sort(attendu.begin(), attendu.end());
  // For the empty input, data() may be null and the length is 0, which each sort has to accept.
  tri.trier(v.data(), v.size());
  EXPECT_EQ(v, attendu);
}

INSTANTIATE_TEST_SUITE_P(TousLesTris, ProprietesDesTris,
                         testing::Combine(testing::ValuesIn(TRIS),
                                          testing::ValuesIn(ENTREES)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).nom) + "_" +
                                  std::get<1>(p.param).nom;
                         });

// Instantiated by the suite above like the first test: GoogleTest pairs tests and parameters when
// the program starts, whatever their order here.
TEST_P(ProprietesDesTris, LeavesWhatFollowsTheTableUntouched) {
  const auto& [tri, entree] = GetParam();
  std::vector<int64_t> v = entree.creer();
  // Taken before the sentinel is added, so the sort is told of one element fewer than the vector
  // holds. A sort reading one place too far would carry MIN64 to the front, and v.back() would
  // change.
  const std::size_t n = v.size();
  v.push_back(MIN64);  // smaller than anything: must not be drawn in
  tri.trier(v.data(), n);
  EXPECT_EQ(v.back(), MIN64);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end() - 1));
}

// ---------------------------------------------------------------------------
// Merge sort's steps.

struct Fusion {
  const char* nom;
  std::vector<int64_t> avant;
  // `size` is the end position, not a length: the runs are [first, middle) and [middle, size),
  // each already sorted. With 1, 4, 7 in the case "range_interieur", {3, 3, 5} and {1, 3, 7} are
  // merged.
  uint64_t first, middle, size;
  std::vector<int64_t> apres;
};

void PrintTo(const Fusion& f, std::ostream* os) { *os << f.nom; }

class EtapeFusion : public testing::TestWithParam<Fusion> {};

TEST_P(EtapeFusion, MergesTheTwoRunsInPlace) {
  const Fusion& f = GetParam();
  // The parameter is shared and const, so the merge works on a copy. Comparing the whole table
  // afterwards also shows that nothing outside the range moved.
  std::vector<int64_t> A = f.avant;
  fusion(A.data(), f.first, f.middle, f.size);
  EXPECT_EQ(A, f.apres);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EtapeFusion,
    testing::Values(
        Fusion{"egalite_entre_les_runs",
               {1, 4, 9, 2, 4, 8},
               0,
               3,
               6,
               {1, 2, 4, 4, 8, 9}},
        // Positions 0 and 7 lie outside the range and must not move.
        Fusion{"range_interieur",
               {0, 3, 3, 5, 1, 3, 7, 7},
               1,
               4,
               7,
               {0, 1, 3, 3, 3, 5, 7, 7}},
        Fusion{"un_et_un", {2, 1}, 0, 1, 2, {1, 2}},
        Fusion{"gauche_entierement_plus_grande",
               {7, 8, 9, 1, 2},
               0,
               3,
               5,
               {1, 2, 7, 8, 9}},
        Fusion{"droite_entierement_plus_grande",
               {1, 2, 7, 8, 9},
               0,
               2,
               5,
               {1, 2, 7, 8, 9}},
        Fusion{"entrelaces",
               {1, 3, 5, 7, 2, 4, 6, 8},
               0,
               4,
               8,
               {1, 2, 3, 4, 5, 6, 7, 8}},
        Fusion{"extremes",
               {MIN64, MAX64, MIN64, 0},
               0,
               2,
               4,
               {MIN64, MIN64, 0, MAX64}}),
    [](const auto& p) { return std::string(p.param.nom); });

// Merges of every length class the merge handles its own way (two single
// elements, short, long enough to read two ahead, long enough to go a
// stretch at a time), on few values and on the extremes, inside a larger
// table: the range ends sorted and the rest is untouched.
TEST(EtapeFusion, MergesRunsOfEveryLength) {
  // Lengths of the left and right runs. They fall on both sides of 16 and of 512, and the lopsided
  // pairs, 3000 with 10 and 10 with 3000, are there in both directions because either run may be
  // used up first.
  const std::pair<uint64_t, uint64_t> longueurs[] = {
      {1, 1},       {1, 2},     {2, 1},    {3, 5},     {15, 16},
      {16, 16},     {17, 40},   {100, 3},  {512, 512}, {513, 1000},
      {1500, 1500}, {3000, 10}, {10, 3000}};
  // Few values give many ties between the runs; the last pair covers the whole int64_t range.
  const std::pair<int64_t, int64_t> valeurs[] = {
      {0, 3}, {0, 49}, {MIN64, MAX64}};
  uint64_t graine = 10;
  for (const auto& [ng, nd] : longueurs) {
    for (const auto& [bas, haut] : valeurs) {
      SCOPED_TRACE(testing::Message()
                   << ng << "+" << nd << " in [" << bas << ", " << haut << "]");
      // Each run gets its own seed, 11 and 12 for the first pair, so the two sides differ while
      // the sequence stays the same at every execution.
      auto g = aleatoires(ng, bas, haut, ++graine);
      auto d = aleatoires(nd, bas, haut, ++graine);
      if (bas == MIN64) {  // the extremes at the heads and the ends
        // Set before sorting, which keeps them at the two ends. In a run of one element, front and
        // back are the same place, so MAX64 overwrites MIN64.
        g.front() = d.front() = MIN64;
        g.back() = d.back() = MAX64;
      }
      std::sort(g.begin(), g.end());
      std::sort(d.begin(), d.end());
      // One guard on each side of the runs, hence the offset of 1 in the bounds: lengths 3 and 5
      // give first 1, middle 4 and end 9 in a table of 10. Where the values start at 0, -8 is
      // smaller than all of them and would move forward if the merge read it.
      std::vector<int64_t> A{-7};
      A.insert(A.end(), g.begin(), g.end());
      A.insert(A.end(), d.begin(), d.end());
      A.push_back(-8);
      std::vector<int64_t> attendu = A;
      std::sort(attendu.begin() + 1, attendu.end() - 1);

      fusion(A.data(), 1, 1 + ng, 1 + ng + nd);
      EXPECT_EQ(A, attendu);
    }
  }
}

TEST(CopySousTable, CopiesTheRunFromItsStartToTheStartOfTheScratch) {
  const std::vector<int64_t> source{10, 11, 12, 13, 14, 15};
  std::vector<int64_t> cible(4, -1);
  // The last two arguments are a start and a length: three elements from position 2 land at
  // positions 0 to 2, and the fourth keeps its -1. A length of 0, tried next, must write nothing.
  copySousTable(source.data(), cible.data(), 2, 3);
  EXPECT_EQ(cible, (std::vector<int64_t>{12, 13, 14, -1}));
  copySousTable(source.data(), cible.data(), 5, 0);
  EXPECT_EQ(cible, (std::vector<int64_t>{12, 13, 14, -1}));
}

TEST(SousTriFusion, SortsOnlyItsRange) {
  // The ends are chosen to move if they are touched: 99 is the largest value and stands first,
  // MIN64 the smallest and stands last. The range 1 to 7 leaves both out.
  std::vector<int64_t> A{99, 5, -2, 8, 8, 0, -7, MIN64};
  sousTriFusion(A.data(), 1, 7);
  EXPECT_EQ(A, (std::vector<int64_t>{99, -7, -2, 0, 5, 8, 8, MIN64}));
}

TEST(SousTriFusion, LeavesRangesOfFewerThanTwoAlone) {
  std::vector<int64_t> A{3, 2, 1};
  // One element, none, then an end before the start. The last must count as empty too: computed as
  // a uint64_t length, 1 - 2 would wrap around to a huge number.
  sousTriFusion(A.data(), 1, 2);
  sousTriFusion(A.data(), 2, 2);
  sousTriFusion(A.data(), 2, 1);
  EXPECT_EQ(A, (std::vector<int64_t>{3, 2, 1}));
}

// ---------------------------------------------------------------------------
// Quick sort's steps.

struct Partition {
  const char* nom;
  std::vector<int64_t> avant;
  // As for the merge, `size` is the excluded end of the range. The pivot is the element just
  // before it.
  uint64_t first, size;
  // The scan moves values up to and including the pivot forward, then puts the pivot after them.
  // For {5, 1, 4, 2, 3}: 1 changes places with 5, 2 with 5 again, giving {1, 2, 4, 5, 3}; the
  // pivot 3 then changes places with 4, giving {1, 2, 3, 5, 4}.
  std::vector<int64_t> apres;
  // Counted from the start of the table, not of the range. Values equal to the pivot go to its
  // left, so three equal elements put it at position 2.
  uint64_t position;  // where the pivot ends
};

void PrintTo(const Partition& p, std::ostream* os) { *os << p.nom; }

class EtapePartition : public testing::TestWithParam<Partition> {};

// The exact arrangement is checked, not just the partition property: every
// range must be rearranged the way one forward scan rearranges it.
TEST_P(EtapePartition, LeavesTheScansArrangement) {
  const Partition& p = GetParam();
  std::vector<int64_t> A = p.avant;
  EXPECT_EQ(partition(A.data(), p.first, p.size), p.position);
  EXPECT_EQ(A, p.apres);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EtapePartition,
    testing::Values(
        Partition{"pivot_3", {5, 1, 4, 2, 3}, 0, 5, {1, 2, 3, 5, 4}, 2},
        Partition{"pivot_repete",
                  {7, 2, 9, 4, 4, 1, 4},
                  0,
                  7,
                  {2, 4, 4, 1, 4, 7, 9},
                  4},
        Partition{"tous_egaux", {3, 3, 3}, 0, 3, {3, 3, 3}, 2},
        // Position 0 lies outside the range and must not move.
        Partition{"range_interieur", {9, 9, 1, 5}, 1, 4, {9, 1, 5, 9}, 2},
        Partition{"un_element", {8, 6}, 1, 2, {8, 6}, 1},
        Partition{"pivot_minimum", {4, 2, 9, 0}, 0, 4, {0, 2, 9, 4}, 0},
        Partition{"pivot_maximum", {4, 2, 9, 10}, 0, 4, {4, 2, 9, 10}, 3},
        Partition{"extremes", {MAX64, MIN64, 0}, 0, 3, {MIN64, 0, MAX64}, 1}),
    [](const auto& p) { return std::string(p.param.nom); });

TEST(Permuter, ExchangesTwoPositionsAndLeavesOneAlone) {
  std::vector<int64_t> A{1, 2, 3};
  permuter(A.data(), 0, 2);
  EXPECT_EQ(A, (std::vector<int64_t>{3, 2, 1}));
  // Both positions are the same here: an exchange done by exclusive or, without a temporary, would
  // leave 0 instead of 2.
  permuter(A.data(), 1, 1);
  EXPECT_EQ(A, (std::vector<int64_t>{3, 2, 1}));
}

TEST(TriRapide, SortsTheExampleTable) {
  std::vector<int64_t> A{5, 1, 4, 2, 3, 3, 0, 9};
  triRapide(A.data(), A.size());
  EXPECT_EQ(A, (std::vector<int64_t>{0, 1, 2, 3, 3, 4, 5, 9}));
}

TEST(SousTriRapide, SortsOnlyItsRange) {
  // The range ends at 8, so 99 belongs to it and -100 does not; being smaller than the elements
  // sorted, -100 would move if it were drawn in.
  std::vector<int64_t> A{MIN64, 5, -2, 8, 8, 0, -7, 99, -100};
  sousTriRapide(A.data(), 1, 8);
  EXPECT_EQ(A, (std::vector<int64_t>{MIN64, -7, -2, 0, 5, 8, 8, 99, -100}));
}

// Runs `travail` on a thread whose stack is only `octets` long; a recursion
// that follows the length of its range overflows it and kills the test.
template <typename F>
void surPetitePile(std::size_t octets, F travail) {
  // POSIX threads are used directly because std::thread offers no way to choose the stack size. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  pthread_attr_t attributs;
  ASSERT_EQ(pthread_attr_init(&attributs), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributs, octets), 0);
  pthread_t fil;
  // pthread_create takes a plain function and one pointer, so the lambda captures nothing and
  // finds the work through `f`. That pointer leads to the parameter `travail`, which stays alive
  // because the thread is joined before this function returns.
  auto lancer = [](void* f) -> void* {
    (*static_cast<F*>(f))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&fil, &attributs, lancer, &travail), 0);
  ASSERT_EQ(pthread_join(fil, nullptr), 0);
  pthread_attr_destroy(&attributs);
}

TEST(TriRapide, StaysShallowOnItsWorstInputs) {
  // Spread over 20000 frames, a 256 KiB stack would leave about 13 bytes for each, so a depth that
  // follows the length cannot fit. Being constexpr, n can be used in the lambdas below without a
  // capture.
  constexpr std::size_t n = 20000;  // plain recursion: 20000 frames deep
  // With the last element as pivot, an ordered table or one of equal values loses a single element
  // at each partition. Two random values come to the same once a range holds only one of them.
  const Entree pires[] = {
      {"croissants", [] { return croissants(n); }},
      {"decroissants",
       [] {
         auto v = croissants(n);
         std::reverse(v.begin(), v.end());
         return v;
       }},
      {"egaux", [] { return std::vector<int64_t>(n, 3); }},
      {"deux_valeurs", [] { return aleatoires(n, 0, 1, 6); }},
  };
  for (const auto& entree : pires) {
    std::vector<int64_t> v = entree.creer();
    // The elements are on the heap, so the small stack carries only the calls. An overflow would
    // end the whole test program rather than fail one expectation.
    surPetitePile(256 * 1024, [&] { triRapide(v.data(), v.size()); });
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << entree.nom;
  }
}

}  // namespace
