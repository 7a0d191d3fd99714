// Merge sort's fine steps: the taught recursion, each half sorted by a call
// one level down (calls on fewer than two elements included), then the
// merge: both runs copied into their scratch tables, then the smaller head
// written back at each position, the right one on equal heads, a
// comparison only while both runs hold elements.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "contrat.hpp"
#include "enregistreur.hpp"

namespace {

using enum Genre;

// The merge of [first, middle) with [middle, size).
void fusionner(Enregistreur& r, uint64_t first, uint64_t middle,
               uint64_t size) {
  const auto f = static_cast<int64_t>(first);
  const auto m = static_cast<int64_t>(middle);
  const auto s = static_cast<int64_t>(size);
  std::vector<Element> ag, ad;
  for (uint64_t k = first; k < middle; ++k) {
    r.ecrire(fusCopieG, k, r.en(k), ag.size(), {f, m});
    ag.push_back(r.en(k));
  }
  for (uint64_t k = middle; k < size; ++k) {
    r.ecrire(fusCopieD, k, r.en(k), ad.size(), {m, s});
    ad.push_back(r.en(k));
  }
  uint64_t indg = 0, indd = 0;
  for (uint64_t i = first; i < size; ++i) {
    const std::initializer_list<int64_t> variables = {
        static_cast<int64_t>(i), static_cast<int64_t>(indg),
        static_cast<int64_t>(indd)};
    bool gauche;
    Genre genre;
    if (indg == ag.size()) {
      gauche = false;
      genre = fusPrendDSeul;
    } else if (indd == ad.size()) {
      gauche = true;
      genre = fusPrendGSeul;
    } else {
      gauche = ag[indg].valeur < ad[indd].valeur;
      r.comparer(fusComparer, indg, ag[indg].valeur, indd, ad[indd].valeur,
                 gauche, variables);
      genre = gauche ? fusPrendG : fusPrendD;
    }
    const Element x = gauche ? ag[indg] : ad[indd];
    r.ecrire(genre, gauche ? indg : indd, x, i, variables);
    r.poser(i, x);
    ++(gauche ? indg : indd);
  }
}

void trierParFusion(Enregistreur& r, uint64_t first, uint64_t size,
                    uint64_t niveau) {
  r.appel(fusAppel, first, size, niveau);
  if (!(first + 1 < size)) {
    r.appel(fusRetourCourt, first, size, niveau);
    return;
  }
  const uint64_t middle = first + (size - first) / 2;
  trierParFusion(r, first, middle, niveau + 1);
  trierParFusion(r, middle, size, niveau + 1);
  r.dans(first, size, niveau);
  const EtapeTracee& e = r.prochaine(Operation::fusion, first, size);
  TRI_PRECONDITION(e.middle == middle && e.profondeur == niveau);
  fusionner(r, first, middle, size);
  r.finir(e);
  r.appel(fusRetour, first, size, niveau);
}

}  // namespace

void rejouerFusion(Enregistreur& r) { trierParFusion(r, 0, r.taille(), 1); }
