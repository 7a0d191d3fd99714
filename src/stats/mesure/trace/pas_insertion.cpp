// Insertion sort's fine steps: for each i from 1, the key taken aside,
// compared with each element before it from i - 1 down while it is less
// (strictly: an equal element stops it), each greater one moved up, then
// the key stored where it belongs.

#include <cstdint>

#include "contrat.hpp"
#include "enregistreur.hpp"

namespace {

using enum Genre;

// The insertion of the element at i into the sorted A[0, i).
void inserer(Enregistreur& r, uint64_t i) {
  const EtapeTracee& e = r.prochaine(Operation::insertion, 0, i + 1);
  r.dans(0, i + 1, 0);
  const auto si = static_cast<int64_t>(i);
  const Element cle = r.en(i);
  int64_t j = si - 1;
  for (; j >= 0; --j) {
    const auto pj = static_cast<uint64_t>(j);
    const bool plusPetite = cle.valeur < r.valeur(pj);
    r.comparer(insComparer, 0, cle.valeur, pj, r.valeur(pj), plusPetite,
               {si, j, cle.valeur});
    if (!plusPetite) break;
    r.ecrire(insDecaler, pj, r.en(pj), pj + 1, {si, j, cle.valeur});
    r.poser(pj + 1, r.en(pj));
  }
  const auto ici = static_cast<uint64_t>(j + 1);
  r.ecrire(insPoser, 0, cle, ici, {si, j, cle.valeur});
  r.poser(ici, cle);
  TRI_PRECONDITION(ici == e.position);
  r.finir(e);
}

}  // namespace

void rejouerInsertion(Enregistreur& r) {
  for (uint64_t i = 1; i < r.taille(); ++i) inserer(r, i);
}
