// An attempt's grading: its answers scored, and the diagnosis of answer
// lists built from the program and from each named version, at every
// question answered so far; an answer that fits none named as such.

#include "stats/mesure/exercice/essai.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "essais.hpp"
#include "stats/mesure/exercice/tirage.hpp"

namespace {

using essais::METHODES;

// Version v's answers; where its rule gives none, any answer fits it: the
// first that is not the program's.
std::vector<uint32_t> deLaVersion(const Essai& e, std::size_t v) {
  std::vector<uint32_t> r;
  for (std::size_t q = 0; q < e.questions.size(); ++q) {
    const auto x = e.fautives[v][q];
    r.push_back(x ? *x : (e.questions[q].juste == 0 ? 1 : 0));
  }
  return r;
}

// The attempts the tests grade: each sort at each size, on a few seeds.
template <typename F>
void pourDesEssais(F f) {
  for (const Methode m : METHODES) {
    for (uint32_t n = TAILLE_EXERCICE_MIN; n <= TAILLE_EXERCICE_MAX; ++n) {
      for (uint32_t graine = 0; graine < 60; ++graine) {
        f(preparerEssai({m, n, graine * 71582788u}));
      }
    }
  }
}

std::string nom(const Essai& e) {
  return std::string(triMontre(e.exercice.methode).nom) + " " +
         std::to_string(e.exercice.taille) + " " +
         std::to_string(e.exercice.graine);
}

TEST(Diagnostiquer, TheProgramsAnswersNameNoMistakeOnceEveryVersionIsOut) {
  pourDesEssais([](const Essai& e) {
    const auto r = essais::justes(e);
    for (std::size_t k = 0; k <= r.size(); ++k) {
      const Diagnostic d =
          diagnostiquer(e, std::span<const uint32_t>(r.data(), k));
      ASSERT_TRUE(d.programme) << nom(e);
      ASSERT_EQ(d.verdict,
                d.fautes.empty() ? Verdict::aucune : Verdict::indecise)
          << nom(e) << " after " << k;
    }
    const Diagnostic fin = diagnostiquer(e, r);
    ASSERT_EQ(fin.verdict, Verdict::aucune) << nom(e);
    ASSERT_EQ(justes(e, r), e.questions.size());
  });
}

// Each version's answers fit it at every question, and at the end it
// alone: the program is out as soon as an answer is not its own, the other
// versions once they have answered otherwise.
TEST(Diagnostiquer, AVersionsAnswersNameItAtTheEndAtTheLatest) {
  pourDesEssais([](const Essai& e) {
    for (std::size_t v = 0; v < e.versions.size(); ++v) {
      const Faute f = e.versions[v].faute;
      const auto r = deLaVersion(e, v);
      for (std::size_t k = 0; k <= r.size(); ++k) {
        const Diagnostic d =
            diagnostiquer(e, std::span<const uint32_t>(r.data(), k));
        ASSERT_NE(std::find(d.fautes.begin(), d.fautes.end(), f),
                  d.fautes.end())
            << nom(e) << " " << e.versions[v].nom << " after " << k;
        ASSERT_EQ(d.programme, justes(e, std::span(r.data(), k)) == k);
      }
      const Diagnostic fin = diagnostiquer(e, r);
      ASSERT_EQ(fin.verdict, Verdict::nommee) << nom(e);
      ASSERT_EQ(fin.fautes, std::vector<Faute>{f}) << nom(e);
      ASSERT_LT(justes(e, r), e.questions.size());
    }
  });
}

// An answer that neither the program nor any version gives: where a
// landing offers more positions than there are candidates.
TEST(Diagnostiquer, AnAnswerNoneGivesFitsNone) {
  pourDesEssais([](const Essai& e) {
    auto r = essais::justes(e);
    for (std::size_t q = 0; q < r.size(); ++q) {
      std::vector<bool> donnee(e.questions[q].choix);
      donnee[e.questions[q].juste] = true;
      // A version whose rule gives none fits any answer.
      bool toutesRepondent = true;
      for (const auto& fv : e.fautives) {
        if (fv[q]) {
          donnee[*fv[q]] = true;
        } else {
          toutesRepondent = false;
        }
      }
      const auto autre = std::find(donnee.begin(), donnee.end(), false);
      if (!toutesRepondent || autre == donnee.end()) continue;
      r[q] = static_cast<uint32_t>(autre - donnee.begin());
      const Diagnostic d = diagnostiquer(e, r);
      ASSERT_EQ(d.verdict, Verdict::inconnue) << nom(e) << " question " << q;
      ASSERT_FALSE(d.programme);
      ASSERT_TRUE(d.fautes.empty());
      ASSERT_EQ(justes(e, r), e.questions.size() - 1);
      return;
    }
  });
}

TEST(Diagnostiquer, NoAnswerYetTellsNothingApart) {
  const Essai e = preparerEssai({Methode::rapide, 6, 5});
  const Diagnostic d = diagnostiquer(e, {});
  EXPECT_EQ(d.verdict, Verdict::indecise);
  EXPECT_TRUE(d.programme);
  EXPECT_EQ(d.fautes, (std::vector<Faute>{Faute::partitionEgalesADroite,
                                          Faute::partitionBalayageTropLong}));
}

// Insertion of 2 1 2 by hand: 1 lands at 0 (both versions agree), then the
// second 2 at 2 after the first, or at 1 before it where the key passes
// its equals.
TEST(Diagnostiquer, WorkedOutByHand) {
  const Essai e = essaiSur({Methode::insertion, 4, 0}, {2, 1, 2, 3});
  ASSERT_EQ(e.questions.size(), 3u);
  EXPECT_EQ(e.fautives[0], (std::vector<std::optional<uint32_t>>{0, 1, 3}));
  const std::vector<uint32_t> justesReponses = {0, 2, 3};
  EXPECT_EQ(diagnostiquer(e, std::span(justesReponses.data(), 1)).verdict,
            Verdict::indecise);
  EXPECT_EQ(diagnostiquer(e, justesReponses).verdict, Verdict::aucune);
  const std::vector<uint32_t> egales = {0, 1, 3};
  const Diagnostic d = diagnostiquer(e, egales);
  EXPECT_EQ(d.verdict, Verdict::nommee);
  EXPECT_EQ(d.fautes, std::vector<Faute>{Faute::insertionEgales});
  EXPECT_EQ(justes(e, egales), 2u);
  const std::vector<uint32_t> autre = {1, 2, 3};
  EXPECT_EQ(diagnostiquer(e, autre).verdict, Verdict::inconnue);
}

}  // namespace
