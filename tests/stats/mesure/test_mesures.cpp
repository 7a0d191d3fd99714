// A measure: the counted run against the textbook algorithms, the library's
// sorts through their comparator, each run on its own copy of the unsorted
// table, the counted run as its own timing where it stands for the sort.

#include "stats/mesure/mesures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"

namespace {

TEST(MesurerAvec, CountsTheProgramsSortsAsTaughtWithoutChangingTheTable) {
  const auto table = commun::tableDuProgramme(2000);
  std::vector<int64_t> travail;
  for (const char lettre : {'i', 'f', 'r'}) {
    const Releve r =
        mesurerAvec(algorithme(lettre).mesure, table.data(), 1500, travail);
    const std::vector<int64_t> debut(table.begin(), table.begin() + 1500);
    const Comptes attendu = manuel::compter(lettre, debut);
    EXPECT_EQ(r.comptes.comparaisons, attendu.comparaisons) << lettre;
    EXPECT_EQ(r.comptes.ecritures, attendu.ecritures) << lettre;
    EXPECT_EQ(r.comptes.profondeur, attendu.profondeur) << lettre;
    EXPECT_GE(r.secondes, 0.0);
    EXPECT_TRUE(std::is_sorted(travail.begin(), travail.end()));
  }
  EXPECT_EQ(table, commun::tableDuProgramme(2000));
}

// The library's sorts show their comparisons only: as many as a counting
// comparator sees on the same table.
TEST(MesurerAvec, CountsTheLibrarysSortsThroughTheirComparator) {
  const auto table = commun::tableDuProgramme(3000);
  std::vector<int64_t> travail;
  for (const char lettre : {'s', 't'}) {
    const TriMesure tri = algorithme(lettre).mesure;
    EXPECT_TRUE(tri.comparaisonsSeules);
    const Releve r = mesurerAvec(tri, table.data(), 3000, travail);
    auto copie = table;
    std::sort(copie.begin(), copie.end());
    EXPECT_EQ(r.comptes.comparaisons,
              commun::comparaisonsDeLaBibliotheque(lettre, table))
        << lettre;
    EXPECT_EQ(r.comptes.ecritures, 0u);
    EXPECT_EQ(travail, copie);
  }
}

// What the sorts handed to the measure were given: each call's table.
std::vector<std::vector<int64_t>> comptees, triees;

Comptes compterEnRegardant(int64_t* A, uint64_t n) {
  comptees.emplace_back(A, A + n);
  std::sort(A, A + n);
  return {.comparaisons = 1};
}

void trierEnRegardant(int64_t* A, uint64_t n) {
  triees.emplace_back(A, A + n);
  std::sort(A, A + n);
}

// The timed sort gets the unsorted table, as the counted one does: timing
// the counted run's result would time an already sorted table.
TEST(MesurerAvec, GivesEachSortItsOwnCopyOfTheUnsortedTable) {
  const auto table = commun::tableDuProgramme(500);
  comptees.clear();
  triees.clear();
  std::vector<int64_t> travail;
  const Releve r =
      mesurerAvec({compterEnRegardant, trierEnRegardant, false, false},
                  table.data(), 300, travail);
  const std::vector<int64_t> debut(table.begin(), table.begin() + 300);
  ASSERT_EQ(comptees.size(), 1u);
  ASSERT_EQ(triees.size(), 1u);
  EXPECT_EQ(comptees[0], debut);
  EXPECT_EQ(triees[0], debut);
  EXPECT_EQ(r.comptes.comparaisons, 1u);
  EXPECT_EQ(table, commun::tableDuProgramme(500));
}

// A long counted run of a sort whose counting costs nothing measurable is
// its own timing: no second run. (A run of any length is long next to 0.)
TEST(MesurerAvec, TimesTheCountedRunWhereItStandsForTheSort) {
  const auto table = commun::tableDuProgramme(100);
  comptees.clear();
  triees.clear();
  std::vector<int64_t> travail;
  mesurerAvec({compterEnRegardant, trierEnRegardant, true, false}, table.data(),
              100, travail, 0.0);
  EXPECT_EQ(comptees.size(), 1u);
  EXPECT_EQ(triees.size(), 0u);
  // Short runs, and sorts whose counting costs, are timed uncounted.
  mesurerAvec({compterEnRegardant, trierEnRegardant, true, false}, table.data(),
              100, travail, 1e9);
  mesurerAvec({compterEnRegardant, trierEnRegardant, false, false},
              table.data(), 100, travail, 0.0);
  EXPECT_EQ(comptees.size(), 3u);
  EXPECT_EQ(triees.size(), 2u);
}

}  // namespace
