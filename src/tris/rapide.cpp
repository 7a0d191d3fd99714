// Quick sort: Lomuto's partition around each range's last element, then the
// two parts. The partition's first stretch, where every exchange would be of
// an element with itself, is found by a block scan; on the runs of equal
// values that the program's tables end in, that scan is the whole partition.

#include "comptes.hpp"
#include "contrat.hpp"
#include "detail/balayages.hpp"
#include "detail/compteurs.hpp"
#include "detail/plateforme.hpp"
#include "tris.hpp"

namespace {

template <typename C>
TRI_EN_LIGNE uint64_t partitionner(int64_t* A, uint64_t first, uint64_t size,
                                   C& compte) {
  TRI_PRECONDITION(first < size);
  const uint64_t dernier = size - 1;
  const int64_t pivot = A[dernier];
  // Until the scan meets an element greater than the pivot, each exchange is
  // of an element with itself: find where that stops without making them.
  uint64_t i = detail::premierPlusGrand(A, first, dernier, pivot);
  compte.ouvrirPartition(first, i, size);
  // [first, i) is <= pivot and [i, j) is > pivot.
  for (uint64_t j = i + 1; j < dernier; ++j) {
    if (A[j] <= pivot) {
      permuter(A, i, j);
      compte.echange(i, j);
      ++i;
    }
  }
  permuter(A, i, dernier);
  compte.echange(i, dernier);
  // Every element before the pivot was compared with it; each found not
  // greater was exchanged, and then the pivot.
  compte.comparaisons(dernier - first);
  compte.echanges(i - first + 1);
  compte.etape(A, {Operation::partition, first, 0, size, i});
  return i;
}

template <typename C>
TRI_ALIGNE void trierRapidement(int64_t* A, uint64_t first, uint64_t size,
                                C& compte) {
  compte.appel();
  uint64_t descentes = 0;
  // [first, size) is what remains to sort of this call's range. The shorter
  // part goes to a recursive call and the longer stays in this loop, so the
  // depth stays below log2 of the length whatever the input. (As taught,
  // both parts are sorted one level down: the counter follows that.)
  while (first + 1 < size) {
    const uint64_t middle = partitionner(A, first, size, compte);
    compte.descendre();
    ++descentes;
    if (middle - first < size - middle) {
      trierRapidement(A, first, middle, compte);
      first = middle + 1;
    } else {
      trierRapidement(A, middle + 1, size, compte);
      size = middle;
    }
    compte.appel();
  }
  compte.remonter(descentes);
}

}  // namespace

void triRapide(int64_t* A, uint64_t n) { sousTriRapide(A, 0, n); }

void sousTriRapide(int64_t* A, uint64_t first, uint64_t size) {
  detail::SansCompte rien;
  trierRapidement(A, first, size, rien);
}

uint64_t partition(int64_t* A, uint64_t first, uint64_t size) {
  detail::SansCompte rien;
  return partitionner(A, first, size, rien);
}

void permuter(int64_t* A, uint64_t i, uint64_t j) {
  const int64_t inter = A[i];
  A[i] = A[j];
  A[j] = inter;
}

Comptes compterRapide(int64_t* A, uint64_t n) {
  return detail::compter([=](auto& c) { trierRapidement(A, 0, n, c); });
}

uint64_t compterPartition(int64_t* A, uint64_t first, uint64_t size,
                          Comptes& comptes) {
  detail::Compteur compteur;
  const uint64_t p = partitionner(A, first, size, compteur);
  const Comptes& c = compteur.comptes();
  comptes.comparaisons += c.comparaisons;
  comptes.ecritures += c.ecritures;
  comptes.echanges += c.echanges;
  return p;
}

Suivi suivreRapide(int64_t* A, uint64_t n) {
  return detail::suivre(n, [=](auto& c) { trierRapidement(A, 0, n, c); });
}

std::vector<EtapeTracee> tracerRapide(int64_t* A, uint64_t n) {
  return detail::tracer(n, [=](auto& c) { trierRapidement(A, 0, n, c); });
}

Comptes observerRapide(int64_t* A, uint64_t n, Acces& acces) {
  return detail::observer(acces, [=](auto& c) { trierRapidement(A, 0, n, c); });
}

std::vector<EtapeRelevee> releverRapide(int64_t* A, uint64_t n) {
  return detail::relever([=](auto& c) { trierRapidement(A, 0, n, c); });
}
