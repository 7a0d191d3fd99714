// The counting seam of the sorts: each sort is written once, as a template
// over a counter, and instantiated with SansCompte for the program (every
// call below is empty and vanishes with its arguments), with Compteur for
// the counts, with Suiveur for the counts and where each element came from,
// with Traceur for all that and each step's range and table, with
// Releveur for the counts and the ranges alone, and with Observateur for the
// counts and every element read and write. Internal to the sorts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "comptes.hpp"
#include "contrat.hpp"

namespace detail {

// A step as a sort reports it: what it did and on which range.
using Etape = EtapeRelevee;

// The moves of elements, as the sorts report them at the positions their
// tuned code reaches anyway: where an insertion landed, where a partition's
// first greater element is and each of its exchanges, each element or
// stretch a merge placed. Ignored by the counters that do not follow the
// elements.
struct SansSuivi {
  void insere(uint64_t, uint64_t) {}
  // A partition of [first, size) begins; A[premier] is the first element
  // greater than the pivot (size - 1 where none is).
  void ouvrirPartition(uint64_t, uint64_t, uint64_t) {}
  void echange(uint64_t, uint64_t) {}
  // A merge of [first, middle) with [middle, size) begins.
  void ouvrirFusion(uint64_t, uint64_t, uint64_t) {}
  void pris(uint64_t) {}
  void prisGauche(uint64_t) {}
  void prisDroite(uint64_t) {}
};

struct SansCompte : SansSuivi {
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

class Compteur : public SansSuivi {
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

// Counts as Compteur does, and keeps beside the table the input position of
// each element now in it, moved as the sorts report their moves: the sort
// then works as if on elements that carry their position and are compared
// by their value alone. Each move costs about what the sort's own move of
// the element costs.
class Suiveur : public Compteur {
 public:
  // Follows a table of n elements, each at its input position.
  explicit Suiveur(uint64_t n) : o_(n), gauche_(n / 2) {
    std::iota(o_.begin(), o_.end(), Origine{0});
  }

  // The element at i went down to j, and those of [j, i) up one.
  void insere(uint64_t j, uint64_t i) {
    const Origine o = o_[i];
    std::memmove(o_.data() + j + 1, o_.data() + j, (i - j) * sizeof(Origine));
    o_[j] = o;
  }
  void echange(uint64_t i, uint64_t j) { std::swap(o_[i], o_[j]); }

  // A merge of [first, middle) with [middle, size) begins. The left run's
  // positions are set aside, as the merge sets its elements aside; the
  // right run's are read in place, never overwritten before they are read
  // (the merge writes at first + left taken + right taken, below middle +
  // right taken while the left run lasts).
  void ouvrirFusion(uint64_t first, uint64_t middle, uint64_t) {
    TRI_PRECONDITION(middle - first <= gauche_.size());
    std::memcpy(gauche_.data(), o_.data() + first,
                (middle - first) * sizeof(Origine));
    g_ = 0;
    d_ = middle;
    sortie_ = first;
  }
  // The merge placed its next element from the left run (1) or the right (0).
  void pris(uint64_t gauche) {
    o_[sortie_++] = gauche != 0 ? gauche_[g_++] : o_[d_++];
  }
  // The merge placed the next k elements of one run in a row.
  void prisGauche(uint64_t k) {
    std::memcpy(o_.data() + sortie_, gauche_.data() + g_, k * sizeof(Origine));
    g_ += k;
    sortie_ += k;
  }
  void prisDroite(uint64_t k) {
    std::memmove(o_.data() + sortie_, o_.data() + d_, k * sizeof(Origine));
    d_ += k;
    sortie_ += k;
  }

  std::vector<Origine>& origines() { return o_; }

 protected:
  std::vector<Origine> o_;
  std::vector<Origine> gauche_;          // the left run's, during a merge
  uint64_t g_ = 0, d_ = 0, sortie_ = 0;  // the merge's next reads and write
};

// Follows the elements as Suiveur does, and keeps each step: its range,
// what it did (the counts since the step before), its range's table and
// where each element of it came from.
class Traceur : public Suiveur {
 public:
  using Suiveur::Suiveur;

