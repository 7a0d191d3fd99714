// The counting seam of the sorts: each sort is written once, as a template
// over a counter, and instantiated with SansCompte for the program (every
// call below is empty and vanishes with its arguments) and with Compteur for
// the counts. Internal to the sorts.
#pragma once

#include <algorithm>
#include <cstdint>

#include "comptes.hpp"

namespace detail {

struct SansCompte {
  void comparaisons(uint64_t) {}
  void ecritures(uint64_t) {}
  void echanges(uint64_t) {}
  void fusion(uint64_t, uint64_t) {}
  void appel() {}
  void atteint(uint64_t) {}
  void descendre() {}
  void remonter(uint64_t) {}
};

class Compteur {
 public:
  void comparaisons(uint64_t k) { c_.comparaisons += k; }
  void ecritures(uint64_t k) { c_.ecritures += k; }
  void echanges(uint64_t k) {
    c_.echanges += k;
    c_.ecritures += 2 * k;
  }
  // One merge of `elements` elements: two scratch tables of as many
  // elements in all, each element copied into them and written back.
  void fusion(uint64_t elements, uint64_t comparaisons) {
    c_.comparaisons += comparaisons;
    c_.ecritures += 2 * elements;
    c_.allocations += 2;
    c_.brouillonMax = std::max(c_.brouillonMax, elements);
  }
  // A call of the taught recursion at the current level.
  void appel() { atteint(0); }
  // The taught recursion reaches `niveaux` levels below the current one.
  void atteint(uint64_t niveaux) {
    c_.profondeur = std::max(c_.profondeur, niveau_ + niveaux);
  }
  void descendre() { ++niveau_; }
  void remonter(uint64_t niveaux) { niveau_ -= niveaux; }

  const Comptes& comptes() const { return c_; }

 private:
  Comptes c_;
  uint64_t niveau_ = 1;  // the top call is level 1
};

// What `trier(compteur)` counts with a fresh counter: the entry of each
// counted sort.
template <typename Tri>
Comptes compter(Tri trier) {
  Compteur compteur;
  trier(compteur);
  return compteur.comptes();
}

}  // namespace detail
