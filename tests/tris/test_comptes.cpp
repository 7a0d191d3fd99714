// The counts of each sort against an independent counting: the textbook
// algorithms, written plainly in manuel.hpp, with a counter at each
// comparison, write, exchange, allocation and call. The program's counted sorts
// must leave the same tables and give the same counts, in each scan version,
// on every permutation up to 6 and on larger tables. Besides: the
// partition's arrangement on every range; the direct merges of a run of two
// with one of two or three (counts and origins on every word of three
// letters of four and five elements); closed forms and a table worked out
// by hand; and the recorded steps (releverInsertion, releverRapide, which
// the benchmarks' floors replay) against the traced ones.

#include "tris/comptes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "tris.hpp"

namespace {

using commun::aleatoires;
using commun::croissants;
using commun::decroissants;
using manuel::Manuel;

struct Tri {
  const char* nom;
  Comptes (*compter)(int64_t*, uint64_t);
  void (*manuel)(Manuel&, std::vector<manuel::Element>&);
};

const Tri TRIS[] = {
    {"insertion", compterInsertion,
     [](Manuel& m, std::vector<manuel::Element>& A) { m.insertion(A); }},
    {"merge", compterFusion,
     [](Manuel& m, std::vector<manuel::Element>& A) {
       m.sousTriFusion(A, 0, A.size(), 1);
     }},
    {"quick", compterRapide,
     [](Manuel& m, std::vector<manuel::Element>& A) {
       m.sousTriRapide(A, 0, A.size(), 1);
     }},
};

void PrintTo(const Tri& t, std::ostream* os) { *os << t.nom; }

void attendreEgaux(const Comptes& obtenu, const Comptes& attendu) {
  EXPECT_EQ(obtenu.comparaisons, attendu.comparaisons);
  EXPECT_EQ(obtenu.ecritures, attendu.ecritures);
  EXPECT_EQ(obtenu.echanges, attendu.echanges);
  EXPECT_EQ(obtenu.allocations, attendu.allocations);
  EXPECT_EQ(obtenu.brouillonMax, attendu.brouillonMax);
  EXPECT_EQ(obtenu.profondeur, attendu.profondeur);
}

class CountsOfEachSort
    : public testing::TestWithParam<std::tuple<Tri, detail::Balayages>> {};

TEST_P(CountsOfEachSort, MatchTheTextbookAlgorithmCountedByHand) {
  const auto& [tri, version] = GetParam();
  if (!detail::disponibles(version)) GTEST_SKIP() << commun::absente(version);
  const commun::AvecBalayages avec(version);
  std::vector<std::vector<int64_t>> entrees = {
      {},
      {7},
      {5, 1, 4, 2, 3},
      croissants(300),
      decroissants(300),
      std::vector<int64_t>(300, 4),
      aleatoires(2000, 0, 3, 1),
      // Just above the length where merges leave the branch-free path for
      // the stretch-at-a-time one, on few values: long stretches of equal
      // heads, where which run goes first on a tie shows in the counts.
      aleatoires(1025, 0, 1, 11),
      aleatoires(1100, 0, 2, 12),
      aleatoires(2049, 0, 3, 13),
      aleatoires(4000, 0, 2, 14),
      commun::tableDuProgramme(3000),
      aleatoires(1500, commun::MIN64, commun::MAX64, 2),
  };
  for (std::size_t n = 0; n <= 6; ++n) {  // every permutation up to 6
    for (auto& p : commun::permutations(n)) entrees.push_back(std::move(p));
  }
  for (const auto& entree : entrees) {
    SCOPED_TRACE(testing::Message() << entree.size() << " elements");
    auto etiquetee = manuel::etiqueter(entree);
    Manuel m;
    tri.manuel(m, etiquetee);
    std::vector<int64_t> compte = entree;
    attendreEgaux(tri.compter(compte.data(), compte.size()), m.c);
    EXPECT_EQ(compte, manuel::valeurs(etiquetee));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sorts, CountsOfEachSort,
    testing::Combine(testing::ValuesIn(TRIS),
                     testing::ValuesIn(commun::versionsConstruites())),
    [](const auto& p) {
      return std::string(std::get<0>(p.param).nom) + "_" +
             commun::nom(std::get<1>(p.param));
    });

// Every range partitioned the way the textbook partition leaves it, with
// the same counts: the arrangement, not just the result.
TEST(CompterPartition, LeavesTheTextbookArrangementOnEveryRange) {
  for (const auto version : commun::versionsDisponibles()) {
    const commun::AvecBalayages avec(version);
    uint64_t graine = 100;
    for (uint64_t longueur = 1; longueur <= 70; ++longueur) {
      for (const int64_t haut : {int64_t{1}, int64_t{5}, int64_t{49}}) {
        const auto A = aleatoires(longueur + 4, 0, haut, ++graine);
        const uint64_t first = 2, size = 2 + longueur;
        auto etiquetee = manuel::etiqueter(A);
        Manuel m;
        const uint64_t pm = m.partition(etiquetee, first, size);
        const auto attendue = manuel::valeurs(etiquetee);
        auto compte = A;
        Comptes c;
        EXPECT_EQ(compterPartition(compte.data(), first, size, c), pm);
        EXPECT_EQ(compte, attendue);
        auto programme = A;
        EXPECT_EQ(partition(programme.data(), first, size), pm);
        EXPECT_EQ(programme, attendue);
        attendreEgaux(c, m.c);
        if (HasFailure()) return;
      }
    }
  }
}

// The merges of a run of two with one of two or of three, which the sort
// makes directly: on every word of three letters of four and five elements,
// ties included, the counts and each element's origin are the textbook's.
TEST(DirectMerges, CountAndCarryEachElementAsTheTextbookMergeDoes) {
  for (std::size_t n = 4; n <= 5; ++n) {
    for (const auto& mot : commun::mots(n)) {
      SCOPED_TRACE(testing::PrintToString(mot));
      auto etiquetee = manuel::etiqueter(mot);
      Manuel m;
      m.sousTriFusion(etiquetee, 0, n, 1);
      auto compte = mot;
      attendreEgaux(compterFusion(compte.data(), n), m.c);
      auto suivi = mot;
      const Suivi s = suivreFusion(suivi.data(), n);
      EXPECT_EQ(suivi, manuel::valeurs(etiquetee));
      ASSERT_EQ(s.origines.size(), n);
      for (std::size_t k = 0; k < n; ++k) {
        EXPECT_EQ(s.origines[k], etiquetee[k].origine) << k;
      }
      if (HasFailure()) return;
    }
  }
}

// Figures that can be worked out by hand.
TEST(Counts, WorkedOutByHand) {
  std::vector<int64_t> A{5, 1, 4, 2, 3};
  attendreEgaux(compterInsertion(A.data(), A.size()),
                {.comparaisons = 9, .ecritures = 10});
  A = {5, 1, 4, 2, 3};
  attendreEgaux(compterFusion(A.data(), A.size()), {.comparaisons = 8,
                                                    .ecritures = 24,
                                                    .allocations = 8,
                                                    .brouillonMax = 5,
                                                    .profondeur = 4});
  A = {5, 1, 4, 2, 3};
  attendreEgaux(
      compterRapide(A.data(), A.size()),
      {.comparaisons = 6, .ecritures = 12, .echanges = 6, .profondeur = 3});
}

TEST(Counts, FollowTheClosedFormsOfEachAlgorithm) {
  for (const uint64_t n : {0u, 1u, 2u, 3u, 1000u, 4097u}) {
    SCOPED_TRACE(testing::Message() << n << " elements");
    auto t = commun::tableDuProgramme(n);
    const Comptes f = compterFusion(t.data(), t.size());
    EXPECT_EQ(f.allocations, n >= 1 ? 2 * (n - 1) : 0);  // n - 1 merges
    EXPECT_EQ(f.brouillonMax, n >= 2 ? n : 0);
    EXPECT_EQ(f.echanges, 0u);

    auto trie = croissants(n);
    const Comptes i = compterInsertion(trie.data(), trie.size());
    EXPECT_EQ(i.comparaisons, n >= 1 ? n - 1 : 0);
    EXPECT_EQ(i.ecritures, n >= 1 ? n - 1 : 0);
    EXPECT_EQ(i.profondeur, 0u);

    std::vector<int64_t> egaux(n, 3);
    const Comptes r = compterRapide(egaux.data(), egaux.size());
    EXPECT_EQ(r.comparaisons, n * (n - (n > 0)) / 2);  // k(k - 1)/2
    EXPECT_EQ(r.profondeur, std::max<uint64_t>(n, 1));
    EXPECT_EQ(r.allocations, 0u);
  }
}

// The recorded steps, which the benchmark suite replays as each sort's
// floor, are the traced steps without their counts and tables, and the
// recorded sort leaves the same table.
TEST(Relever, GivesTheTracedStepsRangesAndPositions) {
  struct Cas {
    std::vector<EtapeRelevee> (*relever)(int64_t*, uint64_t);
    std::vector<EtapeTracee> (*tracer)(int64_t*, uint64_t);
  };
  for (const Cas& c : {Cas{releverInsertion, tracerInsertion},
                       Cas{releverRapide, tracerRapide}}) {
    for (const uint64_t n : {0u, 1u, 2u, 7u, 300u}) {
      SCOPED_TRACE(testing::Message() << n << " elements");
      auto releve = commun::tableDuProgramme(n);
      auto trace = releve;
      const auto etapes = c.relever(releve.data(), releve.size());
      const auto attendues = c.tracer(trace.data(), trace.size());
      EXPECT_EQ(releve, trace);
      ASSERT_EQ(etapes.size(), attendues.size());
      for (std::size_t k = 0; k < etapes.size(); ++k) {
        const EtapeRelevee& e = etapes[k];
        const EtapeTracee& a = attendues[k];
        EXPECT_EQ(e.operation, a.operation);
        EXPECT_EQ(e.first, a.first);
        EXPECT_EQ(e.middle, a.middle);
        EXPECT_EQ(e.size, a.size);
        EXPECT_EQ(e.position, a.position);
      }
    }
  }
}

}  // namespace
