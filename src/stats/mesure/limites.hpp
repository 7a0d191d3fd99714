// The largest runs tri-stats measures and shows: a plain header, so that
// the command line checks them without reading the measures themselves.
#pragma once

#include <cstdint>

// The most tables a row can cover (--tables).
inline constexpr uint64_t TABLES_MAX = 100000;

// The largest tables a trace shows: as text, CSV or a page, and as an SVG
// strip.
inline constexpr int64_t TRACE_MAX = 1000;
inline constexpr int64_t TRACE_SVG_MAX = 200;
