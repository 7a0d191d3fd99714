// Runs the trace tri-stats' command line asked for, in the form it asked.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "stats/commande/options_stats.hpp"

// Writes to `sortie` the trace of `options` (--trace, checked by the
// command line): of one small sort as text, CSV, fine CSV, an SVG strip or a
// GIF, or of one to three as a page; the text in colour only on a terminal,
// and never with NO_COLOR set. The fine CSV goes out a piece at a time as
// it is made, every other form whole once made: either way, every
// allocation is made before the first byte goes out.
void ecrireTrace(const OptionsStats& options, std::FILE* sortie);

// Why the trace of `options` cannot be written to this standard output
// (`terminal` where it is one), in French, or nothing: a GIF where this
// build has no giflib, or a GIF, an SVG strip or a page to a terminal,
// where its bytes would only garble the screen (with a hint of the file
// to send it to).
std::optional<std::string> refusTrace(const OptionsStats& options,
                                      bool terminal);
