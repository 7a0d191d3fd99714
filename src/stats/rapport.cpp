// The report's columns, each with its CSV name, its French heading, the
// largest figure it can hold (for the table's fixed widths) and its cell.

#include "rapport.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// A column: its CSV name, its French heading, the largest value it can
// hold for tables of up to n elements (for its width; 0 where the cell is
// not a count), and its cell for a measure (absent where the figure cannot
// be seen).
struct Colonne {
  const char* csv;
  const char* entete;
  uint64_t (*plusGrand)(uint64_t n);
  std::optional<std::string> (*valeur)(const Mesure&, bool csv);
};

std::string nombre(uint64_t n) { return std::to_string(n); }

// A count that only the program's own sorts show.
template <uint64_t Comptes::*champ, uint64_t facteur = 1>
std::optional<std::string> compte(const Mesure& m, bool) {
  if (m.comparaisonsSeules) return std::nullopt;
  return nombre(m.releve.comptes.*champ * facteur);
}

template <uint64_t Theorie::*champ>
std::optional<std::string> theorique(const Mesure& m, bool) {
  return m.theorie ? std::optional(nombre(*m.theorie.*champ)) : std::nullopt;
}

uint64_t log2Haut(uint64_t n) {
  uint64_t k = 0;
  while ((uint64_t{1} << k) < n) ++k;
  return k;
}

// Insertion and quick sort make at most n(n - 1)/2 comparisons; merge sort
// and the library's sorts a few n log2 n.
uint64_t plusDeComparaisons(uint64_t n) {
  return std::max(n * (n - 1) / 2, 4 * n * (log2Haut(n) + 1));
}

constexpr std::array<Colonne, 10> COLONNES = {{
    {"algorithm", "algorithme", [](uint64_t) -> uint64_t { return 0; },
     [](const Mesure& m, bool) {
       return std::optional(std::string(1, m.algorithme));
     }},
    {"input", "entrée", [](uint64_t) -> uint64_t { return 0; },
     [](const Mesure& m, bool) { return std::optional(m.entree); }},
    {"size", "taille", [](uint64_t n) { return n; },
     [](const Mesure& m, bool) {
       return std::optional(nombre(static_cast<uint64_t>(m.taille)));
     }},
    {"comparisons", "comparaisons", plusDeComparaisons,
     [](const Mesure& m, bool) {
       return std::optional(nombre(m.releve.comptes.comparaisons));
     }},
    {"writes", "écritures",
     [](uint64_t n) { return std::max(n * (n + 1), 2 * n * log2Haut(n)); },
     compte<&Comptes::ecritures>},
    {"exchanges", "échanges", [](uint64_t n) { return n * (n + 1) / 2; },
     compte<&Comptes::echanges>},
    {"allocations", "allocations", [](uint64_t n) { return 2 * n; },
     compte<&Comptes::allocations>},
    {"peak_scratch_bytes", "brouillon max (octets)",
     [](uint64_t n) { return 8 * n; },
     compte<&Comptes::brouillonMax, sizeof(int64_t)>},
    {"depth", "profondeur", [](uint64_t n) { return n; },
     compte<&Comptes::profondeur>},
    {"seconds", "secondes", [](uint64_t) -> uint64_t { return 0; },
     [](const Mesure& m, bool csv) {
       char texte[32];
       std::snprintf(texte, sizeof texte, csv ? "%.6f" : "%.3f",
                     m.releve.secondes);
       return std::optional(std::string(texte));
     }},
}};

constexpr std::array<Colonne, 3> COLONNES_THEORIE = {{
    {"inversions", "inversions", [](uint64_t n) { return n * (n - 1) / 2; },
     theorique<&Theorie::inversions>},
    {"distinct_values", "valeurs distinctes", [](uint64_t n) { return n; },
     theorique<&Theorie::valeursDistinctes>},
    {"lower_bound", "borne inférieure",
     [](uint64_t n) { return n * log2Haut(n); },
     theorique<&Theorie::borneInferieure>},
}};

// Room the table gives the seconds: up to 99999.999.
constexpr std::size_t LARGEUR_SECONDES = 9;

// Characters of a UTF-8 text, for alignment.
std::size_t largeur(std::string_view texte) {
  return static_cast<std::size_t>(std::count_if(
      texte.begin(), texte.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

template <typename F>
void pourChaqueColonne(bool theorie, F f) {
  for (const Colonne& c : COLONNES) f(c);
  if (theorie) {
    for (const Colonne& c : COLONNES_THEORIE) f(c);
  }
}

}  // namespace

Rapport::Rapport(bool csv, bool theorie, int64_t plusGrande,
                 const std::vector<std::string>& entrees)
    : csv_(csv), theorie_(theorie) {
  const auto n = static_cast<uint64_t>(plusGrande);
  pourChaqueColonne(theorie_, [&](const Colonne& c) {
    std::size_t l = largeur(c.entete);
    if (const uint64_t plus = c.plusGrand(n); plus > 0) {
      l = std::max(l, nombre(plus).size());
    }
    largeurs_.push_back(l);
  });
  for (const std::string& e : entrees) {
    largeurs_[1] = std::max(largeurs_[1], largeur(e));
  }
  largeurs_[COLONNES.size() - 1] =
      std::max(largeurs_[COLONNES.size() - 1], LARGEUR_SECONDES);
}

std::string Rapport::assembler(const std::vector<std::string>& cellules) const {
  std::string texte;
  for (std::size_t k = 0; k < cellules.size(); ++k) {
    if (csv_) {
      if (k > 0) texte += ',';
      texte += cellules[k];
      continue;
    }
    // The letter and the shape on the left, the figures on the right, two
    // spaces between columns.
    const std::size_t l = largeur(cellules[k]);
    const std::string blancs(largeurs_[k] > l ? largeurs_[k] - l : 0, ' ');
    if (k > 0) texte += "  ";
    texte += k <= 1 ? cellules[k] + (k + 1 < cellules.size() ? blancs : "")
                    : blancs + cellules[k];
  }
  return texte + "\n";
}

std::string Rapport::entete() const {
  std::vector<std::string> cellules;
  pourChaqueColonne(theorie_, [&](const Colonne& c) {
    cellules.emplace_back(csv_ ? c.csv : c.entete);
  });
  return assembler(cellules);
}

std::string Rapport::ligne(const Mesure& m) const {
  std::vector<std::string> cellules;
  pourChaqueColonne(theorie_, [&](const Colonne& c) {
    cellules.push_back(c.valeur(m, csv_).value_or(csv_ ? "" : "-"));
  });
  return assembler(cellules);
}
