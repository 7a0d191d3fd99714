// The sums of a series of tables and the comparisons' spread.

#include "series.hpp"

#include <cmath>

#include "contrat.hpp"

void Serie::ajouter(const Releve& releve, const std::optional<Theorie>& theorie,
                    const std::optional<Desordre>& d) {
  const Comptes& c = releve.comptes;
  ++tables;
  for (std::size_t k = 0; k < NOMBRE_DE_COMPTES; ++k)
    comptes[k] += c.*COMPTES[k];
  pairesEgalesInversees += releve.pairesEgalesInversees.value_or(0);
  secondes += releve.secondes;
  // The first table sizes the vector, its new levels at zero. Later tables must bring as many
  // levels, or resize would drop the sums already held past their end.
  defautsDeCache.resize(releve.defautsDeCache.size());
  for (std::size_t k = 0; k < releve.defautsDeCache.size(); ++k) {
    defautsDeCache[k] += releve.defautsDeCache[k];
  }
  if (theorie) {
    inversions += theorie->inversions;
    valeursDistinctes += theorie->valeursDistinctes;
    borneInferieure += theorie->borneInferieure;
  }
  if (d) {
    for (std::size_t k = 0; k < NOMBRE_DE_MESURES_DE_DESORDRE; ++k) {
      desordre[k] += (*d).*MESURES_DE_DESORDRE[k].figure;
    }
  }
  const auto x = static_cast<long double>(c.comparaisons);
  // The first factor uses the mean before this table, the second the mean after it, so the order
  // matters. Counts 4 then 8: the mean goes 4, 6 and carres_ goes 0, 4 * 2 = 8.
  const long double ecart = x - moyenne_;
  moyenne_ += ecart / static_cast<long double>(tables);
  carres_ += ecart * (x - moyenne_);
}

Naturel128 Serie::somme(uint64_t Comptes::*champ) const {
  for (std::size_t k = 0; k < NOMBRE_DE_COMPTES; ++k) {
    if (COMPTES[k] == champ) return comptes[k];
  }
  TRI_PRECONDITION(false);  // every field of Comptes has its row
  return 0;
}

std::optional<long double> Serie::ecartTypeComparaisons() const {
  // Dividing by tables - 1 needs two tables: 4 and 8 give sqrt(8 / 1), about 2.83.
  if (tables < 2) return std::nullopt;
  return std::sqrt(carres_ / static_cast<long double>(tables - 1));
}
