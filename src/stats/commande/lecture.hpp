// What the reading of tri-stats' command line gathers as it goes: the
// options, and what the checks across options need once everything is
// read. The table of options' handlers fill it (table_options.cpp), the
// reader makes it (lecteur.cpp), the checks read it (verifications.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "options_stats.hpp"

struct Lecture {
  OptionsStats options;
  bool lettresDonnees = false;                // -a was given
  bool formesDonnees = false;                 // -e was given
  std::optional<std::vector<int64_t>> table;  // --table's values
  // The trace's forms whose options were given, a bit each by FormeTrace.
  uint32_t formesTrace = 0;
  bool donnee(FormeTrace f) const {
    return (formesTrace >> static_cast<unsigned>(f) & 1u) != 0;
  }
  // The values of the options that one value only may follow, as given,
  // for a second's refusal.
  std::optional<std::string_view> texteTable, texteTables, texteSortie;
};
