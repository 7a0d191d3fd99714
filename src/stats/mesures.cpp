// One measure: the counted run, then the timed one where the counted run
// cannot stand for it; the library's sorts counted through the comparator.

#include "mesures.hpp"

#include <algorithm>
#include <ctime>

#include "tris.hpp"

namespace {

double tempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A library sort counted through its comparator: each call is one
// comparison of two elements, whatever the library does around it.
template <typename Trier>
Comptes compterParComparateur(int64_t* A, uint64_t n, Trier trier) {
  Comptes c;
  trier(A, A + n, [&c](int64_t a, int64_t b) {
    ++c.comparaisons;
    return a < b;
  });
  return c;
}

Comptes compterStdSort(int64_t* A, uint64_t n) {
  return compterParComparateur(A, n, [](auto debut, auto fin, auto moins) {
    std::sort(debut, fin, moins);
  });
}

Comptes compterStdStableSort(int64_t* A, uint64_t n) {
  return compterParComparateur(A, n, [](auto debut, auto fin, auto moins) {
    std::stable_sort(debut, fin, moins);
  });
}

void stdSort(int64_t* A, uint64_t n) { std::sort(A, A + n); }
void stdStableSort(int64_t* A, uint64_t n) { std::stable_sort(A, A + n); }

}  // namespace

TriMesure triMesure(char lettre) {
  // Counted runs against the program's own (BM_compter* / BM_tri*, medians
  // of 5, one core): insertion 0.95 at 10^4 and 1.02 at 10^5, its counted
  // run stands for it; merge sort 0.99 to 1.03 at 10^4 to 10^6 and quick
  // sort 1.00 to 1.19 at 10^5 and 10^4, too close to or over 3%: both are
  // timed uncounted.
  switch (lettre) {
    case 'f':
      return {compterFusion, triFusion, false, false};
    case 'r':
      return {compterRapide, triRapide, false, false};
    case 's':
      return {compterStdSort, stdSort, false, true};
    case 't':
      return {compterStdStableSort, stdStableSort, false, true};
    default:
      return {compterInsertion, triInsertion, true, false};
  }
}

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
