// Quick sort's fine steps: the taught recursion, both parts sorted by calls
// one level down (calls on fewer than two elements included), each range
// partitioned by Lomuto's partition around its last element; each exchange
// as permuter makes it, two writes, exchanges of an element with itself
// included.

#include <cstdint>
#include <initializer_list>

#include "contrat.hpp"
#include "enregistreur.hpp"

namespace {

using enum Genre;

// The exchange of A[i] and A[j] as permuter makes it: A[i] set aside,
// A[i] <- A[j], then A[j] <- what was set aside.
void permuter(Enregistreur& r, Genre echange, Genre premiere, Genre seconde,
              uint64_t i, uint64_t j, std::initializer_list<int64_t> variables,
              std::initializer_list<int64_t> avecInter) {
  Pas& p = r.noter(echange, variables);
  p.a = i;
  p.b = j;
  p.va = r.valeur(i);
  p.vb = r.valeur(j);
  const Element inter = r.en(i);
  r.ecrire(premiere, j, r.en(j), i, avecInter);
  r.poser(i, r.en(j));
  r.ecrire(seconde, i, inter, j, avecInter);
  r.poser(j, inter);
}

// The partition of [first, size) around its last element: each element
// before it compared with it, each not greater exchanged to the end of the
// part not greater, then the pivot exchanged into place.
uint64_t partitionner(Enregistreur& r, uint64_t first, uint64_t size) {
  const uint64_t dernier = size - 1;
  const int64_t pivot = r.valeur(dernier);
  uint64_t i = first;
  for (uint64_t j = first; j < dernier; ++j) {
    const auto si = static_cast<int64_t>(i);
    const auto sj = static_cast<int64_t>(j);
    const bool gauche = r.valeur(j) <= pivot;
    r.comparer(rapComparer, j, r.valeur(j), dernier, pivot, gauche,
               {si, sj, pivot});
    if (!gauche) continue;
    permuter(r, rapEchanger, rapEcrireI, rapEcrireJ, i, j, {si, sj, pivot},
             {si, sj, pivot, r.valeur(i)});
    ++i;
  }
  const auto si = static_cast<int64_t>(i);
  permuter(r, rapPivot, rapPivotPlace, rapPivotEcrire, i, dernier, {si, pivot},
           {si, pivot, r.valeur(i)});
  return i;
}

void trierRapidement(Enregistreur& r, uint64_t first, uint64_t size,
                     uint64_t niveau) {
  r.appel(rapAppel, first, size, niveau);
  if (!(first + 1 < size)) {
    r.appel(rapRetourCourt, first, size, niveau);
    return;
  }
  const EtapeTracee& e = r.prochaine(Operation::partition, first, size);
  TRI_PRECONDITION(e.profondeur == niveau);
  const uint64_t p = partitionner(r, first, size);
  TRI_PRECONDITION(p == e.position);
  r.finir(e);
  trierRapidement(r, first, p, niveau + 1);
  trierRapidement(r, p + 1, size, niveau + 1);
  r.appel(rapRetour, first, size, niveau);
}

}  // namespace

void rejouerRapide(Enregistreur& r) { trierRapidement(r, 0, r.taille(), 1); }
