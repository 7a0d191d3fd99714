// The sums of a series of tables and the comparisons' spread.

#include "series.hpp"

#include <cmath>

// Folds one table at a time into running totals, so no table's figures need to be kept, and the
// spread can be read after any number of calls. The table count rises first because the mean's
// update divides by it.
void Serie::ajouter(const Releve& releve, const std::optional<Theorie>& theorie,
                    const std::optional<Desordre>& d) {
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
  // The first call creates the sums at zero; later tables must report as many levels, since a
  // shorter list would cut sums off.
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
    desordre.runs += d->runs;
    desordre.rem += d->rem;
    desordre.ham += d->ham;
    desordre.exc += d->exc;
    desordre.max += d->max;
    desordre.dis += d->dis;
    desordre.osc += d->osc;
    desordre.enc += d->enc;
    desordre.sus += d->sus;
  }
  const auto x = static_cast<long double>(c.comparaisons);
  // The deviation is taken from the old mean, then multiplied by the one from the new mean: counts
  // 4 then 8 give mean 6 and 4 * 2 = 8.
  const long double ecart = x - moyenne_;
  moyenne_ += ecart / static_cast<long double>(tables);
  carres_ += ecart * (x - moyenne_);
}

std::optional<long double> Serie::ecartTypeComparaisons() const {
  // One table would divide by zero below.
  if (tables < 2) return std::nullopt;
  return std::sqrt(carres_ / static_cast<long double>(tables - 1));
}
