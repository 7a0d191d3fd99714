// Result codes: written and read back over many attempts and answers;
// every one symbol changed, every two neighbours exchanged and every cut
// refused; the longest code of every exercise within CODE_MAX (a bound over
// every table of each sort and size, not only those drawn); codes whose
// check holds but whose content does not fit, each refused with its own
// message; Crockford's readings of a hand-copied code.

#include "stats/mesure/exercice/code.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "essais.hpp"
#include "stats/mesure/exercice/tirage.hpp"

namespace {

using essais::METHODES;

// Answers drawn by the test's own generator, each among its question's.
std::vector<uint32_t> auHasard(const Essai& e, std::mt19937& aleas) {
  std::vector<uint32_t> r;
  for (const QuestionPosee& q : e.questions) {
    r.push_back(std::uniform_int_distribution<uint32_t>(0, q.choix - 1)(aleas));
  }
  return r;
}

std::vector<uint32_t> lesDernieres(const Essai& e) {
  std::vector<uint32_t> r;
  for (const QuestionPosee& q : e.questions) r.push_back(q.choix - 1);
  return r;
}

// The refusal of `code`, or none where it reads.
std::optional<Refus> refus(std::string_view code) {
  const auto lu = lireCode(code);
  if (const auto* r = std::get_if<CodeRefuse>(&lu)) return r->refus;
  return std::nullopt;
}

TEST(Code, ReadsBackTheExerciseAndTheAnswersItWasWrittenFrom) {
  std::mt19937 aleas(2024);
  for (const Methode m : METHODES) {
    for (uint32_t n = TAILLE_EXERCICE_MIN; n <= TAILLE_EXERCICE_MAX; ++n) {
      for (const uint32_t graine : {0u, 1u, 77777u, 4294967295u}) {
        const Essai e = preparerEssai({m, n, graine});
        for (const auto& r : {auHasard(e, aleas), lesDernieres(e),
                              std::vector<uint32_t>(e.questions.size())}) {
          const std::string code = coderEssai(e, r);
          ASSERT_GE(code.size(), CODE_MIN);
          ASSERT_LE(code.size(), CODE_MAX);
          ASSERT_EQ(code.find_first_not_of(ALPHABET_CODE), std::string::npos);
          const auto lu = lireCode(code);
          ASSERT_TRUE(std::holds_alternative<CodeLu>(lu))
              << code << ": " << std::get<CodeRefuse>(lu).message;
          const CodeLu& c = std::get<CodeLu>(lu);
          ASSERT_EQ(c.essai.exercice.methode, m);
          ASSERT_EQ(c.essai.exercice.taille, n);
          ASSERT_EQ(c.essai.exercice.graine, graine);
          ASSERT_EQ(c.essai.table, e.table);
          ASSERT_EQ(c.reponses, r) << code;
        }
      }
    }
  }
}

// Any one symbol changed to any other, any two different neighbours
// exchanged, and every cut: refused, whatever the symbol and the place.
TEST(Code, RefusesEveryChangedSymbolEveryExchangeAndEveryCut) {
  std::mt19937 aleas(7);
  for (const Methode m : METHODES) {
    for (const uint32_t n : {4u, 6u, 12u}) {
      for (uint32_t graine = 0; graine < 20; ++graine) {
        const Essai e = preparerEssai({m, n, graine * 214748364u});
        const std::string code = coderEssai(e, auHasard(e, aleas));
        for (std::size_t k = 0; k < code.size(); ++k) {
          for (const char s : ALPHABET_CODE) {
            if (s == code[k]) continue;
            std::string change = code;
            change[k] = s;
            ASSERT_TRUE(refus(change)) << code << " -> " << change;
          }
          if (k + 1 < code.size() && code[k] != code[k + 1]) {
            std::string echange = code;
            std::swap(echange[k], echange[k + 1]);
            ASSERT_TRUE(refus(echange)) << code << " -> " << echange;
          }
          const auto coupe = refus(code.substr(0, k));
          ASSERT_TRUE(coupe == Refus::court || coupe == Refus::coupe ||
                      coupe == Refus::peuDeReponses)
              << code << " cut to " << k;
        }
      }
    }
  }
}

// The most the answers of an exercise can need: the product of every
// question's choices, at its largest over every table of 12 values.
// Insertion asks where each key lands among i + 1 places: 12!. A merge
// asks each comparison, at most 33 for 12 values. A partition of m values
// asks m - 1 comparisons and where the pivot lands among m, then its two
// parts: the largest over every place of the pivot, in bits.
double bitsDuPire(Methode m, uint32_t n) {
  switch (m) {
    case Methode::insertion:
      return std::log2(std::tgamma(n + 1.0));
    case Methode::fusion: {
      // Merge sort's most comparisons: n ceil(log2 n) - 2^ceil(log2 n) + 1.
      const double c = std::ceil(std::log2(n));
      return n * c - std::exp2(c) + 1;
    }
    default: {
      std::vector<double> f(n + 1, 0);
      for (uint32_t t = 2; t <= n; ++t) {
        for (uint32_t p = 0; p < t; ++p) {
          f[t] = std::max(f[t], t - 1 + std::log2(t) + f[p] + f[t - 1 - p]);
        }
      }
      return f[n];
    }
  }
}

TEST(Code, EveryExerciseFitsWithinTheLongestCode) {
  for (const Methode m : METHODES) {
    const double bits = bitsDuPire(m, TAILLE_EXERCICE_MAX);
    const auto symboles = static_cast<std::size_t>(std::ceil(bits / 5));
    EXPECT_LE(SYMBOLES_ENTETE + symboles + 1, CODE_MAX);
  }
  EXPECT_LT(CODE_MAX, 40u);
  // The longest is reached: a quick sort of 12 values in order.
  const Essai e =
      essaiSur({Methode::rapide, 12, 0}, std::vector<int64_t>(12, 5));
  EXPECT_EQ(coderEssai(e, lesDernieres(e)).size(), CODE_MAX);
  EXPECT_EQ(std::ceil(bitsDuPire(Methode::rapide, 12) / 5),
            CODE_MAX - SYMBOLES_ENTETE - 1);
}

// A code of `symboles` (indices into the alphabet) and its check.
std::string forge(std::vector<uint8_t> symboles) {
  symboles.push_back(symboleDeControle(symboles));
  std::string code;
  for (const uint8_t s : symboles) code += ALPHABET_CODE[s];
  return code;
}

std::vector<uint8_t> symbolesDe(const std::string& code) {
  std::vector<uint8_t> s;
  for (const char c : code) {
    s.push_back(static_cast<uint8_t>(ALPHABET_CODE.find(c)));
  }
  s.pop_back();  // its check
  return s;
}

// Codes whose check holds but which no attempt makes: each refused for
// what is wrong in it.
TEST(Code, RefusesWellCheckedCodesThatNoAttemptMakes) {
  // 6! = 720 answers, in 2 symbols of the 1024 they could hold.
  const Essai e = preparerEssai({Methode::insertion, 6, 99});
  const auto justes = essais::justes(e);
  const auto s = symbolesDe(coderEssai(e, justes));
  // One answer symbol less, one more.
  EXPECT_EQ(refus(forge({s.begin(), s.end() - 1})), Refus::peuDeReponses);
  auto plus = s;
  plus.push_back(0);
  EXPECT_EQ(refus(forge(plus)), Refus::tropDeReponses);
  // Every answer symbol at its largest: 1023, beyond 719.
  auto hors = s;
  ASSERT_EQ(hors.size(), SYMBOLES_ENTETE + 2);
  hors[SYMBOLES_ENTETE] = hors[SYMBOLES_ENTETE + 1] = 31;
  EXPECT_EQ(refus(forge(hors)), Refus::horsDesChoix);
  // An exercise number beyond the last: a fourth sort.
  auto exercice = s;
  exercice[0] = 31;
  EXPECT_EQ(refus(forge(exercice)), Refus::exercice);
}

TEST(Code, SaysWhatIsWrongNamingTheCode) {
  const Essai e = preparerEssai({Methode::insertion, 4, 12});
  const std::string code = coderEssai(e, std::vector<uint32_t>(3, 0));
  std::string change = code;
  change[9] = change[9] == '7' ? '8' : '7';
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"0AB", "'0AB' est trop court : un code a au moins 10 caractères"},
      {"0AB\033[2J",
       "'0AB\\033[2J' a un caractère invalide, '\\033' (le 4e) : "
       "un code ne s'écrit qu'en chiffres et en lettres, sans U"},
      {"U",
       "'U' a un caractère invalide, 'U' (le 1er) : un code ne s'écrit "
       "qu'en chiffres et en lettres, sans U"},
      {"0é",
       "'0é' a un caractère invalide, 'é' (le 2e) : un code ne s'écrit "
       "qu'en chiffres et en lettres, sans U"},
      {change, "'" + change +
                   "' ne se vérifie pas : un caractère a changé, "
                   "ou deux voisins sont échangés ; recopiez-le"},
  };
  for (const auto& [texte, message] : cas) {
    const auto lu = lireCode(texte);
    ASSERT_TRUE(std::holds_alternative<CodeRefuse>(lu)) << texte;
    EXPECT_EQ(std::get<CodeRefuse>(lu).message, message);
  }
  // Cut by 2 of its symbols, its check gone with them.
  const Essai r = preparerEssai({Methode::rapide, 8, 12});
  const std::string long_ =
      coderEssai(r, std::vector<uint32_t>(r.questions.size(), 0));
  const std::string coupe = long_.substr(0, long_.size() - 2);
  const auto lu = lireCode(coupe);
  ASSERT_TRUE(std::holds_alternative<CodeRefuse>(lu));
  EXPECT_EQ(std::get<CodeRefuse>(lu).message,
            "'" + coupe + "' est coupé : il lui manque 2 caractères");
}

// Copied by hand: small letters, I and L for 1, O for 0, hyphens between
// groups, all read as the code.
TEST(Code, ReadsACopyByHandAsCrockfordsBase32Does) {
  const Essai e = preparerEssai({Methode::rapide, 8, 31415926});
  std::mt19937 aleas(3);
  const auto r = auHasard(e, aleas);
  const std::string code = coderEssai(e, r);
  std::string copie;
  for (std::size_t k = 0; k < code.size(); ++k) {
    if (k > 0 && k % 4 == 0) copie += '-';
    const char c = code[k];
    copie += c == '1'                 ? (k % 2 ? 'l' : 'I')
             : c == '0'               ? 'o'
             : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a')
                                      : c;
  }
  const auto lu = lireCode(copie);
  ASSERT_TRUE(std::holds_alternative<CodeLu>(lu)) << copie;
  EXPECT_EQ(std::get<CodeLu>(lu).reponses, r);
}

}  // namespace
