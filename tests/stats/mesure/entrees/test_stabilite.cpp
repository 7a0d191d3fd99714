// What each sort does with equal values: the reversed pairs that
// --stabilite counts, for every sort, against the textbook algorithms run
// on elements tagged with their input position (and the library's sorts run
// on such elements), with the pairs counted one by one, on every shape and
// every word of three letters up to 7; the closed forms of the stable sorts
// (i, t: none) and of merge sort (f: every pair); the ranks among equal
// values. The followed sorts' origins are held to the same replay element
// by element in tests/tris/test_tris.cpp.

#include "stats/mesure/entrees/stabilite.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "algorithmes.hpp"
#include "commun.hpp"
#include "manuel.hpp"
#include "stats/commande/formes.hpp"
#include "stats/mesure/entrees/entrees.hpp"
#include "stats/mesure/mesures.hpp"

namespace {

using manuel::Element;

// Sum over each value of c(c - 1)/2, c its copies: every pair of equal
// values.
uint64_t pairesEgales(const std::vector<int64_t>& table) {
  std::map<int64_t, uint64_t> copies;
  for (const int64_t v : table) ++copies[v];
  uint64_t paires = 0;
  for (const auto& [v, c] : copies) paires += c * (c - 1) / 2;
  return paires;
}

std::vector<int64_t> entree(const std::string& nom, std::size_t n) {
  auto lu = lireFormes(nom);
  if (!std::holds_alternative<std::vector<Forme>>(lu)) std::abort();
  std::vector<int64_t> t(n);
  remplirEntree(std::get<std::vector<Forme>>(lu).at(0), t.data(),
                static_cast<int64_t>(n));
  return t;
}

TEST(MesurerStabiliteAvec, CountsWhatTheTaggedReplayLeavesReversed) {
  std::vector<int64_t> travail;
  for (const std::string forme :
       {"aleatoire", "croissante", "decroissante", "presque-triee",
        "permutation", "constante", "valeurs:1", "valeurs:2", "valeurs:3",
        "valeurs:1000"}) {
    for (const std::size_t n : {1u, 2u, 3u, 17u, 100u, 1000u}) {
      const auto table = entree(forme, n);
      const uint64_t toutes = pairesEgales(table);
      for (const char lettre : {'i', 'f', 'r', 's', 't'}) {
        SCOPED_TRACE(testing::Message() << lettre << " " << forme << " " << n);
        const Releve r =
            mesurerStabiliteAvec(algorithme(lettre).mesure, table.data(),
                                 static_cast<int64_t>(n), travail);
        const uint64_t attendues =
            manuel::pairesInversees(manuel::rejouer(lettre, table));
        ASSERT_TRUE(r.pairesEgalesInversees.has_value());
        EXPECT_EQ(*r.pairesEgalesInversees, attendues);
        // The stable sorts reverse none; this merge sort, which takes the
        // right run's element first on ties, reverses every pair.
        if (lettre == 'i' || lettre == 't') {
          EXPECT_EQ(attendues, 0u);
        }
        if (lettre == 'f') {
          EXPECT_EQ(attendues, toutes);
        }
        // The counts are those of the counted run.
        const Releve compte =
            mesurerAvec(algorithme(lettre).mesure, table.data(),
                        static_cast<int64_t>(n), travail);
        EXPECT_EQ(r.comptes.comparaisons, compte.comptes.comparaisons);
        EXPECT_EQ(r.comptes.ecritures, compte.comptes.ecritures);
        EXPECT_FALSE(compte.pairesEgalesInversees.has_value());
      }
    }
  }
}

// Tables of one to three distinct values in every arrangement up to 7
// elements, where every pair can be equal.
TEST(MesurerStabiliteAvec, CountsEveryWordOfThreeLetters) {
  std::vector<int64_t> travail;
  for (std::size_t n = 1; n <= 7; ++n) {
    for (const auto& mot : commun::mots(n)) {
      for (const char lettre : {'i', 'f', 'r', 's', 't'}) {
        const Releve r =
            mesurerStabiliteAvec(algorithme(lettre).mesure, mot.data(),
                                 static_cast<int64_t>(n), travail);
        ASSERT_EQ(*r.pairesEgalesInversees,
                  manuel::pairesInversees(manuel::rejouer(lettre, mot)))
            << lettre << " " << testing::PrintToString(mot);
      }
    }
  }
}

TEST(PairesEgalesInversees, CountsEachReversedPairOfEqualValues) {
  for (const int64_t haut : {0, 1, 4, 1000}) {
    for (const std::size_t n : {0u, 1u, 2u, 5u, 64u, 333u}) {
      const auto table = commun::aleatoires(n, 0, haut, n + 7);
      // Any order of the positions that keeps the values sorted.
      std::vector<Element> triee = manuel::etiqueter(table);
      std::sort(triee.begin(), triee.end(),
                [](const Element& a, const Element& b) {
                  return a.valeur < b.valeur;
                });
      std::vector<Origine> origines;
      for (const Element& e : triee) {
        origines.push_back(static_cast<Origine>(e.origine));
      }
      EXPECT_EQ(pairesEgalesInversees(table.data(), origines),
                manuel::pairesInversees(triee))
          << haut << " " << n;
    }
  }
}

// Both cells of each pair of equal neighbours out of input order; equal
// values in order, and unequal ones, are left alone.
TEST(HorsOrdreDesEgales, MarksBothOfEachReversedPairOfEqualNeighbours) {
  EXPECT_EQ(horsOrdreDesEgales({1, 1, 1, 2, 2, 3}, {1, 0, 2, 5, 4, 3}),
            (std::vector<bool>{true, true, false, true, true, false}));
  EXPECT_EQ(horsOrdreDesEgales({4, 4, 5}, {0, 2, 1}),
            (std::vector<bool>{false, false, false}));
  EXPECT_EQ(horsOrdreDesEgales({7}, {0}), std::vector<bool>{false});
}

TEST(RangsParmiLesEgales, CountsEachValuesCopiesInInputOrder) {
  EXPECT_EQ(rangsParmiLesEgales({27, 1, 27, 27, 1, 5}),
            (std::vector<uint64_t>{1, 1, 2, 3, 2, 1}));
  EXPECT_EQ(rangsParmiLesEgales({}), std::vector<uint64_t>{});
}

}  // namespace
