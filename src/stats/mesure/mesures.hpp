// tri-stats' measures: what each sort does on its own copy of an input
// table, counted through the program's own sorts (or through the comparator
// for the standard library's), and how long the program's sort takes on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "algorithmes.hpp"
#include "stats/mesure/attendu/attendu.hpp"
#include "stats/mesure/entrees/desordre.hpp"
#include "stats/mesure/entrees/theorie.hpp"
#include "tris/comptes.hpp"

// A counted run at least this long (CPU seconds) is its own timing, where
// the sort's counting costs nothing measurable; shorter ones are followed by
// an uncounted run, cheap at that length, that is timed instead.
inline constexpr double DUREE_LONGUE = 0.1;

struct Releve {
  Comptes comptes;
  double secondes;  // CPU time of the uncounted sort (or of the counted run)
  // With --stabilite: the pairs of equal values left in the reverse of
  // their input order.
  std::optional<uint64_t> pairesEgalesInversees = std::nullopt;
  // With --cache, for tri's sorts: the misses of each level, the first
  // level first.
  std::vector<uint64_t> defautsDeCache = {};
};

// Counts `tri` (a row's TriMesure) on a copy of table[0, taille) in `travail`,
// then, unless the counted run is its own timing (tempsDuCompte and at least
// `dureeLongue`), times the uncounted sort on another copy of the same table.
// table is left as it was.
Releve mesurerAvec(const TriMesure& tri, const int64_t* table, int64_t taille,
                   std::vector<int64_t>& travail,
                   double dureeLongue = DUREE_LONGUE);

// As mesurerAvec, the counted run following each element from its input
// position (tri.suivre), so that the pairs of equal values the sort left
// reversed are counted too; that run is never the timing. Takes 8 bytes an
// element more, given back before the timed run.
Releve mesurerStabiliteAvec(const TriMesure& tri, const int64_t* table,
                            int64_t taille, std::vector<int64_t>& travail);

struct Serie;

// One row of the report.
struct Mesure {
  char algorithme;
  std::string entree;  // the input shape, as written
  int64_t taille;
  Releve releve;
  bool comparaisonsSeules = false;
  std::optional<Theorie> theorie = {};    // with --theorie
  std::optional<Attentes> attentes = {};  // with --theorie
  std::optional<Desordre> desordre = {};  // with --desordre
  // With --tables: the sums over the tables, which the count and input
  // columns show as means (releve, theorie and desordre are then left
  // out).
  const Serie* serie = nullptr;
};
