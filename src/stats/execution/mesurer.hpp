// Runs the measures tri-stats' command line asked for, and writes the
// report a row at a time.
#pragma once

#include "commun/sortie.hpp"
#include "stats/commande/options_stats.hpp"

// The measures of `options` (checked by the command line, its memory by
// refusMemoire), size by size, shape by shape, then the sorts in -a's
// order: each row written on `sortie` as soon as it is measured, the
// progress line on a terminal (whose end on a signal finirSurSignal, called
// first, makes). False, said on
// standard error, where the memory ran out; a failed write stops the
// measures and is left in `sortie` for the driver to report.
bool mesurer(const char* programme, const OptionsStats& options,
             SortieStandard& sortie);
