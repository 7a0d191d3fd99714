// The measures of disorder against their definitions worked out by brute
// force (every subsequence, every split into subsequences, the encroaching
// lists built one element at a time, the fewest exchanges found by a
// search over every arrangement) on every permutation up to 8 elements and
// every word over three letters up to 7, and against plain quadratic
// countings on larger tables.

#include "stats/mesure/desordre.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <map>
#include <queue>
#include <vector>

#include "commun.hpp"

namespace {

using Table = std::vector<int64_t>;

// Where the stable sort puts the element at k: the elements less than it,
// then the equal ones before it.
std::vector<uint64_t> places(const Table& a) {
  std::vector<uint64_t> p(a.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    for (std::size_t m = 0; m < a.size(); ++m) {
      p[k] += a[m] < a[k] || (a[m] == a[k] && m < k);
    }
  }
  return p;
}

uint64_t distance(uint64_t x, uint64_t y) { return x > y ? x - y : y - x; }

// Each measure as its definition says, by brute force (n <= 8 for the
// exponential ones).
struct Definitions {
  static uint64_t runs(const Table& a) {
    if (a.empty()) return 0;
    uint64_t suites = 1;  // maximal non-decreasing runs
    for (std::size_t k = 1; k < a.size(); ++k) suites += a[k] < a[k - 1];
    return suites - 1;
  }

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

  static uint64_t ham(const Table& a) {
    const auto p = places(a);
    uint64_t h = 0;
    for (std::size_t k = 0; k < a.size(); ++k) h += p[k] != k;
    return h;
  }

  static uint64_t exc(const Table& a) {
    auto p = places(a);
    uint64_t cycles = 0;
    std::vector<bool> vu(a.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
      if (vu[k]) continue;
      ++cycles;
      for (std::size_t q = k; !vu[q]; q = p[q]) vu[q] = true;
    }
    return a.size() - cycles;
  }

  static uint64_t max(const Table& a) {
    const auto p = places(a);
    uint64_t m = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
      m = std::max(m, distance(p[k], k));
    return m;
  }

  static uint64_t dis(const Table& a) {
    uint64_t d = 0;
    for (std::size_t p = 0; p < a.size(); ++p) {
      for (std::size_t q = p + 1; q < a.size(); ++q) {
        if (a[p] > a[q]) d = std::max<uint64_t>(d, q - p);
      }
    }
    return d;
  }

  static uint64_t osc(const Table& a) {
    uint64_t o = 0;
    for (const int64_t x : a) {
      uint64_t entre = 0;
      for (std::size_t j = 0; j + 1 < a.size(); ++j) {
        entre += std::min(a[j], a[j + 1]) < x && x < std::max(a[j], a[j + 1]);
      }
      o = std::max(o, entre);
    }
    return o;
  }

  // The lists themselves, each element tried against each list in order.
  static uint64_t enc(const Table& a) {
    std::vector<std::deque<int64_t>> listes;
    for (const int64_t x : a) {
      bool placee = false;
      for (auto& l : listes) {
        if (l.front() >= x) {
          l.push_front(x);
        } else if (l.back() <= x) {
          l.push_back(x);
        } else {
          continue;
        }
        placee = true;
        break;
      }
      if (!placee) listes.push_back({x});
    }
    return listes.empty() ? 0 : listes.size() - 1;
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
  ASSERT_EQ(d.runs, Definitions::runs(a));
  ASSERT_EQ(d.rem, Definitions::rem(a));
  ASSERT_EQ(d.ham, Definitions::ham(a));
  ASSERT_EQ(d.exc, Definitions::exc(a));
  ASSERT_EQ(d.max, Definitions::max(a));
  ASSERT_EQ(d.dis, Definitions::dis(a));
  ASSERT_EQ(d.osc, Definitions::osc(a));
  ASSERT_EQ(d.enc, Definitions::enc(a));
  ASSERT_EQ(d.sus, Definitions::sus(a));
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

// Larger tables against quadratic countings: the longest subsequences by
// dynamic programming, the lists built one by one, every pair.
TEST(Desordre, MatchesQuadraticCountingsOnLargerTables) {
  std::vector<Table> tables = {
      commun::decroissants(300),
      commun::croissants(300),
      commun::aleatoires(500, 0, 49, 3),
      commun::aleatoires(500, 0, 1000000, 4),
      commun::aleatoires(400, commun::MIN64, commun::MAX64, 5),
      Table(200, 7)};
  std::vector<int64_t> travail;
  for (const Table& a : tables) {
    const std::size_t n = a.size();
    std::vector<uint64_t> croissante(n, 1), decroissante(n, 1);
    uint64_t lnds = 0, lds = 0;
    for (std::size_t k = 0; k < n; ++k) {
      for (std::size_t m = 0; m < k; ++m) {
        if (a[m] <= a[k])
          croissante[k] = std::max(croissante[k], croissante[m] + 1);
        if (a[m] > a[k])
          decroissante[k] = std::max(decroissante[k], decroissante[m] + 1);
      }
      lnds = std::max(lnds, croissante[k]);
      lds = std::max(lds, decroissante[k]);
    }
    const Desordre d = desordre(a.data(), n, travail);
    SCOPED_TRACE(testing::Message() << n << " " << a[0]);
    EXPECT_EQ(d.runs, Definitions::runs(a));
    EXPECT_EQ(d.rem, n - lnds);
    EXPECT_EQ(d.sus, lds - 1);
    EXPECT_EQ(d.ham, Definitions::ham(a));
    EXPECT_EQ(d.exc, Definitions::exc(a));
    EXPECT_EQ(d.max, Definitions::max(a));
    EXPECT_EQ(d.dis, Definitions::dis(a));
    EXPECT_EQ(d.osc, Definitions::osc(a));
    EXPECT_EQ(d.enc, Definitions::enc(a));
  }
}

}  // namespace
