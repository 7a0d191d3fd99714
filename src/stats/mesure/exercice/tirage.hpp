// The tables of the exercises: drawn from the exercise's seed by a
// generator of the program's own, in 64-bit integer arithmetic alone, so
// that a seed makes the same table on every machine and in the page's
// WebAssembly program, whatever its C library draws. A table is drawn
// again, from the same seed, until its questions tell every named version
// of the sort apart (essai.hpp's departage): values from a small range, so
// that the equal values some versions need come often.
#pragma once

#include <cstdint>
#include <vector>

#include "essai.hpp"

// The values of a table: 1 to VALEUR_EXERCICE_MAX, a digit each.
inline constexpr int64_t VALEUR_EXERCICE_MAX = 9;

// The draws a seed makes at most before it keeps its last, whether or not
// it tells every version apart. About half the draws of 4 values do (any
// two equal values tell insertion's and merge's version apart, quick
// sort's need a little more), more of larger tables: a seed that needs
// them all has odds under 0.53^100, 10^-27; 10^5 seeds of each sort and
// size need at most 18 (the tests hold them to that).
inline constexpr uint32_t TIRAGES_MAX = 100;

// SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number
// generators", 2014): a 64-bit state advanced by a constant and mixed.
class Generateur {
 public:
  explicit Generateur(uint64_t graine) : etat_(graine) {}
  // The next 64 bits.
  uint64_t suivant();
  // A draw from [0, n), n > 0, each value equally likely: the draws at or
  // above the largest multiple of n are drawn again.
  uint64_t entre(uint64_t n);

 private:
  uint64_t etat_;
};

// Draw `tirage` of `graine`'s tables of `taille` values: each value from 1
// to VALEUR_EXERCICE_MAX.
std::vector<int64_t> tableTiree(uint32_t graine, uint32_t tirage,
                                uint32_t taille);

// The attempt at `exercice`: its table the first of its seed's draws whose
// questions tell every named version apart, or the last of TIRAGES_MAX.
Essai preparerEssai(const Exercice& exercice);
