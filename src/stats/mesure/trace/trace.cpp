// tri-stats --trace's steps in the taught order, and the tables and
// origins they leave after each step.

#include "trace.hpp"

#include <algorithm>

#include "contrat.hpp"

// Runs a sort's tracer on a copy of the input, then rebuilds the whole table, or each element's
// input position, by replaying the steps' ranges over a running array. Replay is cumulative, so
// the steps must stay in their listed order.
Trace tracer(const Algorithme& a, const NomEntree& nomEntree,
             const std::vector<int64_t>& entree) {
  TRI_PRECONDITION(a.tracer != nullptr);
  std::vector<int64_t> A = entree;
  // The trace keeps a pointer to the row `a`, which must outlive it; `entree`, not the working
  // copy, becomes the start table.
  return {&a, nomEntree, entree, a.tracer(A.data(), A.size())};
}

std::vector<Trace> tracerTous(std::string_view lettres,
                              const NomEntree& nomEntree,
                              const std::vector<int64_t>& entree) {
  std::vector<Trace> traces;
  for (const char lettre : lettres) {
    traces.push_back(tracer(algorithme(lettre), nomEntree, entree));
  }
  return traces;
}

std::vector<std::vector<int64_t>> tables(const Trace& trace) {
  std::vector<std::vector<int64_t>> t{trace.depart};
  std::vector<int64_t> table = trace.depart;
  for (const EtapeTracee& e : trace.etapes) {
    // No bounds check: first plus the range's length must fit the table. From {3, 1, 2}, a range
    // {1, 3} at first 0 gives {1, 3, 2}.
    std::copy(e.plage.begin(), e.plage.end(),
              table.begin() + static_cast<std::ptrdiff_t>(e.first));
    t.push_back(table);
  }
  return t;
}

std::vector<std::vector<uint64_t>> origines(const Trace& trace) {
  std::vector<uint64_t> o(trace.depart.size());
  // With no steps, this identity row is the whole result.
  for (std::size_t k = 0; k < o.size(); ++k) o[k] = k;
  std::vector<std::vector<uint64_t>> t{o};
  for (const EtapeTracee& e : trace.etapes) {
    std::copy(e.origines.begin(), e.origines.end(),
              o.begin() + static_cast<std::ptrdiff_t>(e.first));
    t.push_back(o);
  }
  return t;
}
