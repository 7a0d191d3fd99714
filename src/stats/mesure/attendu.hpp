// What theory expects each of tri's sorts to do on an input drawn from its
// random model: the mean comparisons and writes where a closed form is
// known, exact where 128-bit fractions hold them, and merge sort's best and
// worst cases for the size. For tri-stats' --theorie.
#pragma once

#include <cstdint>
#include <optional>

#include "algorithmes.hpp"
#include "entrees.hpp"
#include "rationnel.hpp"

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

// Quick sort's mean over permutations, 2(n+1)H_n - 4n.
Attendu comparaisonsRapidePermutation(uint64_t n);
