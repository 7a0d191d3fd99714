// Quick sort: Lomuto's partition around each range's last element, then the
// two parts. The partition's first stretch, where every exchange would be of
// an element with itself, is found by a block scan; on the runs of equal
// values that the program's tables end in, that scan is the whole partition.
// The rest is made without a branch on the data: on the mixed ranges of the
// top levels, whether an element is greater than the pivot is a coin toss.

#include "comptes.hpp"
#include "contrat.hpp"
#include "detail/balayages.hpp"
#include "detail/compteurs.hpp"
#include "detail/plateforme.hpp"
#include "tris.hpp"

namespace {

// All ones where b holds, else zero: a mask for choisir.
inline uint64_t toutOuRien(bool b) { return 0 - static_cast<uint64_t>(b); }

// `oui` where masque is all ones, `non` where it is zero. Bit masks, not a
// condition: GCC does not turn them back into a branch, as it may a choice.
inline int64_t choisir(uint64_t masque, int64_t oui, int64_t non) {
  const auto o = static_cast<uint64_t>(oui);
  const auto n = static_cast<uint64_t>(non);
  return static_cast<int64_t>(n ^ ((o ^ n) & masque));
}

// Requires first < size. Partitions [first, size) around its last element,
// as Lomuto's partition does, and returns where that pivot lands, p: on
// return [first, p) is <= A[p] and (p, size) is > A[p].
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
  // Each step is the taught one, made without a branch on the data: A[j]
  // and A[i] are both written what they hold after it, exchanged or not (a
  // place not exchanged gets back the value it holds, so the table passes
  // through the same states, and the counted writes and exchanges are the
  // taught ones). A[i] is kept in y rather than read back after the writes
  // to it, so that no step waits on the one before through memory.
  // Against the branch (BM_plancherRapide, 5 rounds of the builds in turn,
  // one core, two runs): the sort's time over its floor 0.776x and 0.768x
  // at 10^4, 0.784x and 0.796x at 10^5, 0.924x and 0.934x at 3*10^5,
  // 1.002x and 0.984x at 10^6; reading A[i] back after the writes instead
  // of keeping y was 1.129x, 0.924x, 0.976x, 1.015x.
  // [first, i) is <= pivot, [i, j) is > pivot, and y is A[i].
  int64_t y = A[i];
  for (uint64_t j = i + 1; j < dernier; ++j) {
    const int64_t x = A[j];
    const int64_t suivant = A[i + 1];  // i + 1 <= j: read before the writes
    const bool pasPlusGrand = x <= pivot;
    const uint64_t echange = toutOuRien(pasPlusGrand);
    A[j] = choisir(echange, y, x);
    A[i] = choisir(echange, x, y);
    if (pasPlusGrand) compte.echange(i, j);
    // After an exchange A[i + 1] is the new A[i]: the element read, or y
    // itself where i + 1 was j.
    y = choisir(echange & toutOuRien(i + 1 != j), suivant, y);
    i += pasPlusGrand;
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

// Sorts [first, size).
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
