// Quoting the input: UTF-8 decoded only as far as telling valid sequences
// from bytes to escape.

#include "citation.hpp"

#include <vector>

namespace {

// The length of the valid UTF-8 sequence at the start of `t` (1 to 4), or
// 0 where its first byte starts none: a stray continuation byte, an
// overlong form, a surrogate, a code point above U+10FFFF or a sequence
// cut short.
std::size_t longueurUtf8(std::string_view t) {
  const auto o = [&t](std::size_t k) {
    return k < t.size() ? static_cast<unsigned char>(t[k]) : 0u;
  };
  const auto suite = [&o](std::size_t k, unsigned bas = 0x80,
                          unsigned haut = 0xBF) {
    return o(k) >= bas && o(k) <= haut;
  };
  const unsigned c = o(0);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return suite(1) ? 2 : 0;
  if (c == 0xE0) return suite(1, 0xA0) && suite(2) ? 3 : 0;
  if (c == 0xED) return suite(1, 0x80, 0x9F) && suite(2) ? 3 : 0;
  if (c >= 0xE1 && c <= 0xEF) return suite(1) && suite(2) ? 3 : 0;
  if (c == 0xF0) return suite(1, 0x90) && suite(2) && suite(3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return suite(1) && suite(2) && suite(3) ? 4 : 0;
  if (c == 0xF4) return suite(1, 0x80, 0x8F) && suite(2) && suite(3) ? 4 : 0;
  return 0;
}

bool estOctal(char c) { return c >= '0' && c <= '7'; }

// Whether the valid sequence of `n` bytes at the start of `t` is a control
// (C1: U+0080 to U+009F) or a character that hides or reorders text
// unseen: the zero-width ones (U+200B to U+200F, U+2060 to U+2069, U+FEFF)
// and the bidirectional overrides (U+202A to U+202E).
bool estInvisible(std::string_view t, std::size_t n) {
  const auto o = [&t](std::size_t k) {
    return static_cast<unsigned char>(t[k]);
  };
  if (n == 2) return o(0) == 0xC2 && o(1) <= 0x9F;
  if (n != 3) return false;
  if (o(0) == 0xEF) return o(1) == 0xBB && o(2) == 0xBF;
  if (o(0) != 0xE2) return false;
  if (o(1) == 0x80)
    return (o(2) >= 0x8B && o(2) <= 0x8F) || (o(2) >= 0xAA && o(2) <= 0xAE);
  return o(1) == 0x81 && o(2) >= 0xA0 && o(2) <= 0xA9;
}

void echapper(std::string& sortie, unsigned char octet) {
  sortie += '\\';
  sortie += static_cast<char>('0' + (octet >> 6));
  sortie += static_cast<char>('0' + ((octet >> 3) & 7));
  sortie += static_cast<char>('0' + (octet & 7));
}

}  // namespace

namespace {

// Writes the character of `texte` that starts at k (a valid UTF-8 sequence,
// or one byte that starts none) as a quotation shows it; returns where the
// next one starts.
std::size_t montrer(std::string& sortie, std::string_view texte,
                    std::size_t k) {
  const auto c = static_cast<unsigned char>(texte[k]);
  const std::size_t n = longueurUtf8(texte.substr(k));
  if (c == 0 && (k + 1 == texte.size() || !estOctal(texte[k + 1]))) {
    sortie += "\\0";
  } else if (c == '\\') {
    sortie += "\\\\";
  } else if (n == 0 || c < 0x20 || c == 0x7F) {
    echapper(sortie, c);
  } else if (estInvisible(texte.substr(k), n)) {
    for (std::size_t b = 0; b < n; ++b) {
      echapper(sortie, static_cast<unsigned char>(texte[k + b]));
    }
  } else {
    sortie.append(texte.substr(k, n));
  }
  return k + (n == 0 ? 1 : n);
}

}  // namespace

std::string citer(std::string_view texte, bool suite, std::size_t auPlus) {
  std::string sortie = "'";
  std::size_t k = 0;
  for (std::size_t montres = 0; k < texte.size() && montres < auPlus;
       ++montres) {
    k = montrer(sortie, texte, k);
  }
  if (k < texte.size() || suite) sortie += "…";
  return sortie + "'";
}

std::string citerChemin(std::string_view chemin, std::size_t auPlus) {
  std::vector<std::size_t> debuts;  // where each character starts
  for (std::size_t k = 0; k < chemin.size();) {
    debuts.push_back(k);
    const std::size_t n = longueurUtf8(chemin.substr(k));
    k += n == 0 ? 1 : n;
  }
  if (debuts.size() <= auPlus) return citer(chemin, false, auPlus);
  const std::size_t fin = auPlus / 2;
  const std::size_t tete = auPlus - fin;
  std::string sortie = "'";
  for (std::size_t c = 0; c < tete; ++c) montrer(sortie, chemin, debuts[c]);
  sortie += "…";
  for (std::size_t c = debuts.size() - fin; c < debuts.size(); ++c) {
    montrer(sortie, chemin, debuts[c]);
  }
  return sortie + "'";
}
