// How long tri-stats' measures of its quadratic sorts will take, told
// before they start: each one's comparisons at its size, extrapolated from
// two small counted runs of the same sort on the same shape, over the rate
// at which tri-stats measures comparisons on this machine. For the warning
// of a long measure and the advice of a memory refusal.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "stats/mesure/entrees/entrees.hpp"

// Comparisons a second in a measure of insertion sort or quick sort, its
// counted run and its timed run together (tri-stats --csv, one core of an
// AMD EPYC, pinned): i 5.6e9 on aleatoire and decroissante at 300000;
// r 5.7e9 on aleatoire at 3000000, 4.9e9 on croissante at 100000, 4.3e9 on
// decroissante at 300000.
inline constexpr double COMPARAISONS_PAR_SECONDE = 5e9;

// The same with --cache, the run that tells each element read and write to
// the model included (--cache 32K,64,8, the same machine): i 3.9e8 on
// aleatoire and 5.1e8 on decroissante at 100000; r 3.9e8 on aleatoire at
// 1000000, 4.3e8 on croissante at 100000.
inline constexpr double COMPARAISONS_PAR_SECONDE_CACHE = 4e8;

// A measure estimated to take longer than this, in seconds, is announced.
inline constexpr double SECONDES_ANNONCE = 60;

// The comparisons the sort `lettre` makes on `taille` elements of `forme`:
// counted where `taille` is at most ESSAI_MAX, else extrapolated from its
// counts c1 at ESSAI_MAX / 2 and c2 at ESSAI_MAX as c2 (taille /
// ESSAI_MAX)^e, e = log2(c2 / c1) held within [1, 2]. An estimate: exact
// for the quadratic counts of the fixed inputs, within a few percent on
// the drawn ones.
inline constexpr int64_t ESSAI_MAX = int64_t{1} << 15;
double comparaisonsEstimees(char lettre, const Forme& forme, int64_t taille);

// The measures a run asks for, as the estimate reads them.
struct PlanDeMesure {
  std::string_view lettres;          // the sorts, in the report's order
  std::span<const Forme> formes;     // the inputs
  std::span<const int64_t> tailles;  // the sizes
  uint64_t tables = 0;               // each row's tables; 0 for one table
  bool cache = false;  // each measure's accesses through the cache model
};

// "45 s", "7 min", "3 h", "12 jours", "3 ans": a duration for a message,
// rounded.
std::string dureeLisible(double secondes);

// The line that announces the measures of `plan`, without the program's
// name, where its quadratic measures (each repeated over its tables)
// together take longer than SECONDES_ANNONCE at COMPARAISONS_PAR_SECONDE
// (COMPARAISONS_PAR_SECONDE_CACHE with the cache model):
// their time, and the longest measure with its comparisons. Nothing
// otherwise.
std::optional<std::string> annonceMesureLongue(const PlanDeMesure& plan);

// What a refusal adds to its advice of `taille` elements: how long the
// longest quadratic measure of `plan` would take there, where that is
// longer than SECONDES_ANNONCE. Nothing otherwise.
std::optional<std::string> dureeAuConseil(const PlanDeMesure& plan,
                                          int64_t taille);
