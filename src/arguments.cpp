#include "arguments.hpp"

#include <cstring>

namespace {

// The white space that atoi skips in the C locale, without depending on the
// current locale.
bool estBlanc(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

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
