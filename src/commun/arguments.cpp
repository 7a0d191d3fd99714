// The drivers' readers of the command line: atoi's reading without its
// undefined overflow, the strict reader of sizes and counts, the program's
// name, a count of elements in words.

#include "arguments.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "citation.hpp"

namespace {

// The white space that atoi skips in the C locale, without depending on the
// current locale.
bool estBlanc(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace

int64_t lireEntier(const char* texte) {
  const char* p = texte;
  while (estBlanc(*p)) ++p;
  const bool negatif = *p == '-';
  if (*p == '-' || *p == '+') ++p;

  // The magnitude is built in unsigned arithmetic, which cannot overflow
  // silently: once it passes 2^63 it is pinned there and the sign decides.
  constexpr uint64_t borne = uint64_t{1} << 63;
  uint64_t grandeur = 0;
  for (; estChiffre(*p); ++p) {
    const auto chiffre = static_cast<uint64_t>(*p - '0');
    grandeur =
        grandeur > (borne - chiffre) / 10 ? borne : grandeur * 10 + chiffre;
  }

  if (negatif) {
    return grandeur == borne ? INT64_MIN : -static_cast<int64_t>(grandeur);
  }
  return grandeur >= borne ? INT64_MAX : static_cast<int64_t>(grandeur);
}

const char* nomProgramme(const char* invocation, const char* parDefaut) {
  if (invocation == nullptr || *invocation == '\0') return parDefaut;
  const char* barre = std::strrchr(invocation, '/');
  return barre != nullptr && barre[1] != '\0' ? barre + 1 : invocation;
}

std::optional<uint64_t> lireDecimal(std::string_view texte) {
  if (texte.empty() || !std::all_of(texte.begin(), texte.end(), estChiffre)) {
    return std::nullopt;
  }
  uint64_t valeur = 0;
  const auto [fin, code] =
      std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  // Digits only: the one failure left is a number too large for 64 bits.
  return code == std::errc() ? valeur : UINT64_MAX;
}

int64_t lireTaille(std::string_view texte, std::string& erreur) {
  const std::string debut = "taille invalide " + citer(texte) + " : ";
  const auto taille = lireDecimal(texte);
  if (!taille) {
    erreur = debut +
             "le nombre d'éléments s'écrit en chiffres décimaux seulement, "
             "sans signe ni blanc";
    return 0;
  }
  if (*taille < 1 || *taille > TAILLE_MAX) {
    erreur = debut + "le nombre d'éléments doit être compris entre 1 et " +
             std::to_string(TAILLE_MAX);
    return 0;
  }
  return static_cast<int64_t>(*taille);
}

std::string nombreElements(int64_t n) {
  return std::to_string(n) + (n == 1 ? " élément" : " éléments");
}
