// The report's columns, each with its CSV name, its French heading, the
// largest figure it can hold (for the table's fixed widths) and its cell.

#include "rapport.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "stats/ecrits/colonnes/alignement.hpp"
#include "stats/mesure/limites.hpp"
#include "stats/mesure/series.hpp"

namespace {

// How a column's figures are written: whole numbers; whole numbers that
// become means with three decimals over several tables; or three decimals
// always.
enum class Chiffres { entiers, moyennes, decimales };

// A column: its CSV name, its French heading, the largest value it can
// hold for tables of up to n elements (for its width; 0 where the cell is
// not a count), its cell for a measure (absent where the figure cannot be
// seen), and how its figures are written.
struct Colonne {
  const char* csv;
  const char* entete;
  uint64_t (*plusGrand)(uint64_t n);
  std::optional<std::string> (*valeur)(const Mesure&, bool csv);
  Chiffres chiffres = Chiffres::entiers;
};

// A count of one table, or its mean over the tables of a series.
std::string compteOuMoyenne(const Mesure& m, uint64_t compte,
                            Naturel128 Serie::*somme, uint64_t facteur = 1) {
  if (m.serie == nullptr) return std::to_string(compte * facteur);
  return troisDecimales(moyenne(m.serie->*somme * facteur, m.serie->tables));
}

// A count of the sort's run, or its mean over the tables of a series.
template <uint64_t Comptes::*champ, uint64_t facteur = 1>
std::string compteDuTri(const Mesure& m) {
  if (m.serie == nullptr)
    return std::to_string(m.releve.comptes.*champ * facteur);
  return troisDecimales(
      moyenne(m.serie->somme(champ) * facteur, m.serie->tables));
}

// A count that only the program's own sorts show.
template <uint64_t Comptes::*champ, uint64_t facteur = 1>
std::optional<std::string> compte(const Mesure& m, bool) {
  if (m.comparaisonsSeules) return std::nullopt;
  return compteDuTri<champ, facteur>(m);
}

// What the input held (its mean over a series).
template <uint64_t Theorie::*champ, Naturel128 Serie::*somme>
std::optional<std::string> theorique(const Mesure& m, bool) {
  if (m.serie == nullptr && !m.theorie) return std::nullopt;
  return compteOuMoyenne(m, m.theorie ? *m.theorie.*champ : 0, somme);
}

template <std::optional<Attendu> Attentes::*champ>
std::optional<std::string> attendue(const Mesure& m, bool) {
  if (!m.attentes || !(*m.attentes.*champ)) return std::nullopt;
  return troisDecimales(*(*m.attentes.*champ));
}

template <std::optional<uint64_t> Attentes::*champ>
std::optional<std::string> casExtreme(const Mesure& m, bool) {
  if (!m.attentes || !(*m.attentes.*champ)) return std::nullopt;
  return std::to_string(*(*m.attentes.*champ));
}

// The comparisons over the lower bound, of the sums over a series.
std::optional<std::string> rapportALaBorne(const Mesure& m, bool) {
  if (m.serie == nullptr && !m.theorie) return std::nullopt;
  const Naturel128 borne =
      m.serie ? m.serie->borneInferieure : m.theorie->borneInferieure;
  const Naturel128 comparaisons = m.serie
                                      ? m.serie->somme(&Comptes::comparaisons)
                                      : m.releve.comptes.comparaisons;
  if (borne == 0) return std::nullopt;
  return troisDecimales(Rationnel(static_cast<Entier128>(comparaisons),
                                  static_cast<Entier128>(borne)));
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

uint64_t plusDEcritures(uint64_t n) {
  return std::max(n * (n + 1), 2 * n * log2Haut(n));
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
       return std::optional(std::to_string(static_cast<uint64_t>(m.taille)));
     }},
    {"comparisons", "comparaisons", plusDeComparaisons,
     [](const Mesure& m, bool) {
       return std::optional(compteDuTri<&Comptes::comparaisons>(m));
     },
     Chiffres::moyennes},
    {"writes", "écritures", plusDEcritures, compte<&Comptes::ecritures>,
     Chiffres::moyennes},
    {"exchanges", "échanges", [](uint64_t n) { return n * (n + 1) / 2; },
     compte<&Comptes::echanges>, Chiffres::moyennes},
    {"allocations", "allocations", [](uint64_t n) { return 2 * n; },
     compte<&Comptes::allocations>, Chiffres::moyennes},
    {"peak_scratch_bytes", "brouillon max (octets)",
     [](uint64_t n) { return 8 * n; },
     compte<&Comptes::brouillonMax, sizeof(int64_t)>, Chiffres::moyennes},
    {"depth", "profondeur", [](uint64_t n) { return n; },
     compte<&Comptes::profondeur>, Chiffres::moyennes},
    {"seconds", "secondes", [](uint64_t) -> uint64_t { return 0; },
     [](const Mesure& m, bool csv) {
       char texte[32];
       std::snprintf(texte, sizeof texte, csv ? "%.6f" : "%.3f",
                     m.serie ? m.serie->secondes : m.releve.secondes);
       return std::optional(std::string(texte));
     }},
}};

