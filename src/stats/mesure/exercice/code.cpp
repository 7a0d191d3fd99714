// Result codes written and read: the numbers held as base-32 digits (the
// answers of a quick sort of 12 take 95 bits), multiplied and divided by
// the small radices of the questions.

#include "code.hpp"

#include <algorithm>
#include <optional>

#include "commun/citation.hpp"
#include "contrat.hpp"
#include "tirage.hpp"

namespace {

constexpr uint32_t BASE = 32;
constexpr uint32_t TAILLES = TAILLE_EXERCICE_MAX - TAILLE_EXERCICE_MIN + 1;
// The traced methods, which come first in Methode.
constexpr uint32_t METHODES = static_cast<uint32_t>(Methode::bibliotheque);
static_assert(static_cast<uint32_t>(Methode::insertion) == 0 &&
              static_cast<uint32_t>(Methode::rapide) == METHODES - 1);
constexpr uint64_t EXERCICES = uint64_t{METHODES} * TAILLES << 32;
static_assert(EXERCICES <= uint64_t{1} << (5 * SYMBOLES_ENTETE));

// A number as its base-32 digits, the lowest first.
using Chiffres = std::vector<uint8_t>;

// x <- x * r + a, a < r.
void multiplierAjouter(Chiffres& x, uint32_t r, uint32_t a) {
  uint32_t retenue = a;
  for (uint8_t& d : x) {
    const uint32_t t = d * r + retenue;
    d = static_cast<uint8_t>(t % BASE);
    retenue = t / BASE;
  }
  for (; retenue > 0; retenue /= BASE) {
    x.push_back(static_cast<uint8_t>(retenue % BASE));
  }
}

// x <- x / r; returns x % r.
uint32_t diviser(Chiffres& x, uint32_t r) {
  uint32_t reste = 0;
  for (auto d = x.rbegin(); d != x.rend(); ++d) {
    const uint32_t t = reste * BASE + *d;
    *d = static_cast<uint8_t>(t / r);
    reste = t % r;
  }
  return reste;
}

bool nul(const Chiffres& x) {
  return std::all_of(x.begin(), x.end(), [](uint8_t d) { return d == 0; });
}

// The answers as one number: the first question's the lowest digit.
Chiffres nombreDesReponses(const Essai& essai,
                           std::span<const uint32_t> reponses) {
  Chiffres x;
  for (std::size_t q = reponses.size(); q-- > 0;) {
    multiplierAjouter(x, essai.questions[q].choix, reponses[q]);
  }
  return x;
}

// The symbols the answers of `essai` take: those of the largest number
// they make, every answer its question's last.
std::size_t symbolesDesReponses(const Essai& essai) {
  std::vector<uint32_t> dernieres;
  for (const QuestionPosee& q : essai.questions) {
    dernieres.push_back(q.choix - 1);
  }
  Chiffres x = nombreDesReponses(essai, dernieres);
  while (!x.empty() && x.back() == 0) x.pop_back();
  return x.size();
}

uint64_t numeroDe(const Exercice& e) {
  return ((static_cast<uint64_t>(e.methode) * TAILLES + e.taille -
           TAILLE_EXERCICE_MIN)
          << 32) |
         e.graine;
}

// The exercise of number `n`, or none beyond the last.
std::optional<Exercice> exerciceDe(uint64_t n) {
  if (n >= EXERCICES) return std::nullopt;
  const uint64_t rang = n >> 32;
  return Exercice{
      .methode = static_cast<Methode>(rang / TAILLES),
      .taille = static_cast<uint32_t>(rang % TAILLES) + TAILLE_EXERCICE_MIN,
      .graine = static_cast<uint32_t>(n & UINT32_MAX)};
}

// α·v in GF(32) = GF(2)[x] / (x^5 + x^2 + 1), α = x.
uint8_t foisAlpha(uint8_t v) {
  constexpr uint8_t POLYNOME = 0b100101;
  v = static_cast<uint8_t>(v << 1);
  return (v & BASE) != 0 ? static_cast<uint8_t>(v ^ POLYNOME) : v;
}

// The symbol a text's character stands for, Crockford's way; none for one
// that stands for none.
std::optional<uint8_t> symbole(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'I' || c == 'L') c = '1';
  if (c == 'O') c = '0';
  const std::size_t k = ALPHABET_CODE.find(c);
  if (k == std::string_view::npos) return std::nullopt;
  return static_cast<uint8_t>(k);
}

CodeRefuse refus(Refus r, std::string_view texte, const std::string& raison) {
  return {r, citer(texte) + " " + raison};
}

std::string caracteres(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " caractère" : " caractères");
}

}  // namespace

