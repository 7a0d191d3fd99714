// The checks across tri-stats' options, once everything is read: the
// trace's form decoded from the options given and what it supplies, the
// combinations a trace allows, --verifier's codes alone, a given table
// alone. What depends on a table's
// size (verifierTailleTrace, prendreTable) is in options_stats.hpp, the run's
// face, as the run checks a file's table after the command line.
#pragma once

#include <optional>
#include <string>

#include "lecture.hpp"
#include "stats/mesure/trace/formes_trace.hpp"

// The form the options given ask for: of the forms given, the one that
// shows the fewest elements (the first in the table's order among equals),
// the text where none is. Once the checks hold, that is the one form given,
// or the form that refines it (--detail over --csv); before they are made,
// a given table's size is held to the strictest form asked.
FormeTrace formeDemandee(const Lecture& lu);

// What a form given supplies where the options leave it out: the form that
// shows several sorts names every one that can be seen where --trace names
// none; one with a table of its own opens on it where no size nor table is
// given, and on its form for the reader's own (pageSansTable).
void completerParLesFormes(Lecture& lu);

// The combinations a trace allows, once everything is read and its form
// decoded: one sort (up to three in the form that shows several), one
// shape, one size small enough for its form, one form, and no option that
// measures. What was wrong, in French, or nothing.
std::optional<std::string> verifierTrace(const Lecture& lu);

// --verifier's codes alone: at least one, standard input ("-") once at
// most, with --csv and -o alone beside them. What was wrong, in French, or
// nothing.
std::optional<std::string> verifierCodes(const Lecture& lu);

// A given table instead of -e and the sizes: one table, alone. What was
// wrong, in French, or nothing.
std::optional<std::string> verifierTableDonnee(const Lecture& lu);
