// The table of the sorts both programs know: each row's plain, counted,
// followed and traced entries against each other and against the sort it
// names, the lookups (tri's rows, those with a heading, among them), the
// letters in words, and the bytes an element the rows give a run of tri and
// a measure.

#include "algorithmes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commun.hpp"

namespace {

TEST(TableDesTris, HoldsTrisSortsThenTheLibrarysInLetterOrder) {
  std::string lettres, tracees;
  for (const Algorithme& a : tableDesTris()) {
    lettres += a.lettre;
    if (a.tracer != nullptr) tracees += a.lettre;
    EXPECT_EQ(&algorithme(a.lettre), &a);
    EXPECT_EQ(a.mesure.comparaisonsSeules, a.tracer == nullptr) << a.lettre;
  }
  EXPECT_EQ(lettres, "ifrst");
  EXPECT_EQ(tracees, "ifr");
}

// Each row's plain, counted, followed and traced entries sort the same
// table the same way, and the steps' comparisons add up to the counted
// total.
TEST(TableDesTris, EveryEntryOfARowSortsAsTheOthers) {
  const auto table = commun::tableDuProgramme(300);
  auto attendu = table;
  std::sort(attendu.begin(), attendu.end());
  for (const Algorithme& a : tableDesTris()) {
    auto simple = table, compte = table;
    a.mesure.trier(simple.data(), simple.size());
    const Comptes c = a.mesure.compter(compte.data(), compte.size());
    EXPECT_EQ(simple, attendu) << a.lettre;
    EXPECT_EQ(compte, attendu) << a.lettre;
    // The followed run's origins hold the sorted table (the library's
    // sorts sort the positions and leave the copy alone).
    auto suivie = table;
    const Suivi s = a.mesure.suivre(suivie.data(), suivie.size());
    EXPECT_EQ(s.comptes.comparaisons, c.comparaisons) << a.lettre;
    ASSERT_EQ(s.origines.size(), table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
      EXPECT_EQ(table[s.origines[k]], attendu[k]) << a.lettre << " " << k;
    }
    if (a.tracer == nullptr) continue;
    auto trace = table;
    uint64_t comparaisons = 0;
    for (const EtapeTracee& e : a.tracer(trace.data(), trace.size())) {
      comparaisons += e.comparaisons;
    }
    EXPECT_EQ(trace, attendu) << a.lettre;
    EXPECT_EQ(comparaisons, c.comparaisons) << a.lettre;
  }
}

TEST(ChercherAlgorithme, FindsOnlyTheTablesLetters) {
  for (const char lettre : {'\0', 'x', 'I', 'a', '-', ' '}) {
    EXPECT_EQ(chercherAlgorithme(lettre), nullptr) << lettre;
  }
  EXPECT_EQ(chercherAlgorithme('t')->nom, std::string("std::stable_sort"));
}

TEST(AlgorithmeDeathTest, ALetterOutsideTheTableStopsTheProgram) {
  EXPECT_DEATH(algorithme('x'), "lettre de la table des tris");
}

TEST(LettresEnMots, ListsTheLettersInFrench) {
  EXPECT_EQ(lettresEnMots(Lettres::toutes, "et"), "i, f, r, s et t");
  EXPECT_EQ(lettresEnMots(Lettres::tracees, "ou"), "i, f ou r");
}

// tri runs the rows with a heading, found by their letters; the library's
// sorts and any other letter sort nothing there.
TEST(TriDuProgramme, IsTheRowOfALetterWithAHeading) {
  for (const Algorithme& a : tableDesTris()) {
    EXPECT_EQ(triDuProgramme(a.lettre), a.entete != nullptr ? &a : nullptr)
        << a.lettre;
  }
  for (const char lettre : {'\0', 'x', 'I', 'F'}) {
    EXPECT_EQ(triDuProgramme(lettre), nullptr) << lettre;
  }
}

// A run of tri takes its table and the sort's scratch; a measure of
// tri-stats the copy the sort works on besides.
TEST(OctetsParElement, AreTheTablesEachRunHoldsAtItsPeak) {
  EXPECT_EQ(octetsParElementTri(nullptr), 8u);
  const struct {
    char lettre;
    uint64_t tri;
    uint64_t mesure;
  } tous[] = {
      {'i', 8, 16}, {'f', 16, 24}, {'r', 8, 16}, {'s', 8, 16}, {'t', 16, 24}};
  for (const auto& c : tous) {
    EXPECT_EQ(octetsParElementTri(&algorithme(c.lettre)), c.tri) << c.lettre;
    EXPECT_EQ(octetsParElementMesure(algorithme(c.lettre)), c.mesure)
        << c.lettre;
  }
}

}  // namespace
