// --fichier's table, read within the room the measure will have: a file
// too large for memory is refused before its values are kept, a pipe as
// soon as the values it has given cannot fit, never by the kernel part-way.
#pragma once

#include <optional>
#include <string>

#include "stats/commande/options_stats.hpp"

// Reads the file of `options` (`options.fichier`, "-" for standard input)
// and makes its table the run's one input, as prendreTable does. Its values
// are kept while a measure of `options` could hold them, with the table's
// own copy, in the room this process has now (read before anything is
// kept), and while a trace could show them; the others are only counted.
// Returns the line that refuses the table, the program's name first: the
// file unread (with the system's reason) or a value refused (where, and
// what), a trace's limit, or memory's refusal of a measure of all its
// values, with the advice of a table that fits; nothing where the table is
// the run's input. May throw std::bad_alloc.
std::optional<std::string> lireTableDuFichier(const char* programme,
                                              OptionsStats& options);