  void etape(const int64_t* A, const Etape& e, uint64_t dessous = 0) {
    etapes_.push_back(
        {e.operation, e.first, e.middle, e.size, e.position,
         c_.comparaisons - avant_.comparaisons, c_.ecritures - avant_.ecritures,
         e.operation == Operation::insertion ? 0 : niveau_ + dessous,
         std::vector<int64_t>(A + e.first, A + e.size),
         std::vector<uint64_t>(
             o_.begin() + static_cast<std::ptrdiff_t>(e.first),
             o_.begin() + static_cast<std::ptrdiff_t>(e.size))});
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

// Counts as Compteur does, and tells an Acces every element read and write
// of the algorithm as taught, derived from the sorts' reports, in the
// order the sort makes its steps:
// - an insertion of A[i] that lands at j reads cle, compares each greater
//   element and copies it one place up (A[k], then A[k + 1], for k from
//   i - 1 down to j), compares the element that stopped it (A[j - 1], when
//   j > 0) and stores cle at j;
// - a partition of [first, size) reads its pivot, then compares each
//   element in turn; the elements before the first greater one are each
//   exchanged with itself (every touch of it, one element), and each
//   exchange reads A[i] and A[j] then writes them;
// - a merge takes its scratch, copies the left run and then the right into
//   it (each element read, then written), then writes each element back
//   in order: while both runs hold elements it compares their heads (ag's,
//   then ad's) and reads the one it takes; once one run is used up it
//   reads the other's next. The program leaves the right run's rest where
//   it already is; as taught it is written back, and so it is told.
class Observateur : public Compteur {
 public:
  explicit Observateur(Acces& acces) : acces_(acces) {}

  void insere(uint64_t j, uint64_t i) {
    acces_.toucher(Tableau::table, i);
    acces_.alterner(Tableau::table, i - 1, Tableau::table, i, i - j,
                    Sens::descendant);
    if (j > 0) acces_.toucher(Tableau::table, j - 1);
    acces_.toucher(Tableau::table, j);
  }

  void ouvrirPartition(uint64_t first, uint64_t premier, uint64_t size) {
    dernier_ = size - 1;
    acces_.toucher(Tableau::table, dernier_);
    acces_.parcourir(Tableau::table, first, premier, Sens::montant);
    compare_ = premier;
  }
  // [compare_, j] were compared since the last exchange, all greater than
  // the pivot but j; the pivot's own exchange compares nothing more.
  void echange(uint64_t i, uint64_t j) {
    const uint64_t fin = j == dernier_ ? dernier_ : j + 1;
    acces_.parcourir(Tableau::table, compare_, fin, Sens::montant);
    compare_ = fin;
    acces_.toucher(Tableau::table, i);
    acces_.toucher(Tableau::table, j);
    acces_.toucher(Tableau::table, i);
    acces_.toucher(Tableau::table, j);
  }

  void ouvrirFusion(uint64_t first, uint64_t middle, uint64_t size) {
    n1_ = middle - first;
    n2_ = size - middle;
    acces_.prendre(n1_, n2_);
    acces_.alterner(Tableau::table, first, Tableau::gauche, 0, n1_,
                    Sens::montant);
    acces_.alterner(Tableau::table, middle, Tableau::droite, 0, n2_,
                    Sens::montant);
    g_ = d_ = 0;
    sortie_ = first;
  }
  void pris(uint64_t gauche) {
    if (gauche != 0) {
      placer(Tableau::gauche, g_, 1);
    } else {
      placer(Tableau::droite, d_, 1);
    }
  }
  void prisGauche(uint64_t k) { placer(Tableau::gauche, g_, k); }
  void prisDroite(uint64_t k) { placer(Tableau::droite, d_, k); }
  // The merge has placed all it places: the right run's rest is written
  // back, and the scratch given back.
  void fusion(uint64_t elements, uint64_t comparaisons) {
    Compteur::fusion(elements, comparaisons);
    placer(Tableau::droite, d_, n2_ - d_);
    acces_.rendre();
  }

 private:
  // The next k elements written back come from run t, whose next element
  // is t[lu].
  void placer(Tableau t, uint64_t& lu, uint64_t k) {
    for (; k > 0 && g_ < n1_ && d_ < n2_; --k) {
      acces_.toucher(Tableau::gauche, g_);
      acces_.toucher(Tableau::droite, d_);
      acces_.toucher(t, lu++);
      acces_.toucher(Tableau::table, sortie_++);
    }
    acces_.alterner(t, lu, Tableau::table, sortie_, k, Sens::montant);
    lu += k;
    sortie_ += k;
  }

  Acces& acces_;
  uint64_t dernier_ = 0, compare_ = 0;                     // the partition's
  uint64_t n1_ = 0, n2_ = 0, g_ = 0, d_ = 0, sortie_ = 0;  // the merge's
};

// What `trier(compteur)` counts with a fresh counter: the entry of each
// counted sort.
template <typename Tri>
Comptes compter(Tri trier) {
  Compteur compteur;
  trier(compteur);
  return compteur.comptes();
}

// What `trier(suiveur)` counts on a table of n elements, and where each
// element of the sorted table came from: the entry of each followed sort.
template <typename Tri>
Suivi suivre(uint64_t n, Tri trier) {
  Suiveur suiveur(n);
  trier(suiveur);
  return {suiveur.comptes(), std::move(suiveur.origines())};
}

// The steps `trier(traceur)` makes on a table of n elements with a fresh
// tracer: the entry of each traced sort.
template <typename Tri>
std::vector<EtapeTracee> tracer(uint64_t n, Tri trier) {
  Traceur traceur(n);
  trier(traceur);
  return std::move(traceur.etapes());
}

// What `trier(observateur)` counts, telling `acces` each element read and
// write: the entry of each observed sort.
template <typename Tri>
Comptes observer(Acces& acces, Tri trier) {
  Observateur observateur(acces);
  trier(observateur);
  return observateur.comptes();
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