uint8_t symboleDeControle(std::span<const uint8_t> symboles) {
  // Horner's rule: the k-th of L symbols weighted α^(L - k), the check α^0.
  uint8_t somme = 0;
  for (const uint8_t s : symboles) {
    TRI_PRECONDITION(s < BASE);
    somme = foisAlpha(static_cast<uint8_t>(somme ^ s));
  }
  return somme;
}

std::string coderEssai(const Essai& essai, std::span<const uint32_t> reponses) {
  TRI_PRECONDITION(reponses.size() == essai.questions.size());
  std::vector<uint8_t> symboles;
  const uint64_t n = numeroDe(essai.exercice);
  for (std::size_t k = SYMBOLES_ENTETE; k-- > 0;) {
    symboles.push_back(static_cast<uint8_t>((n >> (5 * k)) % BASE));
  }
  for (std::size_t q = 0; q < reponses.size(); ++q) {
    TRI_PRECONDITION(reponses[q] < essai.questions[q].choix);
  }
  Chiffres x = nombreDesReponses(essai, reponses);
  x.resize(symbolesDesReponses(essai));
  symboles.insert(symboles.end(), x.rbegin(), x.rend());
  symboles.push_back(symboleDeControle(symboles));
  std::string code;
  for (const uint8_t s : symboles) code += ALPHABET_CODE[s];
  return code;
}

std::variant<CodeLu, CodeRefuse> lireCode(std::string_view texte) {
  std::vector<uint8_t> symboles;
  std::size_t caractere = 0;  // characters before this byte, from 0
  for (std::size_t k = 0; k < texte.size(); ++k) {
    const auto octet = static_cast<unsigned char>(texte[k]);
    // A UTF-8 character counts once, at its first byte.
    if ((octet & 0xC0) != 0x80) ++caractere;
    if (texte[k] == '-') continue;
    if (const auto s = symbole(texte[k])) {
      symboles.push_back(*s);
      continue;
    }
    std::size_t fin = k + 1;
    while (octet >= 0xC0 && fin < texte.size() && fin < k + 4 &&
           (static_cast<unsigned char>(texte[fin]) & 0xC0) == 0x80) {
      ++fin;
    }
    return refus(Refus::caractere, texte,
                 "a un caractère invalide, " + citer(texte.substr(k, fin - k)) +
                     " (le " + std::to_string(caractere) +
                     (caractere == 1 ? "er" : "e") +
                     ") : un code ne s'écrit qu'en chiffres et en lettres, "
                     "sans U");
  }
  if (symboles.size() < CODE_MIN) {
    return refus(Refus::court, texte,
                 "est trop court : un code a au moins " + caracteres(CODE_MIN));
  }
  uint64_t numero = 0;
  for (std::size_t k = 0; k < SYMBOLES_ENTETE; ++k) {
    numero = numero * BASE + symboles[k];
  }
  const std::optional<Exercice> exercice = exerciceDe(numero);
  const std::span<const uint8_t> avant(symboles.data(), symboles.size() - 1);
  const bool verifie = symboleDeControle(avant) == symboles.back();
  std::optional<Essai> essai;
  std::size_t attendus = 0;
  if (exercice) {
    essai = preparerEssai(*exercice);
    attendus = SYMBOLES_ENTETE + symbolesDesReponses(*essai) + 1;
  }
  if (!verifie) {
    if (exercice && symboles.size() < attendus) {
      return refus(Refus::coupe, texte,
                   "est coupé : il lui manque " +
                       caracteres(attendus - symboles.size()));
    }
    return refus(Refus::controle, texte,
                 "ne se vérifie pas : un caractère a changé, ou deux "
                 "voisins sont échangés ; recopiez-le");
  }
  if (!exercice) {
    return refus(Refus::exercice, texte, "ne désigne aucun exercice");
  }
  const std::string questions =
      std::to_string(essai->questions.size()) + " questions de son exercice";
  if (symboles.size() != attendus) {
    return symboles.size() < attendus
               ? refus(Refus::peuDeReponses, texte,
                       "a trop peu de réponses pour les " + questions)
               : refus(Refus::tropDeReponses, texte,
                       "a trop de réponses pour les " + questions);
  }
  Chiffres x(avant.rbegin(), avant.rend() - SYMBOLES_ENTETE);
  std::vector<uint32_t> reponses;
  for (const QuestionPosee& q : essai->questions) {
    reponses.push_back(diviser(x, q.choix));
  }
  if (!nul(x)) {
    return refus(Refus::horsDesChoix, texte,
                 "a une réponse hors des choix de sa question");
  }
  return CodeLu{std::move(*essai), std::move(reponses)};
}
