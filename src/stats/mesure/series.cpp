// The sums of a series of tables and the comparisons' spread.

#include "series.hpp"

#include <cmath>

void Serie::ajouter(const Releve& releve,
                    const std::optional<Theorie>& theorie) {
  const Comptes& c = releve.comptes;
  ++tables;
  comparaisons += c.comparaisons;
  ecritures += c.ecritures;
  echanges += c.echanges;
  allocations += c.allocations;
  brouillonMax += c.brouillonMax;
  profondeur += c.profondeur;
  pairesEgalesInversees += releve.pairesEgalesInversees.value_or(0);
  secondes += releve.secondes;
  if (theorie) {
    inversions += theorie->inversions;
    valeursDistinctes += theorie->valeursDistinctes;
    borneInferieure += theorie->borneInferieure;
  }
  const auto x = static_cast<long double>(c.comparaisons);
  const long double ecart = x - moyenne_;
  moyenne_ += ecart / static_cast<long double>(tables);
  carres_ += ecart * (x - moyenne_);
}

std::optional<long double> Serie::ecartTypeComparaisons() const {
  if (tables < 2) return std::nullopt;
  return std::sqrt(carres_ / static_cast<long double>(tables - 1));
}
