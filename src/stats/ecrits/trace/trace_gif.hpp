// tri-stats --trace --gif: the trace as an animated GIF, for slides (see
// animation_trace.hpp for what its frames show), written through giflib.
// A build without giflib has no GIF: gifDisponible() says so, and the
// trace's dispatch (execution/tracer) refuses --gif with the reason.
#pragma once

#include <string>

#include "stats/mesure/trace/trace.hpp"

// Whether this build writes GIFs.
bool gifDisponible();

// The GIF89a file of `trace` (at most TRACE_GIF_MAX elements): a frame
// for the input and one a step, each frame after the first only the
// rectangle that changed, looped forever, with the frames' layout in a
// comment. Precondition: gifDisponible(). Throws std::bad_alloc where
// giflib cannot allocate, its one failure writing to memory.
std::string traceGif(const Trace& trace);