constexpr std::size_t COLONNE_TAILLE = 2;
constexpr std::size_t COLONNE_COMPARAISONS = 3;

// With --tables, after the size and after the comparisons.
constexpr Colonne COLONNE_TABLES = {
    "tables", "tables", [](uint64_t) { return TABLES_MAX; },
    [](const Mesure& m, bool) {
      return std::optional(std::to_string(m.serie ? m.serie->tables : 1));
    }};
constexpr Colonne COLONNE_ECART_TYPE = {
    "comparisons_sd", "écart type", plusDeComparaisons,
    [](const Mesure& m, bool) -> std::optional<std::string> {
      const auto sd = m.serie ? m.serie->ecartTypeComparaisons() : std::nullopt;
      if (!sd) return std::nullopt;
      char texte[64];
      std::snprintf(texte, sizeof texte, "%.3Lf", *sd);
      return std::string(texte);
    },
    Chiffres::decimales};

// With --stabilite, before the seconds.
constexpr Colonne COLONNE_STABILITE = {
    "reversed_equal_pairs", "paires égales inversées",
    [](uint64_t n) { return n * (n - 1) / 2; },
    [](const Mesure& m, bool) -> std::optional<std::string> {
      const auto& p = m.releve.pairesEgalesInversees;
      if (!p && m.serie == nullptr) return std::nullopt;
      return compteOuMoyenne(m, p.value_or(0), &Serie::pairesEgalesInversees);
    },
    Chiffres::moyennes};

constexpr std::array<Colonne, 9> COLONNES_THEORIE = {{
    {"inversions", "inversions", [](uint64_t n) { return n * (n - 1) / 2; },
     theorique<&Theorie::inversions, &Serie::inversions>, Chiffres::moyennes},
    {"distinct_values", "valeurs distinctes", [](uint64_t n) { return n; },
     theorique<&Theorie::valeursDistinctes, &Serie::valeursDistinctes>,
     Chiffres::moyennes},
    {"lower_bound", "borne inférieure",
     [](uint64_t n) { return n * log2Haut(n); },
     theorique<&Theorie::borneInferieure, &Serie::borneInferieure>,
     Chiffres::moyennes},
    {"ratio_to_bound", "rapport à la borne", plusDeComparaisons,
     rapportALaBorne, Chiffres::decimales},
    {"expected_comparisons", "comparaisons attendues", plusDeComparaisons,
     attendue<&Attentes::comparaisons>, Chiffres::decimales},
    {"expected_writes", "écritures attendues", plusDEcritures,
     attendue<&Attentes::ecritures>, Chiffres::decimales},
    {"expected_exchanges", "échanges attendus",
     [](uint64_t n) { return n * (n + 1) / 2; }, attendue<&Attentes::echanges>,
     Chiffres::decimales},
    {"min_comparisons", "comparaisons min", plusDeComparaisons,
     casExtreme<&Attentes::minComparaisons>},
    {"max_comparisons", "comparaisons max", plusDeComparaisons,
     casExtreme<&Attentes::maxComparaisons>},
}};

