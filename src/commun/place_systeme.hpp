// The room the system gives this process now, for a run's need: where the
// drivers ask before they allocate a table.
#pragma once

#include <cstdint>
#include <optional>

// Below this need, no system file is read: any machine or container that can
// start the program has this much, and a run that still finds no memory is
// told so by its allocations, as they fail.
inline constexpr uint64_t SEUIL_VERIFICATION = uint64_t{64} << 20;

// The room of this process for a run that needs `besoin` bytes: not looked
// for (absent) when the need is at most SEUIL_VERIFICATION, else
// placeDisponible of this system's sources.
std::optional<uint64_t> placePour(uint64_t besoin);

// placeDisponible of this system's sources, whatever the need: for a run
// whose need grows as it reads, and is not known before.
std::optional<uint64_t> placeDuSysteme();
