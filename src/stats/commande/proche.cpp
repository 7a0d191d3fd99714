// Accents taken off, and the optimal string alignment distance (Damerau's
// exchanges of neighbours beside Levenshtein's edits), row by row.

#include "proche.hpp"

#include <algorithm>
#include <vector>

namespace {

// The accented letters of French, as the second byte of their UTF-8 form
// (all begin with 0xC3), and the plain letter each reads as.
constexpr std::pair<unsigned char, char> ACCENTS[] = {
    {0xA0, 'a'}, {0xA2, 'a'}, {0xA4, 'a'}, {0xA7, 'c'},
    {0xA8, 'e'}, {0xA9, 'e'}, {0xAA, 'e'}, {0xAB, 'e'},
    {0xAE, 'i'}, {0xAF, 'i'}, {0xB4, 'o'}, {0xB6, 'o'},
    {0xB9, 'u'}, {0xBB, 'u'}, {0xBC, 'u'}, {0xBF, 'y'}};

std::size_t distance(std::string_view a, std::string_view b) {
  // d[i][j]: the distance between a's first i characters and b's first j;
  // three rows are enough for an exchange's look two back.
  std::vector<std::size_t> avant(b.size() + 1), ligne(b.size() + 1),
      suivante(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) ligne[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    suivante[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      suivante[j] =
          std::min({ligne[j] + 1, suivante[j - 1] + 1, ligne[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        suivante[j] = std::min(suivante[j], avant[j - 2] + 1);
      }
    }
    avant.swap(ligne);
    ligne.swap(suivante);
  }
  return ligne[b.size()];
}

}  // namespace

std::string sansAccents(std::string_view texte) {
  std::string plat;
  for (std::size_t k = 0; k < texte.size(); ++k) {
    const auto c = static_cast<unsigned char>(texte[k]);
    if (c == 0xC3 && k + 1 < texte.size()) {
      const auto suivant = static_cast<unsigned char>(texte[k + 1]);
      const auto* a =
          std::find_if(std::begin(ACCENTS), std::end(ACCENTS),
                       [suivant](const auto& p) { return p.first == suivant; });
      if (a != std::end(ACCENTS)) {
        plat += a->second;
        ++k;
        continue;
      }
    }
    plat += texte[k];
  }
  return plat;
}

std::optional<std::string_view> plusProche(
    std::string_view mot, std::span<const std::string_view> noms) {
  const std::string plat = sansAccents(mot);
  std::optional<std::string_view> meilleur;
  std::size_t plusPetite = 0;
  for (const std::string_view nom : noms) {
    const std::size_t d = distance(plat, nom);
    if (d > nom.size() / 3) continue;
    if (!meilleur || d < plusPetite) {
      meilleur = nom;
      plusPetite = d;
    }
  }
  return meilleur;
}
