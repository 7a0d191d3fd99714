// tri-stats --trace: every step of a small sort in the order it is taught,
// and the whole table after each, for the text, the CSV, the SVG strip and
// the page to write. The steps come from the program's own sorts, through
// the counting seam.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "algorithmes.hpp"
#include "limites_trace.hpp"
#include "tris/comptes.hpp"

// The names of a trace's input: as -e takes it ("presque-triee", "table"
// for a given table), which the CSV and the page's data keep, and in words
// with its accents ("presque triée", "table donnée"), for the titles.
struct NomEntree {
  std::string nom;
  std::string mots;
};

struct Trace {
  // The sort's row of the table of sorts, one whose steps can be seen:
  // whatever a writer needs of the sort (its method, its heading, its
  // letter as the command line names it) it reads there.
  const Algorithme* algorithme;
  NomEntree entree;                 // the input's names
  std::vector<int64_t> depart;      // the input table
  std::vector<EtapeTracee> etapes;  // in the taught order
};

// The steps of the sort of the row `a` (one whose steps can be seen:
// a.tracer is not null) on `entree`, listed in the order the algorithm is
// taught: insertions and merges as the program makes them (merges after
// both halves), partitions depth first, a range's left part before its
// right part.
Trace tracer(const Algorithme& a, const NomEntree& nomEntree,
             const std::vector<int64_t>& entree);

// The traces of the sorts of `lettres` (traced sorts of the table, each at
// most once), in that order, each on its own copy of the same input, as
// tracer makes them.
std::vector<Trace> tracerTous(std::string_view lettres,
                              const NomEntree& nomEntree,
                              const std::vector<int64_t>& entree);

// The table after each step, the input first: each step changes only its
// range, so the tables follow from the ranges in the taught order.
std::vector<std::vector<int64_t>> tables(const Trace& trace);

// Where each element came from after each step, the input first (each
// element at its own position): origines(trace)[s][k] is the input position
// of the element at k after step s.
std::vector<std::vector<uint64_t>> origines(const Trace& trace);
