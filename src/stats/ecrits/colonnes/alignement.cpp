// The display width of UTF-8 text, and padding to a width; the width drawn
// in DejaVu Sans.

#include "alignement.hpp"

#include <algorithm>

#include "commun/arguments.hpp"

std::size_t largeur(std::string_view texte) {
  return static_cast<std::size_t>(
      std::count_if(texte.begin(), texte.end(), commenceCaractere));
}

namespace {

std::string blancs(const std::string& texte, std::size_t l) {
  const std::size_t occupe = largeur(texte);
  return std::string(l > occupe ? l - occupe : 0, ' ');
}

}  // namespace

std::string aGauche(const std::string& texte, std::size_t l) {
  return texte + blancs(texte, l);
}

std::string aDroite(const std::string& texte, std::size_t l) {
  return blancs(texte, l) + texte;
}

namespace {

// Text widths, in ems, at or above DejaVu Sans' advances: figures 0.636,
// letters up to 0.635 but m and w (0.97 and 0.82) and capitals (up to
// 0.86), spaces, narrow letters and punctuation up to 0.41; bold 10 to 15%
// wider. An estimate errs long, and the SVG test draws every size to check.
constexpr double EM_CHIFFRE = 0.64;
constexpr double EM_ETROIT = 0.42;  // " ,.;:'()[]!ilrtfj"
constexpr double EM_LETTRE = 0.64;
constexpr double EM_LARGE = 1.0;  // "mwMW"
constexpr double EM_CAPITALE = 0.9;
constexpr double GRAS = 1.15;

}  // namespace

double largeurTexte(std::string_view texte, double police, bool gras) {
  double ems = 0;
  for (const char c : texte) {
    if (!commenceCaractere(c)) continue;
    const auto parmi = [c](std::string_view l) {
      return l.find(c) != std::string_view::npos;
    };
    ems += estChiffre(c)                ? EM_CHIFFRE
           : parmi(" ,.;:'()[]!ilrtfj") ? EM_ETROIT
           : parmi("mwMW")              ? EM_LARGE
           : c >= 'A' && c <= 'Z'       ? EM_CAPITALE
                                        : EM_LETTRE;
  }
  return ems * police * (gras ? GRAS : 1.0);
}
