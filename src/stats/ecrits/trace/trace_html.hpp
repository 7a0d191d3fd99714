// tri-stats --trace --html: the traces as one page that plays them.
#pragma once

#include <string>
#include <vector>

#include "parties_page.hpp"
#include "stats/mesure/trace/trace.hpp"
#include "trace_texte.hpp"

// As one self-contained HTML page that plays the traces of one to three
// sorts of the same input, step by step, forwards and back, a panel a
// sort: its style and script inline, its data the traces' own steps
// (partiesPage's).
// With their rank, equal values are shaded by their rank among the equal
// values of the input, so that a sort that reverses two shows it.
// Precondition: `traces` is not empty and every trace has the same input.
std::string traceHtml(const std::vector<Trace>& traces,
                      Egales egales = Egales::sansRang);

// The page around the parts `parties`, as partiesPage makes them.
std::string traceHtml(const PartiesPage& parties);
