// tri-stats --trace: every step of a small sort in the order it is taught,
// with the whole table after each, as text, CSV or an SVG strip. The steps
// come from the program's own sorts, through the counting seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tris/comptes.hpp"

// The largest tables a trace shows: as text, CSV or a page, and as an SVG
// strip.
inline constexpr int64_t TRACE_MAX = 1000;
inline constexpr int64_t TRACE_SVG_MAX = 200;

struct Trace {
  char lettre;                      // i, f or r
  std::string entree;               // the input shape, as written
  std::vector<int64_t> depart;      // the input table
  std::vector<EtapeTracee> etapes;  // in the taught order
};

// The steps of the sort of `lettre` (a traced sort of the table of sorts:
// i, f or r) on `entree`, listed in the order the algorithm is taught:
// insertions and merges as the program makes them (merges after both
// halves), partitions depth first, a range's left part before its right
// part.
Trace tracer(char lettre, const std::string& nomEntree,
             const std::vector<int64_t>& entree);

// The table after each step, the input first: each step changes only its
// range, so the tables follow from the ranges in the taught order.
std::vector<std::vector<int64_t>> tables(const Trace& trace);

// Where each element came from after each step, the input first (each
// element at its own position): origines(trace)[s][k] is the input position
// of the element at k after step s.
std::vector<std::vector<uint64_t>> origines(const Trace& trace);

// As CSV: step,operation,first,middle,size,position,comparisons,writes,
// depth,table,origins, a first row for the input.
std::string traceCsv(const Trace& trace);

// As aligned text, in French: a line of positions, the input, a line a step
// (its label indented by depth, the table with the step's range in brackets
// and the placed element marked '*', its comparisons and writes), then the
// totals. With `couleur`, the placed element is bold and what lies outside
// the range dim. With `rangs`, each value carries its rank among the equal
// values of the input as subscript digits: 27₁ 27₂.
std::string traceTexte(const Trace& trace, bool couleur, bool rangs = false);

// As a standalone SVG strip: a row a step, a column a position, each cell
// coloured from its value, the range outlined. With `rangs`, each value's
// rank among the equal values of the input written small beside it, and a
// corner on each cell out of input order with an equal neighbour.
std::string traceSvg(const Trace& trace, bool rangs = false);

// As one self-contained HTML page that plays the traces of one to three
// sorts of the same input, step by step, forwards and back, a panel a
// sort: its style and script inline, its data the traces' own steps.
// With `rangs`, equal values are shaded by their rank among the equal
// values of the input, so that a sort that reverses two shows it.
// Precondition: `traces` is not empty and every trace has the same input.
std::string traceHtml(const std::vector<Trace>& traces, bool rangs = false);

// The name of a step's operation: in CSV (English) or in the text (French).
const char* nomOperation(Operation o, bool csv);

// A step's caption in the strip and the page: "partition [6, 16) : 9
// comparaisons".
std::string legendeEtape(const EtapeTracee& e);

// `texte` with & < > " escaped, for XML and HTML text and attributes.
std::string echapperXml(const std::string& texte);
