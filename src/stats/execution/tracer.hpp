// Runs the trace tri-stats' command line asked for, in the form it asked.
#pragma once

#include <optional>
#include <string>

#include "stats/commande/options_stats.hpp"

// The trace of `options` (--trace, checked by the command line): of one
// small sort as text, CSV or an SVG strip, or of one to three as a page;
// the text in colour only on a terminal, and never with NO_COLOR set.
std::string traceDemandee(const OptionsStats& options);

// Why the trace of `options` cannot be written to this standard output
// (`terminal` where it is one), in French, or nothing: a GIF where this
// build has no giflib, or a GIF, an SVG strip or a page to a terminal,
// where its bytes would only garble the screen (with a hint of the file
// to send it to).
std::optional<std::string> refusTrace(const OptionsStats& options,
                                      bool terminal);