// The input's measure of disorder `k` of MESURES_DE_DESORDRE (its mean
// over a series).
template <std::size_t k>
std::optional<std::string> desordonne(const Mesure& m, bool) {
  if (m.serie != nullptr) {
    return troisDecimales(moyenne(m.serie->desordre[k], m.serie->tables));
  }
  if (!m.desordre) return std::nullopt;
  return std::to_string(*m.desordre.*MESURES_DE_DESORDRE[k].figure);
}

// Each measure is below n.
constexpr uint64_t auPlusN(uint64_t n) { return n; }

// With --desordre, after the theory's: a column a measure.
template <std::size_t... k>
constexpr std::array<Colonne, sizeof...(k)> colonnesDesordre(
    std::index_sequence<k...>) {
  return {{{MESURES_DE_DESORDRE[k].colonne, MESURES_DE_DESORDRE[k].entete,
            auPlusN, desordonne<k>, Chiffres::moyennes}...}};
}
constexpr auto COLONNES_DESORDRE =
    colonnesDesordre(std::make_index_sequence<NOMBRE_DE_MESURES_DE_DESORDRE>());

// A level's misses, with --cache (their mean over a series); none for the
// library's sorts.
template <std::size_t niveau>
std::optional<std::string> defauts(const Mesure& m, bool) {
  if (m.serie != nullptr) {
    if (m.serie->defautsDeCache.size() <= niveau) return std::nullopt;
    return troisDecimales(
        moyenne(m.serie->defautsDeCache[niveau], m.serie->tables));
  }
  if (m.releve.defautsDeCache.size() <= niveau) return std::nullopt;
  return std::to_string(m.releve.defautsDeCache[niveau]);
}

// And for each element of the table.
template <std::size_t niveau>
std::optional<std::string> defautsParElement(const Mesure& m, bool) {
  const auto n = static_cast<Naturel128>(m.taille);
  if (m.serie != nullptr) {
    if (m.serie->defautsDeCache.size() <= niveau) return std::nullopt;
    return troisDecimales(moyenne(m.serie->defautsDeCache[niveau],
                                  m.serie->tables * static_cast<uint64_t>(n)));
  }
  if (m.releve.defautsDeCache.size() <= niveau) return std::nullopt;
  return troisDecimales(
      Rationnel(static_cast<Entier128>(m.releve.defautsDeCache[niveau]),
                static_cast<Entier128>(n)));
}

// Every access can miss: each comparison reads two elements, each write
// touches one.
uint64_t plusDeDefauts(uint64_t n) {
  return 2 * plusDeComparaisons(n) + plusDEcritures(n);
}
uint64_t plusDeDefautsParElement(uint64_t n) {
  return plusDeDefauts(n) / std::max<uint64_t>(n, 1);
}

// With --cache, last: each level's misses and misses an element, the
// first level's unnumbered.
constexpr Colonne COLONNES_CACHE[NIVEAUX_CACHE_MAX][2] = {
    {{"cache_misses", "défauts de cache", plusDeDefauts, defauts<0>,
      Chiffres::moyennes},
     {"misses_per_element", "défauts par élément", plusDeDefautsParElement,
      defautsParElement<0>, Chiffres::decimales}},
    {{"cache_misses_2", "défauts de cache 2", plusDeDefauts, defauts<1>,
      Chiffres::moyennes},
     {"misses_per_element_2", "défauts par élément 2", plusDeDefautsParElement,
      defautsParElement<1>, Chiffres::decimales}},
    {{"cache_misses_3", "défauts de cache 3", plusDeDefauts, defauts<2>,
      Chiffres::moyennes},
     {"misses_per_element_3", "défauts par élément 3", plusDeDefautsParElement,
      defautsParElement<2>, Chiffres::decimales}},
    {{"cache_misses_4", "défauts de cache 4", plusDeDefauts, defauts<3>,
      Chiffres::moyennes},
     {"misses_per_element_4", "défauts par élément 4", plusDeDefautsParElement,
      defautsParElement<3>, Chiffres::decimales}},
};

