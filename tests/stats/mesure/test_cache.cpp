// The cache model on cases worked out by hand (a scan misses once a line, a
// table that fits once a line touched, least-recently-used eviction,
// conflicting lines, levels), and against an independent model
// (cache_manuel.hpp): every sort's misses, in each scan version, against
// the textbook algorithms written element by element, each read and write
// sent to a plain least-recently-used cache, their scratch placed as the
// manual page says, on every permutation up to 7 elements, every word of
// three letters up to 6 and larger tables, in twelve geometries of every
// kind: direct-mapped, set-associative, fully associative, of one line, in
// a row and in a ring, of one to three levels with longer lines below.
// Each kind of call the observed sorts make (a touch, a scan either way, an
// alternation either way, a merge's scratch taken), in sequences the test
// draws, against the same plain cache touched element by element, in those
// geometries and in levels of one way stacked two and three deep. And the
// bytes the model says it takes against the heap it takes (glibc's
// mallinfo2; skipped elsewhere and under the sanitizers), sets of 16 ways
// and more among them. How the model meets a real cache is
// tests/e2e/test_cachegrind.cpp's.

#include "stats/mesure/cache.hpp"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cache_manuel.hpp"
#include "commun.hpp"
#include "commun/allocateur.hpp"
#include "processus.hpp"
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
  // Lines 0 and 8 share a set of one way in the first two levels, not in
  // the third: every touch misses in both, twice in the third.
  Cache troisDirects({{64, 16, 1}, {128, 16, 1}, {512, 16, 1}});
  troisDirects.alterner(0, 128, 10);
  EXPECT_EQ(troisDirects.defauts(), (std::vector<uint64_t>{20, 20, 2}));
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

// ---------------------------------------------------------------------------
// Each kind of call an observed sort makes, against the plain cache touched
// element by element: the calls drawn by the test, in every geometry, each
// scratch placed as the model places it. (The sorts make no falling scan,
// and few alternations whose lines share a set of one way on two levels:
// this is where those are held.)

// A call of Acces, as a test replays it.
struct Appel {
  enum class Genre { prendre, toucher, parcourir, alterner } genre;
  Tableau a = Tableau::table, b = Tableau::table;
  uint64_t pa = 0, pb = 0, k = 0;
  Sens sens = Sens::montant;
};

// The calls `rejouer` makes, on a table of `N_REJOUE` elements.
std::vector<Appel> appelsRejoues;
constexpr uint64_t N_REJOUE = 64;

Comptes rejouer(int64_t*, uint64_t, Acces& acces) {
  for (const Appel& c : appelsRejoues) {
    switch (c.genre) {
      case Appel::Genre::prendre:
        acces.prendre(c.pa, c.pb);
        break;
      case Appel::Genre::toucher:
        acces.toucher(c.a, c.pa);
        break;
      case Appel::Genre::parcourir:
        acces.parcourir(c.a, c.pa, c.pb, c.sens);
        break;
      case Appel::Genre::alterner:
        acces.alterner(c.a, c.pa, c.b, c.pb, c.k, c.sens);
        break;
    }
  }
  return {};
}

// The same calls' touches, each element at the address the model gives it.
std::vector<uint64_t> toucherUnAUn(const std::vector<Appel>& appels,
                                   const Niveaux& niveaux) {
  cache_manuel::CacheNaif cache(niveaux);
  Placement place;
  const auto adresse = [&place](Tableau t, uint64_t k) {
    return (t == Tableau::table    ? place.table
            : t == Tableau::gauche ? place.gauche
                                   : place.droite) +
           8 * k;
  };
  for (const Appel& c : appels) {
    const bool montant = c.sens == Sens::montant;
    switch (c.genre) {
      case Appel::Genre::prendre:
        place = placement(N_REJOUE, c.pa);
        break;
      case Appel::Genre::toucher:
        cache.acceder(adresse(c.a, c.pa));
        break;
      case Appel::Genre::parcourir:
        for (uint64_t m = 0; c.pa + m < c.pb; ++m) {
          cache.acceder(adresse(c.a, montant ? c.pa + m : c.pb - 1 - m));
        }
        break;
      case Appel::Genre::alterner:
        for (uint64_t m = 0; m < c.k; ++m) {
          cache.acceder(adresse(c.a, montant ? c.pa + m : c.pa - m));
          cache.acceder(adresse(c.b, montant ? c.pb + m : c.pb - m));
        }
        break;
    }
  }
  return cache.defauts();
}

