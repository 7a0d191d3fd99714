// What theory expects each of tri's sorts to do on an input drawn from its
// random model: the mean comparisons, writes and exchanges, exact where
// 128-bit fractions hold them and agreeing with the exact figure to its
// printed decimals beyond, and merge sort's best and worst cases for the
// size. For tri-stats' --theorie. Insertion sort and the table of what each
// sort is given are in attendu.cpp, merge sort in attendu_fusion.cpp, quick
// sort in attendu_rapide.cpp.
#pragma once

#include <cstdint>
#include <optional>

#include "algorithmes.hpp"
#include "contrat.hpp"
#include "rationnel.hpp"
#include "stats/mesure/entrees/entrees.hpp"

// The random model an input is drawn from.
struct Modele {
  enum class Genre {
    tirages,      // n independent uniform draws among `valeurs` values
    permutation,  // a uniformly random order of n distinct values
    croissante,   // a fixed input: ascending
    constante,    // a fixed input: one value
    aucun,        // no closed form is given (decroissante, presque-triee)
  };
  Genre genre = Genre::aucun;
  uint64_t valeurs = 0;  // K, for tirages
};

// The model of a shape: aleatoire is 50 values drawn, valeurs:K is K
// (valeurs:1 is constante).
Modele modele(const Forme& forme);

// What a sort is expected to do on n elements of a model; absent where no
// closed form is given.
struct Attentes {
  std::optional<Attendu> comparaisons = {};
  std::optional<Attendu> ecritures = {};
  std::optional<Attendu> echanges = {};
  std::optional<uint64_t> minComparaisons = {};  // merge sort's best case
  std::optional<uint64_t> maxComparaisons = {};  // and its worst
};

// For the sort of the row `tri`, by its method (the library's sorts have
// none), on n >= 1 elements.
Attentes attentes(const Algorithme& tri, const Modele& modele, uint64_t n);

// The pieces, each for n >= 0 unless said.

// H_n = 1 + 1/2 + ... + 1/n: exact up to about n = 90, then in long double.
Attendu harmonique(uint64_t n);

// E[inversions]: n(n-1)(K-1)/(4K) for K values, n(n-1)/4 for a
// permutation, 0 for the fixed inputs (precondition: a model with one).
Rationnel inversionsAttendues(const Modele& modele, uint64_t n);

// The expected number of positions k in [1, n) whose value is smaller than
// every value before it: H_n - 1 for a permutation, for K values
// sum_{k=1}^{n-1} sum_{v=0}^{K-1} (1/K)((K-1-v)/K)^k, 0 for the fixed
// inputs (precondition: a model with one).
Attendu nouveauxMinimums(const Modele& modele, uint64_t n);

// Merge sort's top-down split, n elements: the sum of the sizes of its
// merges, n*ceil(log2 n) - 2^ceil(log2 n) + n (half its writes); its best
// case B(n) = B(floor(n/2)) + B(ceil(n/2)) + floor(n/2); its worst case
// n*ceil(log2 n) - 2^ceil(log2 n) + 1; its comparisons on one value,
// C(n) = C(floor(n/2)) + C(ceil(n/2)) + ceil(n/2) (the right run's head goes
// first on equal heads); and its mean over permutations, E(n) =
// E(floor(n/2)) + E(ceil(n/2)) + a + b - a/(b+1) - b/(a+1), a and b the
// halves. n <= 2^32.
uint64_t elementsFusionnes(uint64_t n);
uint64_t minComparaisonsFusion(uint64_t n);
uint64_t maxComparaisonsFusion(uint64_t n);
uint64_t comparaisonsFusionConstante(uint64_t n);
Attendu comparaisonsFusionPermutation(uint64_t n);

// Merge sort's mean comparisons on n draws among K >= 2 values: the sizes
// of its merges less what each leaves in the run not used up, whose mean
// for runs of a and b draws is b F_a(K) + a (F_b(K) + 1/K) (puissances.hpp):
// the right run's draws above the left run's largest, or the left run's
// draws at least the right run's largest. Every run of a merge is again
// independent draws, so the merges add up.
Attendu comparaisonsFusionTirages(uint64_t n, uint64_t K);

// Quick sort's mean over permutations: its comparisons 2(n+1)H_n - 4n; its
// exchanges (n+1)H_n - (4n+1)/3 for n >= 2 (a partition exchanges each
// element not greater than its pivot, then the pivot: half the comparisons,
// and one a partition, (2n-1)/3 of them).
Attendu comparaisonsRapidePermutation(uint64_t n);
Attendu echangesRapidePermutation(uint64_t n);

// Quick sort's means on n draws among K >= 2 values, from the pairs it
// compares (the manual page gives the derivation):
//   comparisons  C = n(n-1)/(2K) + 2 sum_{s=1}^{n-1} (n-s) F_s(K),
//   exchanges    n - S + (C + n(n-1)/(2K)) / 2 for n >= 2, where S is the
//                mean number of elements that end alone in a range, never
//                pivots:
//   S = K^{-n} sum_{f=0}^{K-1} [(f+1)(K-1-f) D(f)
//         + n(K-1-f)((f+1)^{n-1} - f^{n-1}) + (f+1)^n - f^n - n f^{n-1}]
//       + [n = 1],    D(f) = (f+2)^n - 2n(f+1)^{n-1} - f^n.
// Each takes a few thousand terms at most, whatever n and K.
Attendu comparaisonsRapideTirages(uint64_t n, uint64_t K);
Attendu echangesRapideTirages(uint64_t n, uint64_t K);

// An exact figure (precondition: r is, not the mark), and a figure of long
// double alone.
inline Attendu exact(Rationnel r) {
  TRI_PRECONDITION(r.exact());
  return {r};
}
inline Attendu approche(long double x) { return {Rationnel(0), x, true}; }
