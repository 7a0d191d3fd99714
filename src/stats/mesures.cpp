// One measure: the counted run, then the timed one where the counted run
// cannot stand for it.

#include "mesures.hpp"

#include <ctime>

namespace {

double tempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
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
  travail.assign(table, table + n);
  const double debut = tempsProcesseur();
  tri.trier(travail.data(), n);
  return {comptes, tempsProcesseur() - debut};
}
