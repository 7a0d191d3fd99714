// The measures of disorder against their definitions worked out by brute
// force (every subsequence, every way of dealing the elements into
// subsequences, the encroaching lists built one element at a time, every
// pair, the fewest exchanges found by a search over every arrangement) on
// every permutation up to 8 elements and every word over three letters up
// to 7, and against the plain quadratic countings (desordre_compte.hpp) on
// larger tables; each figure held to one row of the table of measures. (The
// report's columns are held to the same countings end to end, in
// tests/e2e/tri_stats/test_rapport.cpp.)

#include "stats/mesure/entrees/desordre.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <queue>
#include <vector>

#include "commun.hpp"
#include "desordre_compte.hpp"

namespace {

using Table = std::vector<int64_t>;

namespace compte = desordre_compte;

// The two measures whose definitions ask for every subsequence, by brute
// force (n <= 8): every subset for Rem, every dealing for SUS.
struct Exhaustif {
  // n minus the largest subset, in order, that is non-decreasing.
  static uint64_t rem(const Table& a) {
    const std::size_t n = a.size();
    uint64_t plus = 0;
    for (uint32_t masque = 0; masque < (1u << n); ++masque) {
      bool croissante = true;
      int64_t dernier = commun::MIN64;
      for (std::size_t k = 0; k < n; ++k) {
        if ((masque >> k & 1) == 0) continue;
        croissante = croissante && a[k] >= dernier;
        dernier = a[k];
      }
      if (croissante) {
        plus = std::max<uint64_t>(plus,
                                  static_cast<uint64_t>(std::popcount(masque)));
      }
    }
    return n - plus;
  }

