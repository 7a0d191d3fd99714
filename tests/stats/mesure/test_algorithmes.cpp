// The table of the sorts tri-stats knows: each row's entries against the
// sort it names, the lookups, the letters in words, and the memory need
// the rows give a run.

#include "stats/mesure/algorithmes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commun.hpp"
#include "commun/memoire.hpp"
#include "stats/commande/options_stats.hpp"
#include "stats/execution/besoin.hpp"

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
  EXPECT_EQ(lettresEnMots(false, "et"), "i, f, r, s et t");
  EXPECT_EQ(lettresEnMots(true, "ou"), "i, f ou r");
}

// tri's own bytes an element are its table and merge sort's scratch: the
// row's less the copy that only tri-stats makes.
TEST(OctetsParElement, AgreesWithTrisOwnNeedForItsLetters) {
  for (const char lettre : {'i', 'f', 'r'}) {
    EXPECT_EQ(octetsParElement(lettre).octets + sizeof(int64_t),
              algorithme(lettre).octetsParElement)
        << lettre;
  }
}

TEST(OctetsParElementStats, IsTheLargestRowsOrThreeTablesForTheTheory) {
  struct Cas {
    std::string lettres;
    bool theorie;
    uint64_t octets;
    bool stabilite = false;  // 8 more: the positions and their scratch
  };
  const Cas tous[] = {
      {"i", false, 16},         {"r", false, 16},       {"s", false, 16},
      {"ifr", false, 24},       {"t", false, 24},       {"isr", false, 16},
      {"i", true, 24},          {"ft", true, 24},       {"r", false, 24, true},
      {"ifr", false, 32, true}, {"ft", true, 32, true},
  };
  for (const Cas& c : tous) {
    OptionsStats o;
    o.algorithmes = c.lettres;
    o.theorie = c.theorie;
    o.stabilite = c.stabilite;
    EXPECT_EQ(octetsParElementStats(o), c.octets) << c.lettres;
  }
  // A given table is kept beside the input it is copied into.
  OptionsStats o;
  o.algorithmes = "f";
  ASSERT_EQ(prendreTable(o, {2, 1}), std::nullopt);
  EXPECT_EQ(octetsParElementStats(o), 32u);
}

}  // namespace
