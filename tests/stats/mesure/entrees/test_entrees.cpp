// tri-stats' input shapes against tables the test builds from its own
// draws (the benchmarks' shapes among them, each holding what its name
// says), and the counted sorts on every shape against the textbook
// algorithms.

#include "stats/mesure/entrees/entrees.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "stats/commande/formes.hpp"
#include "stats/mesure/entrees/theorie.hpp"
#include "stats/mesure/mesures.hpp"

namespace {

Forme forme(const std::string& nom) {
  auto lu = lireFormes(nom);
  if (!std::holds_alternative<std::vector<Forme>>(lu)) std::abort();
  return std::get<std::vector<Forme>>(lu).at(0);
}

std::vector<int64_t> entree(const std::string& nom, std::size_t n) {
  std::vector<int64_t> t(n);
  remplirEntree(forme(nom), t.data(), static_cast<int64_t>(n));
  return t;
}

const std::vector<std::string> FORMES = {"aleatoire",
                                         "croissante",
                                         "decroissante",
                                         "presque-triee",
                                         "permutation",
                                         "constante",
                                         "valeurs:1",
                                         "valeurs:7",
                                         "valeurs:1000",
                                         "valeurs:2147483647",
                                         "orgue",
                                         "dents:1",
                                         "dents:3",
                                         "dents:100",
                                         "dents:2147483647",
                                         "queue:0",
                                         "queue:1",
                                         "queue:50",
                                         "queue:100",
                                         "decalee"};

TEST(RemplirEntree, MakesEachShapeFromTheFirstDraws) {
  for (const std::string& f : FORMES) {
    for (const std::size_t n : {1u, 2u, 3u, 99u, 100u, 101u, 250u, 5000u}) {
      EXPECT_EQ(entree(f, n), commun::entreeAttendue(f, n)) << f << " " << n;
    }
  }
  EXPECT_EQ(entree("aleatoire", 300), entree("valeurs:50", 300));
}

// What each of the two shapes is for: permutation holds each of 0 to n - 1
// once, presque-triee differs from croissante in at most two positions a
// hundred elements, and is not sorted once it has distinct values to
// exchange.
TEST(RemplirEntree, PermutationAndNearlySortedHoldWhatTheirNamesSay) {
  for (const std::size_t n : {1u, 2u, 99u, 100u, 101u, 1000u, 10000u}) {
    auto p = entree("permutation", n);
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p, commun::croissants(n)) << n;
    const auto presque = entree("presque-triee", n);
    const auto croissante = entree("croissante", n);
    std::size_t differentes = 0;
    for (std::size_t k = 0; k < n; ++k) {
      differentes += presque[k] != croissante[k];
    }
    EXPECT_LE(differentes, 2 * ((n + 99) / 100)) << n;
    if (n >= 1000) {
      EXPECT_FALSE(std::is_sorted(presque.begin(), presque.end())) << n;
    }
  }
  EXPECT_NE(entree("permutation", 1000), commun::croissants(1000));
}

// The benchmark suites' shapes hold what their names say: the organ rises
// to its middle then falls, K teeth make at most K rising runs, the tail of
// queue:P is the draws as they came after a sorted start, and decalee is
// sorted but for its smallest element, last. At the ends of their
// parameters they are shapes already known.
TEST(RemplirEntree, BenchmarkShapesHoldWhatTheirNamesSay) {
  const auto montees = [](const std::vector<int64_t>& t) {
    std::size_t m = 1;
    for (std::size_t k = 1; k < t.size(); ++k) m += t[k] < t[k - 1];
    return m;
  };
  for (const std::size_t n : {1u, 2u, 3u, 10u, 99u, 1000u, 4097u}) {
    SCOPED_TRACE(n);
    const auto orgue = entree("orgue", n);
    const auto sommet = orgue.begin() + static_cast<std::ptrdiff_t>(n - n / 2);
    EXPECT_TRUE(std::is_sorted(orgue.begin(), sommet));
    EXPECT_TRUE(std::is_sorted(sommet, orgue.end(), std::greater<>()));
    for (const std::size_t k : {1u, 2u, 7u, 64u}) {
      EXPECT_LE(montees(entree("dents:" + std::to_string(k), n)), k);
    }
    EXPECT_EQ(entree("dents:1", n), entree("croissante", n));
    EXPECT_EQ(entree("dents:2147483647", n), entree("aleatoire", n));
    EXPECT_EQ(entree("queue:0", n), entree("croissante", n));
    EXPECT_EQ(entree("queue:100", n), entree("aleatoire", n));
    const auto queue = entree("queue:10", n);
    const auto m = static_cast<std::ptrdiff_t>((10 * n + 99) / 100);
    EXPECT_TRUE(std::is_sorted(queue.begin(), queue.end() - m));
    EXPECT_TRUE(std::equal(queue.end() - m, queue.end(),
                           entree("aleatoire", n).end() - m));
    auto decalee = entree("decalee", n);
    const auto croissante = entree("croissante", n);
    EXPECT_EQ(decalee.back(), croissante.front());
    decalee.pop_back();
    EXPECT_TRUE(
        std::equal(decalee.begin(), decalee.end(), croissante.begin() + 1));
  }
}

TEST(RemplirEntree, RestartsTheGeneratorForEachTable) {
  const auto premiere = entree("presque-triee", 1000);
  std::rand();
  EXPECT_EQ(entree("presque-triee", 1000), premiere);
  // The table of a size is the first draws, not the draws after another
  // table's.
  EXPECT_EQ(entree("aleatoire", 10), commun::tableDuProgramme(10));
}

// ---------------------------------------------------------------------------
// The sorts on every shape, against the textbook algorithms counted by hand.

TEST(EveryShape, CountsMatchTheTextbookAlgorithms) {
  std::vector<int64_t> travail;
  for (const std::string& f : FORMES) {
    for (const std::size_t n : {1u, 2u, 3u, 17u, 100u, 101u, 1000u}) {
      const auto t = entree(f, n);
      for (const char lettre : {'i', 'f', 'r'}) {
        const Releve r = mesurerAvec(algorithme(lettre).mesure, t.data(),
                                     static_cast<int64_t>(n), travail);
        const Comptes m = manuel::compter(lettre, t);
        SCOPED_TRACE(testing::Message() << lettre << " " << f << " " << n);
        EXPECT_EQ(r.comptes.comparaisons, m.comparaisons);
        EXPECT_EQ(r.comptes.ecritures, m.ecritures);
        EXPECT_EQ(r.comptes.echanges, m.echanges);
        EXPECT_EQ(r.comptes.allocations, m.allocations);
        EXPECT_EQ(r.comptes.brouillonMax, m.brouillonMax);
        EXPECT_EQ(r.comptes.profondeur, m.profondeur);
      }
    }
  }
}

// What --theorie shows for insertion sort: each inversion is one move, and
// each element after the first is stored once.
TEST(EveryShape, InsertionWritesAreInversionsPlusSizeLessOne) {
  std::vector<int64_t> travail;
  for (const std::string& f : FORMES) {
    const auto t = entree(f, 2000);
    const Theorie th = analyserEntree(t.data(), t.size(), travail);
    const Releve r =
        mesurerAvec(algorithme('i').mesure, t.data(), 2000, travail);
    EXPECT_EQ(r.comptes.ecritures, th.inversions + 2000 - 1) << f;
  }
}

}  // namespace