  // Every way of dealing the elements, in order, into non-decreasing
  // subsequences: each goes to any subsequence it can end or to a new one.
  static uint64_t sus(const Table& a) {
    if (a.empty()) return 0;
    uint64_t moins = a.size();
    std::vector<int64_t> dernieres;
    const auto distribuer = [&](const auto& soi, std::size_t k) -> void {
      if (dernieres.size() >= moins) return;
      if (k == a.size()) {
        moins = dernieres.size();
        return;
      }
      // By index: the calls below grow the table and back.
      for (std::size_t s = 0; s < dernieres.size(); ++s) {
        if (dernieres[s] > a[k]) continue;
        const int64_t avant = dernieres[s];
        dernieres[s] = a[k];
        soi(soi, k + 1);
        dernieres[s] = avant;
      }
      dernieres.push_back(a[k]);
      soi(soi, k + 1);
      dernieres.pop_back();
    };
    distribuer(distribuer, 0);
    return moins - 1;
  }
};

void verifier(const Table& a) {
  std::vector<int64_t> travail;
  const Desordre d = desordre(a.data(), a.size(), travail);
  SCOPED_TRACE(testing::Message() << commun::ligneTable(a));
  ASSERT_EQ(d.runs, compte::runs(a));
  ASSERT_EQ(d.rem, Exhaustif::rem(a));
  ASSERT_EQ(d.ham, compte::ham(a));
  ASSERT_EQ(d.exc, compte::exc(a));
  ASSERT_EQ(d.max, compte::max(a));
  ASSERT_EQ(d.dis, compte::dis(a));
  ASSERT_EQ(d.osc, compte::osc(a));
  ASSERT_EQ(d.enc, compte::enc(a));
  ASSERT_EQ(d.sus, Exhaustif::sus(a));
  // And the quadratic countings the other tests use, on the same tables.
  ASSERT_EQ(compte::rem(a), Exhaustif::rem(a));
  ASSERT_EQ(compte::sus(a), Exhaustif::sus(a));
}

TEST(Desordre, MatchesTheDefinitionsOnEveryPermutationUpTo8) {
  for (std::size_t n = 0; n <= 8; ++n) {
    Table a = commun::croissants(n);
    do {
      verifier(a);
      if (HasFatalFailure()) return;
    } while (std::next_permutation(a.begin(), a.end()));
  }
}

TEST(Desordre, MatchesTheDefinitionsOnEveryWordOfThreeLettersUpTo7) {
  for (std::size_t n = 0; n <= 7; ++n) {
    Table a(n, 0);
    for (;;) {
      verifier(a);
      if (HasFatalFailure()) return;
      std::size_t k = 0;
      while (k < n && a[k] == 2) a[k++] = 0;
      if (k == n) break;
      ++a[k];
    }
  }
}

// Exc is the fewest exchanges that sort a permutation: a breadth-first
// search from the sorted order through every exchange of two positions
// reaches each permutation at that distance. On words, the stable
// permutation's exchanges can be more than the fewest, never fewer.
TEST(Desordre, ExcIsTheFewestExchangesOnPermutationsAndAnUpperBoundOnWords) {
  std::vector<int64_t> travail;
  const auto echangesMinimaux = [](const Table& triee) {
    std::map<Table, uint64_t> distance{{triee, 0}};
    std::queue<Table> file;
    file.push(triee);
    while (!file.empty()) {
      const Table t = file.front();
      file.pop();
      for (std::size_t p = 0; p < t.size(); ++p) {
        for (std::size_t q = p + 1; q < t.size(); ++q) {
          Table u = t;
          std::swap(u[p], u[q]);
          if (distance.emplace(u, distance[t] + 1).second) file.push(u);
        }
      }
    }
    return distance;
  };
  for (std::size_t n = 1; n <= 7; ++n) {
    for (const auto& [t, d] : echangesMinimaux(commun::croissants(n))) {
      ASSERT_EQ(desordre(t.data(), n, travail).exc, d);
    }
  }
  bool plusQueLeMinimum = false;
  for (const Table& triee :
       {Table{0, 0, 1, 1, 2, 2}, Table{0, 1, 1, 1, 2, 2}}) {
    for (const auto& [t, d] : echangesMinimaux(triee)) {
      const uint64_t exc = desordre(t.data(), t.size(), travail).exc;
      ASSERT_GE(exc, d) << commun::ligneTable(t);
      plusQueLeMinimum = plusQueLeMinimum || exc > d;
    }
  }
  EXPECT_TRUE(plusQueLeMinimum);
}

TEST(Desordre, OfAHandWorkedTable) {
  std::vector<int64_t> travail;
  const Table a = {5, 1, 4, 2, 3};
  const Desordre d = desordre(a.data(), a.size(), travail);
  EXPECT_EQ(d.runs, 2u);  // 5 | 1 4 | 2 3
  EXPECT_EQ(d.rem, 2u);   // 1 2 3 stays
  EXPECT_EQ(d.ham, 5u);   // nothing at its place
  EXPECT_EQ(d.exc, 4u);   // one cycle: 0 -> 4 -> 2 -> 3 -> 1 -> 0
  EXPECT_EQ(d.max, 4u);   // 5 goes from 0 to 4
  EXPECT_EQ(d.dis, 4u);   // 5 before 3
  EXPECT_EQ(d.osc, 3u);   // 3 between 5 and 1, 1 and 4, 4 and 2
  EXPECT_EQ(d.enc, 2u);   // [1 5], [2 4], [3]
  EXPECT_EQ(d.sus, 2u);   // 5 4 2 decreases
}

// Larger tables against the quadratic countings.
TEST(Desordre, MatchesQuadraticCountingsOnLargerTables) {
  const std::vector<Table> tables = {
      commun::decroissants(300),
      commun::croissants(300),
      commun::aleatoires(500, 0, 49, 3),
      commun::aleatoires(500, 0, 1000000, 4),
      commun::aleatoires(400, commun::MIN64, commun::MAX64, 5),
      Table(200, 7)};
  std::vector<int64_t> travail;
  for (const Table& a : tables) {
    const Desordre d = desordre(a.data(), a.size(), travail);
    SCOPED_TRACE(testing::Message() << a.size() << " " << a[0]);
    EXPECT_EQ(d.runs, compte::runs(a));
    EXPECT_EQ(d.rem, compte::rem(a));
    EXPECT_EQ(d.ham, compte::ham(a));
    EXPECT_EQ(d.exc, compte::exc(a));
    EXPECT_EQ(d.max, compte::max(a));
    EXPECT_EQ(d.dis, compte::dis(a));
    EXPECT_EQ(d.osc, compte::osc(a));
    EXPECT_EQ(d.enc, compte::enc(a));
    EXPECT_EQ(d.sus, compte::sus(a));
  }
}

// Every figure of a Desordre has one row of the table of measures, each its
// own: written through the rows in turn, each reads back what it wrote.
TEST(MesuresDeDesordre, GiveEachFigureOneRow) {
  static_assert(sizeof(Desordre) ==
                NOMBRE_DE_MESURES_DE_DESORDRE * sizeof(uint64_t));
  Desordre d;
  for (std::size_t k = 0; k < NOMBRE_DE_MESURES_DE_DESORDRE; ++k) {
    d.*MESURES_DE_DESORDRE[k].figure = k + 1;
  }
  for (std::size_t k = 0; k < NOMBRE_DE_MESURES_DE_DESORDRE; ++k) {
    EXPECT_EQ(d.*MESURES_DE_DESORDRE[k].figure, k + 1)
        << MESURES_DE_DESORDRE[k].colonne;
  }
  EXPECT_EQ(d.runs, 1u);
  EXPECT_EQ(d.sus, NOMBRE_DE_MESURES_DE_DESORDRE);
}

}  // namespace
