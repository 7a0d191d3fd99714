// The counting seam of the sorts: each sort is written once, as a template
// over a counter, and instantiated with SansCompte for the program (every
// call below is empty and vanishes with its arguments), with Compteur for
// the counts, with Traceur for the counts and each step's range and table,
// and with Releveur for the ranges alone. Internal to the sorts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "comptes.hpp"

namespace detail {

// A step as a sort reports it: what it did and on which range.
using Etape = EtapeRelevee;

struct SansCompte {
  void comparaisons(uint64_t) {}
  void ecritures(uint64_t) {}
  void echanges(uint64_t) {}
  void fusion(uint64_t, uint64_t) {}
  void appel() {}
  void atteint(uint64_t) {}
  void descendre() {}
  void remonter(uint64_t) {}
  // A step has ended, on A, `dessous` levels below the current one.
  void etape(const int64_t*, const Etape&, uint64_t = 0) {}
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
  void etape(const int64_t*, const Etape&, uint64_t = 0) {}

  const Comptes& comptes() const { return c_; }

 protected:
  Comptes c_;
  uint64_t niveau_ = 1;  // the top call is level 1
};

// Counts as Compteur does, and keeps each step: its range, what it did (the
// counts since the step before) and its range's table after it.
class Traceur : public Compteur {
 public:
  void etape(const int64_t* A, const Etape& e, uint64_t dessous = 0) {
    etapes_.push_back(
        {e.operation, e.first, e.middle, e.size, e.position,
         c_.comparaisons - avant_.comparaisons, c_.ecritures - avant_.ecritures,
         e.operation == Operation::insertion ? 0 : niveau_ + dessous,
         std::vector<int64_t>(A + e.first, A + e.size)});
    avant_ = c_;
  }

  std::vector<EtapeTracee>& etapes() { return etapes_; }

 private:
  Comptes avant_;
  std::vector<EtapeTracee> etapes_;
};

// Counts as Compteur does, and keeps each step's range and position only.
class Releveur : public Compteur {
 public:
  void etape(const int64_t*, const Etape& e, uint64_t = 0) {
    etapes_.push_back(e);
  }

  std::vector<Etape>& etapes() { return etapes_; }

 private:
  std::vector<Etape> etapes_;
};

// What `trier(compteur)` counts with a fresh counter: the entry of each
// counted sort.
template <typename Tri>
Comptes compter(Tri trier) {
  Compteur compteur;
  trier(compteur);
  return compteur.comptes();
}

// The steps `trier(traceur)` makes with a fresh tracer: the entry of each
// traced sort.
template <typename Tri>
std::vector<EtapeTracee> tracer(Tri trier) {
  Traceur traceur;
  trier(traceur);
  return std::move(traceur.etapes());
}

// The steps `trier(releveur)` makes with a fresh recorder: the entry of
// each recorded sort.
template <typename Tri>
std::vector<Etape> relever(Tri trier) {
  Releveur releveur;
  trier(releveur);
  return std::move(releveur.etapes());
}

}  // namespace detail
