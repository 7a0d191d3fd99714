// The display width of UTF-8 text, and padding to a width.

#include "alignement.hpp"

#include <algorithm>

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
