// The named wrong versions against the wrong algorithms written plainly
// here, each run on what the page shows as a question is asked (the
// questions' states are held to the fine CSV by test_questions.cpp): on
// every permutation up to 6, every word of three letters up to 6 and
// tables of a few values up to 12; the table of versions itself.

#include "stats/mesure/trace/fautes.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commun.hpp"
#include "stats/mesure/trace/pas.hpp"
#include "stats/mesure/trace/trace.hpp"

namespace {

using Reponse = std::optional<uint32_t>;

// Insertion of the last element of `plage` into the sorted part before it,
// moving past the values equal to it: where the key lands.
Reponse insererSansEgales(std::vector<int64_t> A) {
  const int64_t cle = A.back();
  int64_t j = static_cast<int64_t>(A.size()) - 2;
  for (; j >= 0 && cle <= A[static_cast<std::size_t>(j)]; --j) {
    A[static_cast<std::size_t>(j + 1)] = A[static_cast<std::size_t>(j)];
  }
  return static_cast<uint32_t>(j + 1);
}

// Lomuto's partition of `A` around its last element, a value going left
// where `gauche(A[j], pivot)`, the scan up to `dernier` (A.size() - 2 as
// taught, A.size() - 1 one step too far): where it says the pivot lands,
// none past the range.
template <typename Gauche>
Reponse partitionner(std::vector<int64_t> A, std::size_t dernier,
                     Gauche gauche) {
  const int64_t pivot = A.back();
  std::size_t i = 0;
  for (std::size_t j = 0; j <= dernier; ++j) {
    if (gauche(A[j], pivot)) std::swap(A[i++], A[j]);
  }
  if (i == A.size()) return std::nullopt;
  std::swap(A[i], A.back());
  return static_cast<uint32_t>(i);
}

// The next step of a merge whose heads are `g` and `d`, taking ag's on a
// tie: 0 where it takes ag's. (What the page shows of a merge as it asks
// is its two heads; the step reads nothing else.)
Reponse fusionnerAGaucheDAbord(int64_t g, int64_t d) {
  return g <= d ? 0u : 1u;
}

// What the plain wrong algorithm of `f` answers to `q`.
Reponse selonLAlgorithme(Faute f, const QuestionPosee& q) {
  const auto moins = [](int64_t a, int64_t b) { return a < b; };
  const auto auPlus = [](int64_t a, int64_t b) { return a <= b; };
  const std::size_t avantPivot = q.plage.empty() ? 0 : q.plage.size() - 2;
  switch (f) {
    case Faute::insertionEgales:
      return insererSansEgales(q.plage);
    case Faute::fusionGaucheAEgalite:
      return fusionnerAGaucheDAbord(q.va, q.vb);
    case Faute::partitionEgalesADroite:
      if (q.sorte == Question::cote) return q.va < q.vb ? 0u : 1u;
      return partitionner(q.plage, avantPivot, moins);
    case Faute::partitionBalayageTropLong:
      if (q.sorte == Question::cote) return q.va <= q.vb ? 0u : 1u;
      return partitionner(q.plage, avantPivot + 1, auPlus);
  }
  return std::nullopt;
}

constexpr char LETTRES[] = {'i', 'f', 'r'};

// Each version of `lettre`'s sort on each question of its trace of `table`
// against its plain algorithm; the first difference, or an empty text.
std::string difference(char lettre, const std::vector<int64_t>& table) {
  const Trace t = tracer(algorithme(lettre), {"table", "table"}, table);
  const auto questions = questionsDuTri(t, detailler(t));
  for (const VersionFautive& v : versionsDuTri(algorithme(lettre).methode)) {
    for (const QuestionPosee& q : questions) {
      if (repondreEnFaute(v.faute, q) != selonLAlgorithme(v.faute, q)) {
        return std::string(v.nom) + " at step " + std::to_string(q.pas);
      }
    }
  }
  return "";
}

TEST(VersionsFautives, AnswerAsTheirAlgorithmsOnEveryPermutationUpToSix) {
  for (const char lettre : LETTRES) {
    for (std::size_t n = 1; n <= 6; ++n) {
      for (const auto& p : commun::permutations(n)) {
        ASSERT_EQ(difference(lettre, p), "")
            << lettre << " on " << commun::ligneTable(p);
      }
    }
  }
}

TEST(VersionsFautives, AnswerAsTheirAlgorithmsOnEveryWordOverThreeLetters) {
  for (const char lettre : LETTRES) {
    for (std::size_t n = 1; n <= 6; ++n) {
      for (const auto& mot : commun::mots(n)) {
        ASSERT_EQ(difference(lettre, mot), "")
            << lettre << " on " << commun::ligneTable(mot);
      }
    }
  }
}

TEST(VersionsFautives, AnswerAsTheirAlgorithmsOnTablesOfFewValues) {
  for (uint64_t graine = 0; graine < 2000; ++graine) {
    const auto table = commun::aleatoires(4 + graine % 9, 1, 5, graine);
    for (const char lettre : LETTRES) {
      ASSERT_EQ(difference(lettre, table), "")
          << lettre << " on " << commun::ligneTable(table);
    }
  }
}

// The pivot greater than every other value of its range: one step too far
// leads past it, to no answer; with a greater value after it, one past the
// pivot's place.
TEST(VersionsFautives,
     ScanningTooFarLeadsPastTheRangeOnlyWhereNoValueIsGreater) {
  const Trace t = tracer(algorithme('r'), {"table", "table"}, {1, 2, 3});
  const auto q = questionsDuTri(t, detailler(t));
  std::vector<Reponse> landings;
  for (const QuestionPosee& x : q) {
    if (x.sorte == Question::arrivee) {
      landings.push_back(repondreEnFaute(Faute::partitionBalayageTropLong, x));
    }
  }
  EXPECT_EQ(landings, (std::vector<Reponse>{std::nullopt, std::nullopt}));
  const Trace u = tracer(algorithme('r'), {"table", "table"}, {3, 1, 2});
  const auto r = questionsDuTri(u, detailler(u));
  ASSERT_EQ(r[2].sorte, Question::arrivee);
  EXPECT_EQ(r[2].juste, 1u);
  EXPECT_EQ(repondreEnFaute(Faute::partitionBalayageTropLong, r[2]), 2u);
}

TEST(VersionsFautives, EachSortsVersionsAreItsOwnWithNamesOfTheirOwn) {
  std::set<std::string_view> noms;
  std::size_t toutes = 0;
  for (const Methode m :
       {Methode::insertion, Methode::fusion, Methode::rapide}) {
    const auto versions = versionsDuTri(m);
    EXPECT_FALSE(versions.empty());
    for (const VersionFautive& v : versions) {
      EXPECT_EQ(v.methode, m);
      EXPECT_EQ(&versionFautive(v.faute), &v);
      EXPECT_TRUE(noms.insert(v.nom).second) << v.nom;
      // An identifier: small unaccented letters and hyphens.
      EXPECT_EQ(v.nom.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"),
                std::string_view::npos)
          << v.nom;
      EXPECT_FALSE(v.titre.empty());
      EXPECT_EQ(v.explication.back(), '.') << v.nom;
      ++toutes;
    }
  }
  EXPECT_EQ(toutes, versionsFautives().size());
}

}  // namespace