// Calls drawn from `tirage` on the table of N_REJOUE elements and one
// merge's scratch at a time, every position within its table.
std::vector<Appel> tirerAppels(std::mt19937_64& tirage) {
  const auto au = [&tirage](uint64_t n) { return tirage() % n; };
  uint64_t tailles[3] = {N_REJOUE, 0, 0};
  std::vector<Appel> appels;
  for (int k = 0; k < 300; ++k) {
    Appel c;
    const uint64_t genre = k == 0 ? 0 : au(8);
    if (genre == 0) {
      c.genre = Appel::Genre::prendre;
      c.pa = 1 + au(N_REJOUE / 2);
      c.pb = 1 + au(N_REJOUE / 2);
      tailles[1] = c.pa;
      tailles[2] = c.pb;
      appels.push_back(c);
      continue;
    }
    c.a = static_cast<Tableau>(au(3));
    c.b = static_cast<Tableau>(au(3));
    c.sens = au(2) == 0 ? Sens::montant : Sens::descendant;
    const uint64_t na = tailles[static_cast<int>(c.a)];
    const uint64_t nb = tailles[static_cast<int>(c.b)];
    if (genre == 1) {
      c.genre = Appel::Genre::toucher;
      c.pa = au(na);
    } else if (genre < 5) {
      c.genre = Appel::Genre::parcourir;
      c.pa = au(na + 1);
      c.pb = c.pa + au(na + 1 - c.pa);
    } else {
      c.genre = Appel::Genre::alterner;
      c.k = 1 + au(std::min(na, nb));
      if (c.sens == Sens::montant) {
        c.pa = au(na - c.k + 1);
        c.pb = au(nb - c.k + 1);
      } else {
        c.pa = c.k - 1 + au(na - c.k + 1);
        c.pb = c.k - 1 + au(nb - c.k + 1);
      }
    }
    appels.push_back(c);
  }
  return appels;
}

// Geometries whose lines share sets of one way on two and three levels.
const std::vector<Niveaux> DIRECTES = {
    {{64, 16, 1}, {128, 16, 1}},
    {{64, 16, 1}, {256, 32, 1}, {1024, 64, 1}},
    {{32, 8, 1}, {64, 8, 1}},
    // Long lines, so that an alternation holds many pairs in two lines.
    {{256, 64, 1}, {512, 64, 1}},
    {{128, 32, 1}, {256, 32, 1}, {512, 64, 1}},
};

TEST(ModeleAcces, TouchesWhatEachCallStandsForElementByElement) {
  std::vector<Niveaux> geometries = GEOMETRIES;
  geometries.insert(geometries.end(), DIRECTES.begin(), DIRECTES.end());
  std::mt19937_64 tirage(11);
  const std::vector<int64_t> table(N_REJOUE);
  std::vector<int64_t> travail;
  for (int essai = 0; essai < 40; ++essai) {
    appelsRejoues = tirerAppels(tirage);
    for (const Niveaux& g : geometries) {
      Cache cache(g);
      ASSERT_EQ(defautsDeCache(rejouer, table.data(), N_REJOUE, cache, travail),
                toucherUnAUn(appelsRejoues, g))
          << nom(g) << ", draw " << essai;
    }
  }
}

// The bytes the model says it takes are those its levels allocate: the
// need a run counts for it. Measured as the C library's heap in use before
// and after a model is made, every block from the heap as the program
// takes them (reglerAllocateur); the levels are large, so that a table
// more or less would show at once, and each level's few small blocks,
// which may come back from the allocator's caches of freed blocks without
// showing, stay within the margin.
TEST(OctetsDuModele, AreWhatTheModelAllocates) {
#if !defined(__GLIBC__) || defined(TRI_SANITIZED) || \
    (__GLIBC__ == 2 && __GLIBC_MINOR__ < 33)
  GTEST_SKIP() << "the heap in use is read from glibc's mallinfo2";
#else
  reglerAllocateur();
  constexpr uint64_t MIO = uint64_t{1} << 20;
  const std::vector<Niveaux> geometries = {
      {{MIO, 64, 1}},
      // 16 ways, the most whose sets are kept in a row; 32 in a ring.
      {{MIO, 64, 16}},
      {{MIO, 64, 32}},
      {{MIO, 64, 0}},
      {{MIO / 2, 16, 0}},
      {{32 << 10, 64, 8}, {MIO, 64, 16}, {8 * MIO, 64, 0}},
  };
  const auto enUsage = [] { return uint64_t{mallinfo2().uordblks}; };
  for (const Niveaux& g : geometries) {
    const uint64_t avant = enUsage();
    const Cache cache(g);
    const uint64_t pris = enUsage() - avant;
    const uint64_t dit = octetsDuModele(g);
    constexpr uint64_t MARGE = 4096;  // a level's small blocks and headers
    EXPECT_LE(dit, pris + MARGE * g.size()) << nom(g);
    EXPECT_LE(pris, dit + MARGE * g.size()) << nom(g);
  }
#endif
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
