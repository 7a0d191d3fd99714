// --tables: one row's measure over N tables of its input and size, the
// first the one a single measure covers, each next made from the
// generator's next draws, so that every figure is reproducible; the counts
// summed exactly, the comparisons' spread, the time of them all.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "limites.hpp"
#include "mesures.hpp"
#include "stats/mesure/attendu/rationnel.hpp"
#include "stats/mesure/entrees/desordre.hpp"
#include "stats/mesure/entrees/entrees.hpp"
#include "stats/mesure/entrees/theorie.hpp"

// The measures of disorder of the tables, each summed, in the order of
// MESURES_DE_DESORDRE.
using SommesDesordre = std::array<Naturel128, NOMBRE_DE_MESURES_DE_DESORDRE>;

// The counts of a sort's run, each field of Comptes once, in its order:
// what a series sums table by table.
inline constexpr uint64_t Comptes::*COMPTES[] = {
    &Comptes::comparaisons, &Comptes::ecritures,    &Comptes::echanges,
    &Comptes::allocations,  &Comptes::brouillonMax, &Comptes::profondeur};
inline constexpr std::size_t NOMBRE_DE_COMPTES = std::size(COMPTES);
static_assert(sizeof(Comptes) == NOMBRE_DE_COMPTES * sizeof(uint64_t),
              "a count of Comptes without its row in COMPTES");

// What N tables of one row add up to.
struct Serie {
  uint64_t tables = 0;
  // Each count's sum over the tables, in the order of COMPTES: below 2^61 a
  // table, 2^78 in all.
  std::array<Naturel128, NOMBRE_DE_COMPTES> comptes = {};
  Naturel128 pairesEgalesInversees = 0;  // with --stabilite
  Naturel128 inversions = 0;             // with --theorie: what the inputs held
  Naturel128 valeursDistinctes = 0;
  Naturel128 borneInferieure = 0;
  SommesDesordre desordre = {};  // with --desordre
  // With --cache, each level's misses.
  std::vector<Naturel128> defautsDeCache = {};
  double secondes = 0;  // the time of every table's sort

  // Adds one table's measure, and what its input held and its disorder
  // when given.
  void ajouter(const Releve& releve, const std::optional<Theorie>& theorie,
               const std::optional<Desordre>& desordre = std::nullopt);

  // The sum over the tables of the count `champ`, a field of Comptes.
  Naturel128 somme(uint64_t Comptes::*champ) const;

  // The sample standard deviation of the comparisons; none for one table.
  std::optional<long double> ecartTypeComparaisons() const;

 private:
  // Welford's running mean and sum of squared deviations, in long double
  // (the squares of 2^61 would overflow 128 bits).
  long double moyenne_ = 0;
  long double carres_ = 0;
};

// The mean of a sum over the tables, exactly.
inline Rationnel moyenne(Naturel128 somme, uint64_t tables) {
  return Rationnel(static_cast<Entier128>(somme),
                   static_cast<Entier128>(tables));
}

// What a series adds up of each input besides its measure.
struct Descriptions {
  bool theorie = false;   // what it holds
  bool desordre = false;  // its measures of disorder
};

// Measures `tables` (>= 1) tables of `forme` and `taille`, made in `table`
// (of at least taille elements): the first by remplirEntree, each next by
// tirerEntree, each measured by `mesurer(table)`, which returns its Releve,
// with what each input holds and its disorder as `descriptions` asks.
// `avant` is called before each table with its number from 1 (the progress
// line).
template <typename Mesurer, typename Avant>
Serie mesurerSerie(const Forme& forme, int64_t taille, uint64_t tables,
                   Descriptions descriptions, int64_t* table,
                   std::vector<int64_t>& travail, Mesurer mesurer,
                   Avant avant) {
  Serie serie;
  for (uint64_t k = 1; k <= tables; ++k) {
    avant(k);
    if (k == 1) {
      remplirEntree(forme, table, taille);
    } else {
      tirerEntree(forme, table, taille);
    }
    const auto n = static_cast<uint64_t>(taille);
    std::optional<Theorie> t;
    if (descriptions.theorie) t = analyserEntree(table, n, travail);
    std::optional<Desordre> d;
    if (descriptions.desordre) d = ::desordre(table, n, travail);
    serie.ajouter(mesurer(static_cast<const int64_t*>(table)), t, d);
  }
  return serie;
}
