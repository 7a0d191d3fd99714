// The reversed pairs of equal values, as inversions of the input positions
// within each run of equal values of the sorted table, and the ranks among
// equal values.

#include "stabilite.hpp"

#include <map>

#include "theorie.hpp"

uint64_t pairesEgalesInversees(const int64_t* entree,
                               std::vector<Origine>& origines) {
  const uint64_t n = origines.size();
  // A run of equal values holds at most n elements; the inversion count
  // sets aside at most half of one.
  std::vector<Origine> brouillon(n / 2);
  uint64_t paires = 0;
  // [debut, fin) is the run of values equal to the one at debut.
  for (uint64_t debut = 0; debut < n;) {
    const int64_t v = entree[origines[debut]];
    uint64_t fin = debut + 1;
    while (fin < n && entree[origines[fin]] == v) ++fin;
    paires += compterInversions(origines.data() + debut, fin - debut,
                                brouillon.data());
    debut = fin;
  }
  return paires;
}

std::vector<uint64_t> rangsParmiLesEgales(const std::vector<int64_t>& entree) {
  std::map<int64_t, uint64_t> vues;
  std::vector<uint64_t> rangs;
  rangs.reserve(entree.size());
  for (const int64_t v : entree) rangs.push_back(++vues[v]);
  return rangs;
}

std::string indice(uint64_t rang) {
  std::string chiffres = std::to_string(rang);
  std::string texte;
  // U+2080 + d is E2 82 80+d in UTF-8.
  for (const char c : chiffres) {
    texte += "\xE2\x82";
    texte += static_cast<char>(0x80 + (c - '0'));
  }
  return texte;
}

std::vector<bool> horsOrdreDesEgales(const std::vector<int64_t>& table,
                                     const std::vector<uint64_t>& origines) {
  std::vector<bool> hors(table.size(), false);
  for (std::size_t k = 0; k + 1 < table.size(); ++k) {
    if (table[k] == table[k + 1] && origines[k] > origines[k + 1]) {
      hors[k] = hors[k + 1] = true;
    }
  }
  return hors;
}
