// Runs the trace tri-stats' command line asked for, in the form it asked.
#pragma once

#include <string>

#include "stats/commande/options_stats.hpp"

// The trace of `options` (--trace, checked by the command line): of one
// small sort as text, CSV or an SVG strip, or of one to three as a page;
// the text in colour only on a terminal, and never with NO_COLOR set.
std::string traceDemandee(const OptionsStats& options);
