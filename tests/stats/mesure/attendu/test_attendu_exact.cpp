// The expected counts where 128-bit fractions no longer hold them: every
// cell of --theorie, for every size on both sides of each switch (from
// exact fractions to long double, from the sums over values to the series
// in powers of 1/K), for permutations and for draws among 2 to 19200
// values, against the exact figure the test works out in integers of any
// size (fractions.hpp), to the three decimals the program writes.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fractions.hpp"
#include "stats/mesure/attendu/attendu.hpp"

namespace {

using fractions::Entier;
using fractions::Fraction;

Fraction f(int64_t num, int64_t den = 1) { return {Entier(num), Entier(den)}; }

// The sizes of the merges of merge sort's top-down split of n elements,
// (left, right) with how many of each.
std::map<std::pair<uint64_t, uint64_t>, uint64_t> fusions(uint64_t n) {
  std::map<std::pair<uint64_t, uint64_t>, uint64_t> m;
  std::vector<std::pair<uint64_t, uint64_t>> pile = {{n, 1}};
  while (!pile.empty()) {
    const auto [taille, fois] = pile.back();
    pile.pop_back();
    if (taille < 2) continue;
    const uint64_t a = taille / 2, b = taille - a;
    m[{a, b}] += fois;
    pile.push_back({a, fois});
    pile.push_back({b, fois});
  }
  return m;
}

// What the three sorts are expected to do, exactly.
struct Exactes {
  Fraction comparaisons[3], ecritures[3], echanges[3];  // i, f, r
};

// For n distinct values in random order, H_n being h.
Exactes surPermutations(uint64_t n, const Fraction& h) {
  const auto N = static_cast<int64_t>(n);
  Exactes x;
  x.ecritures[0] = f(N * (N - 1), 4) + f(N - 1);
  x.comparaisons[0] = x.ecritures[0] - (h - f(1));
  Fraction manque = f(0);
  uint64_t tailles = 0;
  for (const auto& [ab, fois] : fusions(n)) {
    const auto a = static_cast<int64_t>(ab.first);
    const auto b = static_cast<int64_t>(ab.second);
    manque =
        manque + f(static_cast<int64_t>(fois)) * (f(a, b + 1) + f(b, a + 1));
    tailles += fois * (ab.first + ab.second);
  }
  x.comparaisons[1] = f(static_cast<int64_t>(tailles)) - manque;
  x.ecritures[1] = f(2 * static_cast<int64_t>(tailles));
  x.comparaisons[2] = f(2 * (N + 1)) * h - f(4 * N);
  x.echanges[2] = n < 2 ? f(0) : f(N + 1) * h - f(4 * N + 1, 3);
  x.ecritures[2] = f(2) * x.echanges[2];
  x.echanges[0] = x.echanges[1] = f(0);
  return x;
}

// For n draws among K values, for every n from 1 to nMax at once: what
// each n needs is made of the power sums P_m = sum_{v<K} v^m and of the
// sum over the values of quick sort's singletons, both gathered value by
// value.
std::vector<Exactes> surTirages(uint64_t K, uint64_t nMax) {
  const auto k = static_cast<int64_t>(K);
  std::vector<Entier> P(nMax + 1, Entier(0));
  // seuls[n] = K^n times the mean number of elements never pivot, less [n=1].
  std::vector<Entier> seuls(nMax + 1, Entier(0));
  for (int64_t v = 0; v < k; ++v) {
    // puissances[c][m] = (v + c)^m
    std::vector<Entier> p[3];
    for (int64_t c = 0; c < 3; ++c) {
      p[c].push_back(Entier(1));
      for (uint64_t m = 1; m <= nMax; ++m)
        p[c].push_back(p[c].back() * Entier(v + c));
    }
    for (uint64_t m = 0; m <= nMax; ++m) P[m] += p[0][m];
    for (uint64_t n = 1; n <= nMax; ++n) {
      const auto N = static_cast<int64_t>(n);
      // (v+1)^n - v^n - n v^{n-1} + (v+1)(K-1-v) D(v) + n(K-1-v)((v+1)^{n-1} -
      // v^{n-1})
      Entier t = p[1][n] - p[0][n] - Entier(N) * p[0][n - 1];
      const Entier d = p[2][n] - Entier(2 * N) * p[1][n - 1] - p[0][n];
      t += Entier((v + 1) * (k - 1 - v)) * d;
      t += Entier(N * (k - 1 - v)) * (p[1][n - 1] - p[0][n - 1]);
      seuls[n] += t;
    }
  }
  std::vector<Exactes> tous(nMax + 1);
  for (uint64_t n = 1; n <= nMax; ++n) {
    const auto N = static_cast<int64_t>(n);
    Exactes& x = tous[n];
    const Entier kn = puissance(Entier(k), n);
    // F_m = P_m / K^{m+1}: sums of them over K^n, K^{n+1}.
    const auto moyenne = [&](uint64_t m) {
      return Fraction{P[m], puissance(Entier(k), m + 1)};
    };
    x.ecritures[0] = f(N * (N - 1) * (k - 1), 4 * k) + f(N - 1);
    Entier minima(0);  // sum_{m=1}^{n-1} F_m, over K^n
    for (uint64_t m = 1; m < n; ++m)
      minima += P[m] * puissance(Entier(k), n - 1 - m);
    x.comparaisons[0] = x.ecritures[0] - Fraction{minima, kn};
    // Merge sort: each merge of a and b draws falls short of their sizes
    // by b F_a + a (F_b + 1/K).
    Fraction manque = f(0);
    uint64_t tailles = 0;
    for (const auto& [ab, fois] : fusions(n)) {
      const auto a = static_cast<int64_t>(ab.first);
      const auto b = static_cast<int64_t>(ab.second);
      manque = manque + f(static_cast<int64_t>(fois)) *
                            (f(b) * moyenne(ab.first) +
                             f(a) * (moyenne(ab.second) + f(1, k)));
      tailles += fois * (ab.first + ab.second);
    }
    x.comparaisons[1] = f(static_cast<int64_t>(tailles)) - manque;
    x.ecritures[1] = f(2 * static_cast<int64_t>(tailles));
    // Quick sort: C = n(n-1)/(2K) + 2 sum_{s=1}^{n-1} (n-s) F_s.
    Entier c = Entier(N * (N - 1)) * puissance(Entier(k), n - 1);
    for (uint64_t s = 1; s < n; ++s) {
      c += Entier(4 * (N - static_cast<int64_t>(s))) * P[s] *
           puissance(Entier(k), n - 1 - s);
    }
    x.comparaisons[2] = Fraction{c, Entier(2) * kn};
    const Fraction singletons = Fraction{seuls[n], kn} + f(n == 1 ? 1 : 0);
    x.echanges[2] =
        n < 2 ? f(0)
              : f(N) - singletons +
                    (x.comparaisons[2] + f(N * (N - 1), 2 * k)) * f(1, 2);
    x.ecritures[2] = f(2) * x.echanges[2];
    x.echanges[0] = x.echanges[1] = f(0);
  }
  return tous;
}

struct Cas {
  uint64_t valeurs;  // K, or 0 for a permutation
  uint64_t nMax;
};

void PrintTo(const Cas& c, std::ostream* os) {
  *os << (c.valeurs == 0 ? std::string("permutation")
                         : "valeurs:" + std::to_string(c.valeurs));
}

class ExactFigures : public testing::TestWithParam<Cas> {};

TEST_P(ExactFigures, AreWrittenToTheirThreeDecimalsAtEverySize) {
  const Cas c = GetParam();
  const Modele m = c.valeurs == 0 ? Modele{Modele::Genre::permutation}
                                  : Modele{Modele::Genre::tirages, c.valeurs};
  const std::vector<Exactes> tirages =
      c.valeurs == 0 ? std::vector<Exactes>() : surTirages(c.valeurs, c.nMax);
  Fraction h = f(0);  // H_n
  for (uint64_t n = 1; n <= c.nMax; ++n) {
    h = h + f(1, static_cast<int64_t>(n));
    const Exactes x = c.valeurs == 0 ? surPermutations(n, h) : tirages[n];
    for (int s = 0; s < 3; ++s) {
      const char lettre = "ifr"[s];
      SCOPED_TRACE(testing::Message() << lettre << " on " << n);
      const Attentes a = attentes(algorithme(lettre), m, n);
      ASSERT_TRUE(a.comparaisons && a.ecritures && a.echanges);
      EXPECT_EQ(troisDecimales(*a.comparaisons),
                fractions::troisDecimales(x.comparaisons[s]))
          << "comparisons";
      EXPECT_EQ(troisDecimales(*a.ecritures),
                fractions::troisDecimales(x.ecritures[s]))
          << "writes";
      EXPECT_EQ(troisDecimales(*a.echanges),
                fractions::troisDecimales(x.echanges[s]))
          << "exchanges";
    }
  }
}

// Each range reaches well past the last size whose figures are exact, and
// 64 n passes K within it for 129 (at n = 3), 1280 (n = 20) and 19200 (n =
// 300, past the exact figures: the long double forms meet there as well
// in the test of their decimals).
INSTANTIATE_TEST_SUITE_P(Attentes, ExactFigures,
                         testing::Values(Cas{0, 130}, Cas{2, 140}, Cas{3, 100},
                                         Cas{4, 80}, Cas{6, 60}, Cas{50, 60},
                                         Cas{129, 12}, Cas{1280, 40},
                                         Cas{19200, 16}),
                         [](const testing::TestParamInfo<Cas>& cas) {
                           return cas.param.valeurs == 0
                                      ? std::string("permutation")
                                      : "valeurs_" +
                                            std::to_string(cas.param.valeurs);
                         });

}  // namespace
