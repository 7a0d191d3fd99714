// What theory expects each of tri's sorts to do on an input drawn from its
// random model: the mean comparisons, writes and exchanges, exact where
// 128-bit fractions hold them and agreeing with the exact figure to its
// printed decimals beyond, and merge sort's best and worst cases for the
// size. For tri-stats' --theorie. Insertion sort and the table of what each
// sort is given are in attendu.cpp, merge sort in attendu_fusion.cpp, quick
// sort in attendu_rapide.cpp, the harmonic numbers both insertion and quick
// sort read in harmonique.cpp: the sorts' pieces call nothing here.
#pragma once

#include <cstdint>
#include <optional>

#include "algorithmes.hpp"
#include "attendu_fusion.hpp"
#include "attendu_rapide.hpp"
#include "harmonique.hpp"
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

// Insertion sort's pieces, each for n >= 0 unless said; merge sort's and
// quick sort's are in their own headers, included here.

// E[inversions]: n(n-1)(K-1)/(4K) for K values, n(n-1)/4 for a
// permutation, 0 for the fixed inputs (precondition: a model with one).
Rationnel inversionsAttendues(const Modele& modele, uint64_t n);

// The expected number of positions k in [1, n) whose value is smaller than
// every value before it: H_n - 1 for a permutation, for K values
// sum_{k=1}^{n-1} sum_{v=0}^{K-1} (1/K)((K-1-v)/K)^k, 0 for the fixed
// inputs (precondition: a model with one).
Attendu nouveauxMinimums(const Modele& modele, uint64_t n);
