// The fine steps of a trace: every comparison, every write the counts
// count, every exchange and every call of the recursive worker, entered and
// left, as the sort makes them inside each of its coarse steps.
//
// The sorts report coarse steps only (their tuned scans never see one
// element at a time), but a coarse step is fully determined by the table
// before it and the algorithm as this program runs it: the steps here are
// expanded from each coarse step of the trace, in its order, on the table
// the steps before left, and the tests hold them to the trace exactly (the
// comparison rows are each step's comparisons, the write rows its writes,
// the table after a step's last row its table).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pseudocode.hpp"
#include "trace.hpp"

// One fine step. Positions are within their place (Lieu): a comparison's
// two elements (a, b), a write's source and destination, an exchange's two
// positions; unused by calls and returns.
struct Pas {
  Genre genre;
  // The coarse step this is part of, from 1: the first that ends at or
  // after it (the calls and copies that lead to a step are part of it), or
  // the last step for the returns after it; 0 where the trace has none.
  uint64_t etape;
  uint64_t a = 0, b = 0;
  // The values read at a and at b: a write's a is the value written (an
  // exchange's second write writes the value its first overwrote, held
  // aside); vb is read by comparisons and exchanges only.
  int64_t va = 0, vb = 0;
  // A write's element: its input position, as the trace's origins.
  uint64_t origine = 0;
  bool reponse = false;  // a comparison's answer
  // The call (recursive sorts: the one entered or left, or the one the step
  // is in) or the insertion's range [0, i + 1), and the call's level, the
  // top call 1 (0 for insertion), as the coarse trace's first, size, depth.
  uint64_t first = 0, size = 0, profondeur = 0;
  // The values of the kind's variables, in the order of its names.
  std::array<int64_t, VARIABLES_MAX> variables{};
};

// The fine steps of `trace`, in the order the sort makes them, replayed by
// its method (a traced sort's: the library's sorts have no trace).
std::vector<Pas> detailler(const Trace& trace);
