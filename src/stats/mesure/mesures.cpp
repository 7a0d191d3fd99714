// One measure: the counted run (or the followed one, for --stabilite), then
// the timed one where the counted run cannot stand for it.

#include "mesures.hpp"

#include <ctime>

#include "stats/mesure/entrees/stabilite.hpp"

namespace {

double tempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The uncounted sort timed on a fresh copy of table[0, n).
double chronometrer(const TriMesure& tri, const int64_t* table, std::size_t n,
                    std::vector<int64_t>& travail) {
  travail.assign(table, table + n);
  const double debut = tempsProcesseur();
  tri.trier(travail.data(), n);
  return tempsProcesseur() - debut;
}

}  // namespace

Releve mesurerAvec(const TriMesure& tri, const int64_t* table, int64_t taille,
                   std::vector<int64_t>& travail, double dureeLongue) {
  const auto n = static_cast<std::size_t>(taille);
  travail.assign(table, table + n);
  const double debutCompte = tempsProcesseur();
  const Comptes comptes = tri.compter(travail.data(), n);
  const double compte = tempsProcesseur() - debutCompte;
  if (tri.tempsDuCompte && compte >= dureeLongue) return {comptes, compte};
  return {comptes, chronometrer(tri, table, n, travail)};
}

Releve mesurerStabiliteAvec(const TriMesure& tri, const int64_t* table,
                            int64_t taille, std::vector<int64_t>& travail) {
  const auto n = static_cast<std::size_t>(taille);
  travail.assign(table, table + n);
  Releve r;
  {
    Suivi suivi = tri.suivre(travail.data(), n);
    r.comptes = suivi.comptes;
    r.pairesEgalesInversees = pairesEgalesInversees(table, suivi.origines);
  }
  r.secondes = chronometrer(tri, table, n, travail);
  return r;
}
