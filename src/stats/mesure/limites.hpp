// The largest runs tri-stats measures: a plain header, so that the command
// line checks them without reading the measures themselves. A trace's
// limits are the trace's own (trace/limites_trace.hpp).
#pragma once

#include <cstdint>

// The most tables a row can cover (--tables).
inline constexpr uint64_t TABLES_MAX = 100000;

// The cache model of --cache: at most this many levels, holding at most
// LIGNES_MAX lines in all (64 MiB of 64-byte lines, about 40 MiB of model),
// each line a power of two of 8 to LIGNE_MAX bytes.
inline constexpr uint64_t NIVEAUX_CACHE_MAX = 4;
inline constexpr uint64_t LIGNES_MAX = uint64_t{1} << 20;
inline constexpr uint64_t LIGNE_MAX = 65536;
