// The expected counts of --theorie (comparisons, writes, exchanges of the
// three sorts): each formula against the exact mean over every input of a
// small size (every permutation up to 8 elements, every word over 2 to 4
// letters up to 6), merge sort's best and worst cases against every
// permutation, the fixed inputs against their counts, and the long double
// forms against figures worked out to forty digits (with mpmath) up to
// 2147483647 elements and values, on both sides of each switch.

#include "stats/mesure/attendu/attendu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "stats/commande/formes.hpp"
#include "tris/comptes.hpp"

namespace {

// Widens a count to the 128-bit integer the fractions are made of, so that a uint64_t enters them
// with its value unchanged.
Rationnel entier(uint64_t n) { return Rationnel(static_cast<Entier128>(n)); }

// Every order of n distinct values, or every word of n letters among k.
std::vector<std::vector<int64_t>> entrees(uint64_t n, uint64_t k) {
  std::vector<std::vector<int64_t>> toutes;
  std::vector<int64_t> t(n);
  // k = 0 stands for the permutations: no alphabet has zero letters, and the modulo and division
  // by k below could not run with it.
  if (k == 0) {
    std::iota(t.begin(), t.end(), 0);
    // next_permutation goes through every order only when it starts from the sorted one, which
    // iota has just laid down. The do-while keeps that first order too, giving n! tables: 40320
    // for n = 8.
    do toutes.push_back(t);
    while (std::next_permutation(t.begin(), t.end()));
    return toutes;
  }
  // Each code is read as a number in base k, lowest digit first: with k = 2 and n = 3, code 6
  // gives the word 0 1 1. The loop has no condition of its own and ends at the return below.
  for (uint64_t code = 0;; ++code) {
    uint64_t c = code;
    for (auto& v : t) {
      v = static_cast<int64_t>(c % k);
      c /= k;
    }
    // Something is left after n digits for the first time at code = k^n, so exactly k^n words have
    // been kept. With k = 2 and n = 3, code 8 leaves 1 and stops.
    if (c != 0) return toutes;
    toutes.push_back(t);
  }
}

// Fractions rather than floating point, so that the means can be compared with the formulas by
// plain equality.
struct Moyennes {
  Rationnel comparaisons, ecritures, echanges;
};

Moyennes moyennes(Comptes (*compter)(int64_t*, uint64_t),
                  const std::vector<std::vector<int64_t>>& tables) {
  uint64_t c = 0, e = 0, x = 0;
  // A copy of each table, because the sort is handed a pointer it may write through and the same
  // tables serve the next sort.
  for (auto t : tables) {
    const Comptes comptes = compter(t.data(), t.size());
    c += comptes.comparaisons;
    e += comptes.ecritures;
    x += comptes.echanges;
  }
  // The totals stay whole numbers until this one division, so nothing is rounded. For insertion
  // sort on the two orders of two values, 1 and 2 writes give 3/2. An empty list of tables would
  // divide by zero.
  return {Rationnel(c) / entier(tables.size()),
          Rationnel(e) / entier(tables.size()),
          Rationnel(x) / entier(tables.size())};
}

// Each of the three sorts' expected counts is the mean over `tables`,
// exactly.
void sontLesMoyennes(const Modele& m, uint64_t n,
                     const std::vector<std::vector<int64_t>>& tables) {
  using Compter = Comptes (*)(int64_t*, uint64_t);
  // The first pair spells out its type and the braced ones after it take that type from it.
  for (const auto& [lettre, compter] :
       {std::pair<char, Compter>('i', compterInsertion),
        {'f', compterFusion},
        {'r', compterRapide}}) {
    SCOPED_TRACE(lettre);
    const Moyennes moy = moyennes(compter, tables);
    const Attentes a = attentes(algorithme(lettre), m, n);
    // The optionals are read just below, so a missing one must stop here. ASSERT leaves this
    // helper only: the caller's loops go on to their next size.
    ASSERT_TRUE(a.comparaisons && a.ecritures && a.echanges);
    EXPECT_EQ(a.comparaisons->exacte, moy.comparaisons);
    EXPECT_EQ(a.ecritures->exacte, moy.ecritures);
    EXPECT_EQ(a.echanges->exacte, moy.echanges);
    // With approche set, a long double part is added to exacte, and the equalities above would
    // then hold for only a piece of the figure.
    EXPECT_FALSE(a.comparaisons->approche || a.ecritures->approche ||
                 a.echanges->approche);
  }
}

const Modele PERMUTATION{Modele::Genre::permutation};

TEST(Attentes, AreTheExactMeansOverEveryPermutation) {
  for (uint64_t n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    sontLesMoyennes(PERMUTATION, n, entrees(n, 0));
  }
}

TEST(Attentes, AreTheExactMeansOverEveryWordOfKValues) {
  // Every word of n letters is equally likely when n values are drawn independently, so the plain
  // mean over the words is the expectation. K starts at 2 since a single value is modelled as a
  // constant table; the largest case has 4^6 = 4096 words.
  for (uint64_t k = 2; k <= 4; ++k) {
    for (uint64_t n = 1; n <= 6; ++n) {
      SCOPED_TRACE(testing::Message() << "K " << k << ", n " << n);
      sontLesMoyennes({Modele::Genre::tirages, k}, n, entrees(n, k));
    }
  }
}

TEST(Attentes, MergeSortsBestAndWorstCasesAreReachedByPermutations) {
  for (uint64_t n = 1; n <= 8; ++n) {
    // Started at the opposite extremes, so the first permutation sets both. For n = 3 they end at
    // 2 and 3: one comparison sorts the pair, then merging it with the single element takes one or
    // two.
    uint64_t moins = UINT64_MAX, plus = 0;
    for (auto t : entrees(n, 0)) {
      const uint64_t c = compterFusion(t.data(), n).comparaisons;
      moins = std::min(moins, c);
      plus = std::max(plus, c);
    }
    // Equality shows more than a bound: some permutation really costs this little, and another as
    // much as the maximum below.
    EXPECT_EQ(minComparaisonsFusion(n), moins) << n;
    EXPECT_EQ(maxComparaisonsFusion(n), plus) << n;
  }
}

TEST(Attentes, OnFixedInputsAreTheirCounts) {
  for (const uint64_t n : {1u, 2u, 7u, 64u, 1000u, 4097u}) {
    SCOPED_TRACE(n);
    std::vector<int64_t> croissante(n), constante(n, 7);
    std::iota(croissante.begin(), croissante.end(), 0);
    const Modele mc{Modele::Genre::croissante};
    const Modele mk{Modele::Genre::constante};
    for (const auto& [table, m] :
         {std::pair(croissante, mc), {constante, mk}}) {
      using Compter = Comptes (*)(int64_t*, uint64_t);
      for (const auto& [lettre, compter] :
           {std::pair<char, Compter>('i', compterInsertion),
            {'f', compterFusion},
            {'r', compterRapide}}) {
        // Copied again for each sort, which would otherwise receive the table its predecessor had
        // already sorted.
        auto t = table;
        const Comptes c = compter(t.data(), n);
        const Attentes a = attentes(algorithme(lettre), m, n);
        // Comparisons and writes are checked only where the model gives a figure, while exchanges
        // must be given for all three sorts.
        if (a.comparaisons) {
          EXPECT_EQ(a.comparaisons->exacte, entier(c.comparaisons)) << lettre;
        }
        if (a.ecritures) {
          EXPECT_EQ(a.ecritures->exacte, entier(c.ecritures)) << lettre;
        }
        ASSERT_TRUE(a.echanges) << lettre;
        EXPECT_EQ(a.echanges->exacte, entier(c.echanges)) << lettre;
      }
    }
  }
}

TEST(Attentes, MergeSortsWorstCaseIsItsRecurrence) {
  // W(n) = W(floor) + W(ceil) + n - 1, against the closed form.
  std::vector<uint64_t> w(5000, 0);
  // Sizes 0 and 1 cost nothing and keep their zeros; going upwards, both halves are known before
  // they are needed. For n = 5: w[2] + w[3] + 4 = 1 + 3 + 4 = 8.
  for (uint64_t n = 2; n < w.size(); ++n) {
    w[n] = w[n / 2] + w[n - n / 2] + n - 1;
    ASSERT_EQ(maxComparaisonsFusion(n), w[n]) << n;
  }
}

TEST(Attentes, OnlyTheGivenCasesHaveValues) {
  const Modele aleatoire{Modele::Genre::tirages, 50};
  EXPECT_TRUE(attentes(algorithme('r'), aleatoire, 10).echanges);
  EXPECT_TRUE(attentes(algorithme('f'), aleatoire, 10).comparaisons);
  EXPECT_TRUE(attentes(algorithme('f'), aleatoire, 10).ecritures);
  EXPECT_TRUE(attentes(algorithme('r'), PERMUTATION, 10).ecritures);
  // From here to the minimum of quick sort, the cases that must stay empty: other algorithms, then
  // a default Modele, which gives no mean to work from.
  EXPECT_FALSE(attentes(algorithme('s'), PERMUTATION, 10).comparaisons);
  EXPECT_FALSE(attentes(algorithme('t'), aleatoire, 10).echanges);
  EXPECT_FALSE(attentes(algorithme('i'), Modele{}, 10).comparaisons);
  EXPECT_FALSE(attentes(algorithme('f'), Modele{}, 10).comparaisons);
  EXPECT_FALSE(attentes(algorithme('r'), Modele{}, 10).comparaisons);
  EXPECT_FALSE(attentes(algorithme('r'), Modele{}, 10).echanges);
  EXPECT_FALSE(attentes(algorithme('r'), Modele{}, 10).minComparaisons);
  // Merge sort's minimum needs no model of the input. Each merge costs at least its smaller half:
  // 5 for the last one, and 5 for each half of five (2 + 1 + 2), so 15.
  EXPECT_EQ(attentes(algorithme('f'), Modele{}, 10).minComparaisons, 15u);
  // Insertion and merge sorts never exchange, whatever the input.
  EXPECT_EQ(troisDecimales(*attentes(algorithme('i'), Modele{}, 10).echanges),
            "0.000");
  EXPECT_EQ(troisDecimales(*attentes(algorithme('f'), Modele{}, 10).echanges),
            "0.000");
}

TEST(Modele, OfEachShape) {
  const auto genre = [](const char* nom) {
    const auto lu = lireFormes(nom);
    // std::get throws if the name was refused, so a misspelt shape fails the test instead of
    // yielding some model.
    return modele(std::get<std::vector<Forme>>(lu)[0]);
  };
  EXPECT_EQ(genre("aleatoire").genre, Modele::Genre::tirages);
  EXPECT_EQ(genre("aleatoire").valeurs, 50u);
  EXPECT_EQ(genre("valeurs:7").valeurs, 7u);
  // One possible value makes every draw the same, so this shape joins constante rather than
  // tirages.
  EXPECT_EQ(genre("valeurs:1").genre, Modele::Genre::constante);
  EXPECT_EQ(genre("permutation").genre, Modele::Genre::permutation);
  EXPECT_EQ(genre("croissante").genre, Modele::Genre::croissante);
  EXPECT_EQ(genre("constante").genre, Modele::Genre::constante);
  // These last two shapes have no model, hence aucun.
  EXPECT_EQ(genre("decroissante").genre, Modele::Genre::aucun);
  EXPECT_EQ(genre("presque-triee").genre, Modele::Genre::aucun);
}

// Beyond what 128 bits hold, against the exact figures worked out with
// forty significant digits.
TEST(Attentes, InLongDoubleKeepTheirThreeDecimals) {
  const Modele aleatoire{Modele::Genre::tirages, 50};
  // The values are computed as the table is built; value() throws on an empty optional, so a
  // missing figure cannot pass unnoticed.
  const struct {
    Attendu valeur;
    const char* texte;
  } cas[] = {
      {harmonique(1000), "7.485"},
      {harmonique(2147483647), "22.065"},
      {comparaisonsRapidePermutation(1000), "10985.913"},
      {comparaisonsRapidePermutation(2147483647), "86177566440.898"},
      {comparaisonsFusionPermutation(48959), "701720.234"},
      {comparaisonsFusionPermutation(1000000), "18674241.085"},
      {comparaisonsFusionPermutation(123456789), "3163724151.332"},
      {comparaisonsFusionPermutation(2147483647), "63856500457.802"},
      {attentes(algorithme('i'), PERMUTATION, 1000).comparaisons.value(),
       "250742.515"},
      {attentes(algorithme('i'), aleatoire, 1000).comparaisons.value(),
       "245750.501"},
      {attentes(algorithme('i'), {Modele::Genre::tirages, 1000000}, 1000)
           .comparaisons.value(),
       "250742.265"},
      {attentes(algorithme('i'), {Modele::Genre::tirages, 3}, 100000)
           .comparaisons.value(),
       "1666749998.167"},
      {echangesRapidePermutation(1000000), "13059407.449"},
      {echangesRapidePermutation(2147483647), "44520438984.782"},
      // Merge and quick sort on draws: value by value where K <= 64 n (and
      // for the merges' runs, where K <= their size), by powers of 1/K
      // beyond, on both sides of the switch.
      {comparaisonsFusionTirages(1000, 50), "8686.305"},
      {comparaisonsRapideTirages(1000, 50), "16834.896"},
      {echangesRapideTirages(1000, 50), "14362.448"},
      {comparaisonsFusionTirages(1000000000, 50), "28425795066.134"},
      {comparaisonsRapideTirages(1000000000, 50), "10000006988410523.144"},
      {echangesRapideTirages(1000000000, 50), "10000004489205211.572"},
      {comparaisonsFusionTirages(2147483647, 50), "63361867729.482"},
      {comparaisonsRapideTirages(2147483647, 50), "46116875148821699.220"},
      {echangesRapideTirages(2147483647, 50), "46116869781819131.420"},
      {comparaisonsFusionTirages(2147483647, 2), "49052368879.517"},
      {comparaisonsRapideTirages(2147483647, 2), "1152921505143717885.500"},
      {echangesRapideTirages(2147483647, 2), "1152921506217459708.000"},
      {comparaisonsRapideTirages(1000000, 7), "71431685698.306"},
      {echangesRapideTirages(1000000, 7), "71431092842.153"},
      {comparaisonsRapideTirages(1000000, 1000), "512967168.823"},
      {echangesRapideTirages(1000000, 1000), "507482334.411"},
      {comparaisonsRapideTirages(1000, 19200), "10985.988"},
      {echangesRapideTirages(1000, 19200), "6172.365"},
      {comparaisonsFusionTirages(33554431, 2147483647), "796431205.106"},
      {comparaisonsRapideTirages(33554431, 2147483647), "1067426786.914"},
      {echangesRapideTirages(33554431, 2147483647), "556214176.800"},
      {comparaisonsFusionTirages(33554432, 2147483647), "796431230.106"},
      {comparaisonsRapideTirages(33554432, 2147483647), "1067426820.726"},
      {echangesRapideTirages(33554432, 2147483647), "556214194.381"},
      {comparaisonsFusionTirages(2147483647, 2147483647), "63856500457.719"},
      {comparaisonsRapideTirages(2147483647, 2147483647), "86236923835.945"},
      {echangesRapideTirages(2147483647, 2147483647), "45110024882.839"},
  };
  for (const auto& c : cas) {
    // Guards the purpose of the list: a figure that came out as an exact fraction would leave the
    // long double forms untested.
    EXPECT_TRUE(c.valeur.approche) << c.texte;
    // Compared as text, since the largest figures exceed a long double's precision: near 2^60, a
    // 64-bit significand moves in steps of 1/8, too coarse for three decimals.
    EXPECT_EQ(troisDecimales(c.valeur), c.texte);
  }
}

}  // namespace
