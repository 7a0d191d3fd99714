// Insertion sort: straight insertion, each new element moved down past the
// greater elements before it. The greater elements are compared and moved up
// a block at a time, in the one pass of the textbook loop.

#include "comptes.hpp"
#include "detail/balayages.hpp"
#include "detail/compteurs.hpp"
#include "detail/plateforme.hpp"
#include "tris.hpp"

namespace {

template <typename C>
TRI_ALIGNE void trierParInsertion(int64_t* A, uint64_t n, C& compte) {
  // A[0, i) is sorted: insert A[i] into it.
  for (uint64_t i = 1; i < n; ++i) {
    const int64_t cle = A[i];
    // The elements greater than cle end the sorted prefix; each moves up one
    // position, by copying, and cle goes before them. Equal elements are not
    // greater, so they keep their order.
    const uint64_t j = detail::decalerPlusGrands(A, i, cle);
    A[j] = cle;
    compte.insere(j, i);
    // Each greater element was compared, then the one that stopped the
    // loop, if any; each moved once, then cle was stored.
    compte.comparaisons(i - j + (j > 0));
    compte.ecritures(i - j + 1);
    compte.etape(A, {Operation::insertion, 0, i, i + 1, j});
  }
}

}  // namespace

void triInsertion(int64_t* A, uint64_t n) {
  detail::SansCompte rien;
  trierParInsertion(A, n, rien);
}

Comptes compterInsertion(int64_t* A, uint64_t n) {
  return detail::compter([=](auto& c) { trierParInsertion(A, n, c); });
}

Suivi suivreInsertion(int64_t* A, uint64_t n) {
  return detail::suivre(n, [=](auto& c) { trierParInsertion(A, n, c); });
}

std::vector<EtapeTracee> tracerInsertion(int64_t* A, uint64_t n) {
  return detail::tracer(n, [=](auto& c) { trierParInsertion(A, n, c); });
}

Comptes observerInsertion(int64_t* A, uint64_t n, Acces& acces) {
  return detail::observer(acces, [=](auto& c) { trierParInsertion(A, n, c); });
}

std::vector<EtapeRelevee> releverInsertion(int64_t* A, uint64_t n) {
  return detail::relever([=](auto& c) { trierParInsertion(A, n, c); });
}
