// What a run of tri-stats takes before it starts: the memory its largest
// table needs, and the refusal of a run this process cannot hold; the
// measures asked for, as the time estimate reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "stats/commande/options_stats.hpp"
#include "stats/mesure/duree.hpp"

// The measures `options` asks for; it views them, and lives no longer.
PlanDeMesure planDeMesure(const OptionsStats& options);

// Bytes a run of tri-stats needs at its peak for each element of its largest
// table: the input table and the copy each sort works on, and a third
// table's worth for merge sort's scratch, std::stable_sort's buffer, the
// inversion count of --theorie (where the counts of equal values go too)
// or the measures of --desordre when one of them is asked; with --stabilite, 8
// more for the input positions the sorts carry and their scratch; a given
// table's own copy.
uint64_t octetsParElementStats(const OptionsStats& options);
// The most values of a given table, not yet read, that the measures of
// `options` can hold in `place` bytes, the table's own copy counted.
uint64_t valeursTenables(const OptionsStats& options, uint64_t place);

// The line that announces the measures of `options` where they will take
// long (annonceMesureLongue of their plan), without the program's name.
std::optional<std::string> annonceMesureLongue(const OptionsStats& options);

// The largest size `options` measures (it has at least one).
int64_t plusGrandeTaille(const OptionsStats& options);

// The refusal, before anything is written, of the measures of `options`
// whose largest table (and cache model, with --cache) the memory this
// process can have now cannot hold:
// the message, the program's name first, with memory's advice and, where a
// quadratic sort would take long at the advised size, that time. Nothing
// where the run fits.
std::optional<std::string> refusMemoire(const char* programme,
                                        const OptionsStats& options);

// That refusal's line where the room is `place` bytes, which the measures
// of `options` at their largest size do not fit in.
std::string refusDansPlace(const char* programme, const OptionsStats& options,
                           uint64_t place);
