// tri-stats --trace --svg: the trace as a standalone SVG strip.
#pragma once

#include <string>

#include "stats/mesure/trace/trace.hpp"
#include "trace_texte.hpp"

// As a standalone SVG strip: a row a step, a column a position, each cell
// coloured from its value, the range outlined. With their rank, each
// value's rank among the equal values of the input is written small beside
// it, and a corner marks each cell out of input order with an equal
// neighbour.
std::string traceSvg(const Trace& trace, Egales egales = Egales::sansRang);
