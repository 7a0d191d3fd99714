// The cache model on cases worked out by hand, and against an independent
// model (cache_manuel.hpp): the textbook algorithms written element by
// element, each read and write sent to a plain least-recently-used cache,
// their scratch placed as the manual page says, on every permutation up to
// 7 elements, every word of three letters up to 6 and larger tables, in
// caches of every kind: direct-mapped, set-associative, fully associative,
// of one line, of several levels with longer lines below.

#include "stats/mesure/cache.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cache_manuel.hpp"
#include "commun.hpp"
#include "tris.hpp"

namespace {

using cache_manuel::Manuel;
using cache_manuel::Niveaux;

Comptes (*observateur(char lettre))(int64_t*, uint64_t, Acces&) {
  return lettre == 'i'   ? observerInsertion
         : lettre == 'f' ? observerFusion
                         : observerRapide;
}

// Caches of every kind, each checked: one line; direct-mapped, 2 ways and
// fully associative, with 8-, 16- and 64-byte lines, sets kept in a row (up
// to 16 ways) and in a ring (more); two and three levels.
const std::vector<Niveaux> GEOMETRIES = {
    {{8, 8, 0}},
    {{1024, 16, 0}},
    {{2048, 16, 32}},
    {{64, 64, 1}},
    {{64, 16, 1}},
    {{128, 16, 2}},
    {{96, 16, 2}},  // three sets: not a power of two
    {{64, 8, 0}},
    {{256, 64, 0}},
    {{512, 64, 2}},
    {{256, 32, 1}, {1024, 64, 4}},
    {{64, 16, 0}, {256, 16, 4}, {4096, 128, 0}},
};

std::string nom(const Niveaux& niveaux) {
  std::ostringstream s;
  for (const NiveauCache& n : niveaux) {
    s << ' ' << n.taille << ',' << n.ligne << ',' << n.voies;
  }
  return s.str();
}

void comparer(const std::vector<int64_t>& table, const Niveaux& niveaux,
              char lettre) {
  Cache cache(niveaux);
  std::vector<int64_t> travail;
  const auto obtenus = defautsDeCache(observateur(lettre), table.data(),
                                      table.size(), cache, travail);
  Manuel manuel(table, niveaux);
  const auto attendus = manuel.trier(lettre);
  ASSERT_EQ(obtenus, attendus)
      << lettre << nom(niveaux) << " " << commun::ligneTable(table);
  ASSERT_EQ(travail, manuel.table());
}

class CacheOfEachSort
    : public testing::TestWithParam<std::tuple<char, detail::Balayages>> {
 protected:
  void SetUp() override { detail::utiliserBalayages(std::get<1>(GetParam())); }
};

TEST_P(CacheOfEachSort, MatchesTheTextbookAlgorithmOnEveryPermutationUpTo7) {
  const char lettre = std::get<0>(GetParam());
  for (std::size_t n = 0; n <= 7; ++n) {
    std::vector<int64_t> a = commun::croissants(n);
    do {
      for (const Niveaux& g : GEOMETRIES) {
        comparer(a, g, lettre);
        if (HasFatalFailure()) return;
      }
    } while (std::next_permutation(a.begin(), a.end()));
  }
}

TEST_P(CacheOfEachSort, MatchesTheTextbookAlgorithmOnEveryWordOfThreeLetters) {
  const char lettre = std::get<0>(GetParam());
  for (std::size_t n = 1; n <= 6; ++n) {
    std::vector<int64_t> a(n, 0);
    for (;;) {
      for (const Niveaux& g : GEOMETRIES) {
        comparer(a, g, lettre);
        if (HasFatalFailure()) return;
      }
      std::size_t k = 0;
      while (k < n && a[k] == 2) a[k++] = 0;
      if (k == n) break;
      ++a[k];
    }
  }
}

// Larger tables, so that the merges take their long paths (beyond 1024
// elements) and the caches fill: the program's table, sorted either way,
// distinct values, one value.
TEST_P(CacheOfEachSort, MatchesTheTextbookAlgorithmOnLargerTables) {
  const char lettre = std::get<0>(GetParam());
  const std::size_t n = lettre == 'f' ? 3000 : 700;
  std::vector<std::vector<int64_t>> tables = {
      commun::tableDuProgramme(n), commun::croissants(n),
      commun::decroissants(n), commun::aleatoires(n, 0, 1000000, 9),
      std::vector<int64_t>(n, 3)};
  for (const auto& t : tables) {
    for (const Niveaux& g : GEOMETRIES) {
      comparer(t, g, lettre);
      if (HasFatalFailure()) return;
    }
    comparer(t, {{32768, 64, 8}, {1 << 20, 64, 16}}, lettre);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachSortAndScanVersion, CacheOfEachSort,
    testing::Combine(testing::Values('i', 'f', 'r'),
                     testing::ValuesIn(commun::versionsDisponibles())),
    [](const auto& p) {
      return std::string(1, std::get<0>(p.param)) + "_" +
             commun::nom(std::get<1>(p.param));
    });

// The observed sorts count as the counted ones do.
TEST(ObserverSorts, CountAsTheCountedSorts) {
  Cache cache({{1024, 64, 2}});
  struct Rien : Acces {
    void prendre(uint64_t, uint64_t) override {}
    void rendre() override {}
    void toucher(Tableau, uint64_t) override {}
    void parcourir(Tableau, uint64_t, uint64_t, Sens) override {}
    void alterner(Tableau, uint64_t, Tableau, uint64_t, uint64_t,
                  Sens) override {}
  } rien;
  for (const auto& t : {commun::tableDuProgramme(2000),
                        commun::aleatoires(2000, 0, 999999, 1)}) {
    for (const char lettre : {'i', 'f', 'r'}) {
      auto a = t, b = t;
      const Comptes c = lettre == 'i'   ? compterInsertion(a.data(), a.size())
                        : lettre == 'f' ? compterFusion(a.data(), a.size())
                                        : compterRapide(a.data(), a.size());
      const Comptes o = observateur(lettre)(b.data(), b.size(), rien);
      EXPECT_EQ(o.comparaisons, c.comparaisons) << lettre;
      EXPECT_EQ(o.ecritures, c.ecritures) << lettre;
      EXPECT_EQ(o.echanges, c.echanges) << lettre;
      EXPECT_EQ(a, b);
    }
  }
}

// ---------------------------------------------------------------------------
// Cases worked out by hand.

TEST(Cache, ASequentialScanMissesOnceALine) {
  for (const Niveaux& g : {Niveaux{{32768, 64, 8}}, Niveaux{{4096, 32, 0}},
                           Niveaux{{512, 64, 1}}}) {
    Cache cache(g);
    for (uint64_t a = 0; a < 8 * 100000; a += 8) cache.toucher(a);
    EXPECT_EQ(cache.defauts(), std::vector<uint64_t>{800000 / g[0].ligne});
  }
}

// A table that fits misses once for each line it touches, however often
// and in whatever order it touches them; touched again, it misses no more.
TEST(Cache, ATableThatFitsMissesOncePerDistinctLine) {
  Cache cache({{32768, 64, 8}});
  std::mt19937_64 tirage(3);
  std::vector<bool> touchee(32768 / 64);
  uint64_t lignes = 0;
  for (int k = 0; k < 100000; ++k) {
    const uint64_t a = 8 * (tirage() % (32768 / 8));
    lignes += !touchee[a / 64];
    touchee[a / 64] = true;
    cache.toucher(a);
  }
  EXPECT_EQ(cache.defauts(), std::vector<uint64_t>{lignes});
  cache.toucher(0);
  cache.toucher(32768 - 8);
  EXPECT_EQ(cache.defauts(), std::vector<uint64_t>{lignes});
}

// Two ways a set: lines 0, 2 and 4 share set 0 of two sets.
TEST(Cache, EvictsTheLeastRecentlyUsedLineOfASet) {
  Cache cache({{256, 64, 2}});
  const auto ligne = [](uint64_t l) { return 64 * l; };
  const uint64_t suite[] = {0, 2, 0, 4, 2, 0, 1, 3, 5, 1};
  // 0 miss, 2 miss, 0 hit, 4 miss (evicts 2), 2 miss (evicts 0), 0 miss
  // (evicts 4); set 1: 1, 3, 5 miss (5 evicts 1), 1 miss.
  const uint64_t defauts[] = {1, 2, 2, 3, 4, 5, 6, 7, 8, 9};
  for (std::size_t k = 0; k < std::size(suite); ++k) {
    cache.toucher(ligne(suite[k]));
    EXPECT_EQ(cache.defauts()[0], defauts[k]) << k;
  }
}

// Two elements of lines that fill one set of one way evict each other at
// each touch; in two ways they stay.
TEST(Cache, AlternatingBetweenConflictingLinesMissesEveryTime) {
  Cache direct({{1024, 64, 1}, {4096, 64, 4}});
  direct.alterner(0, 1024, 10);
  EXPECT_EQ(direct.defauts(), (std::vector<uint64_t>{20, 2}));
  Cache deux({{1024, 64, 2}});
  deux.alterner(0, 512, 10);
  EXPECT_EQ(deux.defauts(), std::vector<uint64_t>{2});
}

// A level sees the misses of the one above, its line the longer.
TEST(Cache, EachLevelSeesTheMissesOfTheOneAbove) {
  Cache cache({{128, 32, 0}, {1024, 128, 0}});
  for (uint64_t a = 0; a < 2048; a += 8) cache.toucher(a);
  // 64 lines of 32 bytes, 16 of 128; again: the first level holds 4 lines,
  // the second 8, of the 16 the scan touched.
  EXPECT_EQ(cache.defauts(), (std::vector<uint64_t>{64, 16}));
  for (uint64_t a = 0; a < 2048; a += 8) cache.toucher(a);
  EXPECT_EQ(cache.defauts(), (std::vector<uint64_t>{128, 32}));
}

// The scratch of a merge follows the table, as the manual page says.
TEST(Placement, PutsEachMergesScratchAfterTheTable) {
  const Placement p = placement(5, 2);  // 40 bytes, then 48 for the heap
  EXPECT_EQ(p.table, 0u);
  EXPECT_EQ(p.gauche, 48u + 16);
  EXPECT_EQ(p.droite, 48u + 16 + 16 + 16);
  EXPECT_EQ(placement(4, 3).gauche, 32u + 16);
  EXPECT_EQ(placement(4, 3).droite, 32u + 16 + 32 + 16);
}

// Each sort on a table of 8 elements, one line of 64 bytes, worked out.
TEST(Cache, OfEachSortOnSmallTablesWorkedOutByHand) {
  std::vector<int64_t> travail;
  Cache cache({{8192, 64, 0}});
  // Sorted: insertion touches the table, one line; quick sort too.
  const std::vector<int64_t> triee = commun::croissants(8);
  EXPECT_EQ(defautsDeCache(observerInsertion, triee.data(), 8, cache, travail),
            std::vector<uint64_t>{1});
  EXPECT_EQ(defautsDeCache(observerRapide, triee.data(), 8, cache, travail),
            std::vector<uint64_t>{1});
  // Merge sort: the table's line, then the heap from 64: the merges of two
  // and of four put ag at 80 and ad at 112 (line 1), the last merge ad at
  // 80 + 32 + 16 = 128 (line 2).
  EXPECT_EQ(defautsDeCache(observerFusion, triee.data(), 8, cache, travail),
            std::vector<uint64_t>{3});
  // Two lines of 8 bytes: insertion of 1 before 2 touches 1, 2, 1, 2.
  Cache deux({{16, 8, 0}});
  const std::vector<int64_t> inverse = {2, 1};
  EXPECT_EQ(defautsDeCache(observerInsertion, inverse.data(), 2, deux, travail),
            std::vector<uint64_t>{2});
  // One line of 8 bytes: 1, 0, 1, 0 evict each other.
  Cache une({{8, 8, 1}});
  EXPECT_EQ(defautsDeCache(observerInsertion, inverse.data(), 2, une, travail),
            std::vector<uint64_t>{4});
}

TEST(VerifierNiveau, RefusesWhatNoCacheIs) {
  const NiveauCache l1{32768, 64, 8};
  EXPECT_EQ(verifierNiveau(l1, nullptr), std::nullopt);
  EXPECT_EQ(verifierNiveau({1 << 20, 64, 0}, &l1), std::nullopt);
  EXPECT_EQ(verifierNiveau({96, 16, 2}, nullptr), std::nullopt);
  EXPECT_EQ(verifierNiveau({32768, 48, 8}, nullptr),
            "la ligne est une puissance de deux de 8 à 65536 octets");
  EXPECT_EQ(verifierNiveau({32768, 4, 0}, nullptr),
            "la ligne est une puissance de deux de 8 à 65536 octets");
  EXPECT_EQ(verifierNiveau({1 << 20, 131072, 0}, nullptr),
            "la ligne est une puissance de deux de 8 à 65536 octets");
  EXPECT_EQ(verifierNiveau({1 << 20, 32, 0}, &l1),
            "la ligne d'un niveau est au moins celle du niveau au-dessus (64 "
            "octets)");
  EXPECT_EQ(verifierNiveau({1000, 64, 0}, nullptr),
            "la taille est un multiple non nul de la ligne (64 octets)");
  EXPECT_EQ(verifierNiveau({32768, 64, 3}, nullptr),
            "la taille est un multiple non nul de la ligne fois les voies "
            "(192 octets)");
  EXPECT_EQ(verifierNiveau({0, 64, 0}, nullptr),
            "la taille est un multiple non nul de la ligne (64 octets)");
}

}  // namespace
