// The largest tables a trace shows, in each of its forms: a plain header,
// so that the command line checks them without reading the trace itself.
#pragma once

#include <cstdint>

// The largest tables a trace shows: as text, CSV or a page, as an SVG
// strip, and as a GIF (whose palette of 256 colours holds the colour of
// each value, 200 at most, and the marks').
inline constexpr int64_t TRACE_MAX = 1000;
inline constexpr int64_t TRACE_SVG_MAX = 200;
inline constexpr int64_t TRACE_GIF_MAX = 200;
// The largest whose fine steps it shows (pas.hpp): the fine CSV's limit,
// and the page's, above which it plays coarse steps. Its largest trace,
// quick sort of 200 equal values, makes 80 995 fine steps (19 900
// comparisons, 20 099 exchanges each with its two writes, 399 calls and as
// many returns).
inline constexpr int64_t TRACE_DETAIL_MAX = 200;
// The table of a page written with no table (tri-stats --html alone): that
// many elements, tri's table at that size, whose worksheet prints (the
// page's feuille.js prints up to 24), and the page opens on its form.
inline constexpr int64_t TRACE_PAGE_TAILLE = 24;