// Room the table gives the seconds: up to 99999.999.
constexpr std::size_t LARGEUR_SECONDES = 9;

// The columns in order: the tables' two beside what they qualify, the
// reversed pairs before the seconds, then the theory's, the disorder's and
// the cache's.
template <typename F>
void pourChaqueColonne(const OptionsRapport& o, F f) {
  for (std::size_t k = 0; k < COLONNES.size(); ++k) {
    if (o.stabilite && k == COLONNES.size() - 1) f(COLONNE_STABILITE);
    f(COLONNES[k]);
    if (o.series && k == COLONNE_TAILLE) f(COLONNE_TABLES);
    if (o.series && k == COLONNE_COMPARAISONS) f(COLONNE_ECART_TYPE);
  }
  if (o.theorie) {
    for (const Colonne& c : COLONNES_THEORIE) f(c);
  }
  if (o.desordre) {
    for (const Colonne& c : COLONNES_DESORDRE) f(c);
  }
  for (std::size_t k = 0; k < o.niveauxCache; ++k) {
    for (const Colonne& c : COLONNES_CACHE[k]) f(c);
  }
}

}  // namespace

Rapport::Rapport(OptionsRapport options) : options_(std::move(options)) {
  const auto n = static_cast<uint64_t>(options_.plusGrande);
  pourChaqueColonne(options_, [&](const Colonne& c) {
    std::size_t l = largeur(c.entete);
    if (const uint64_t plus = c.plusGrand(n); plus > 0) {
      const bool decimales =
          c.chiffres == Chiffres::decimales ||
          (options_.series && c.chiffres == Chiffres::moyennes);
      l = std::max(l, std::to_string(plus).size() + (decimales ? 4 : 0));
    }
    if (c.valeur == COLONNES.back().valeur) l = std::max(l, LARGEUR_SECONDES);
    largeurs_.push_back(l);
  });
  for (const std::string& e : options_.entrees) {
    largeurs_[1] = std::max(largeurs_[1], largeur(e));
  }
}

std::string Rapport::assembler(const std::vector<std::string>& cellules) const {
  std::string texte;
  for (std::size_t k = 0; k < cellules.size(); ++k) {
    if (options_.csv) {
      if (k > 0) texte += ',';
      texte += cellules[k];
      continue;
    }
    // The letter and the shape on the left, the figures on the right, two
    // spaces between columns.
    if (k > 0) texte += "  ";
    if (k > 1) {
      texte += aDroite(cellules[k], largeurs_[k]);
    } else {
      texte += k + 1 < cellules.size() ? aGauche(cellules[k], largeurs_[k])
                                       : cellules[k];
    }
  }
  return texte + "\n";
}

std::string Rapport::entete() const {
  std::vector<std::string> cellules;
  pourChaqueColonne(options_, [&](const Colonne& c) {
    cellules.emplace_back(options_.csv ? c.csv : c.entete);
  });
  return assembler(cellules);
}

std::string Rapport::ligne(const Mesure& m) const {
  std::vector<std::string> cellules;
  pourChaqueColonne(options_, [&](const Colonne& c) {
    cellules.push_back(
        c.valeur(m, options_.csv).value_or(options_.csv ? "" : "-"));
  });
  return assembler(cellules);
}
