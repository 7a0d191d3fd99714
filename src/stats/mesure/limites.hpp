// The largest runs tri-stats measures and shows: a plain header, so that
// the command line checks them without reading the measures themselves.
#pragma once

#include <cstdint>

// The most tables a row can cover (--tables).
inline constexpr uint64_t TABLES_MAX = 100000;

// The largest tables a trace shows: as text, CSV or a page, as an SVG
// strip, and as a GIF (whose palette of 256 colours holds the colour of
// each value, 200 at most, and the marks').
inline constexpr int64_t TRACE_MAX = 1000;
inline constexpr int64_t TRACE_SVG_MAX = 200;
inline constexpr int64_t TRACE_GIF_MAX = 200;
// The largest whose fine steps it shows (pas.hpp): the fine CSV's limit,
// and the page's, above which it plays coarse steps. Its largest trace,
// quick sort of 200 equal values, makes 79 800 fine steps (19 900
// comparisons, 20 099 exchanges each with its two writes, 399 calls and as
// many returns).
inline constexpr int64_t TRACE_DETAIL_MAX = 200;

// The cache model of --cache: at most this many levels, holding at most
// LIGNES_MAX lines in all (64 MiB of 64-byte lines, about 40 MiB of model),
// each line a power of two of 8 to LIGNE_MAX bytes.
inline constexpr uint64_t NIVEAUX_CACHE_MAX = 4;
inline constexpr uint64_t LIGNES_MAX = uint64_t{1} << 20;
inline constexpr uint64_t LIGNE_MAX = 65536;
