// The page's program that tri-stats carries for its trace pages: its own
// reader of a table, shapes, traces and writer of the page's parts,
// compiled to WebAssembly by emscripten (src/stats/programme_page/), so
// that a page traces in the browser the tables its reader types.
#pragma once

#include <optional>
#include <string_view>

// The program's script, JavaScript that carries its WebAssembly and
// fetches nothing: it defines ProgrammeTri, and ProgrammeTri(programme)
// makes the object `programme` the program at once, whose
// programme.tracer({tris, table} or {tris, taille, entree}) gives the
// page's parts for that trace, or tri-stats' message (see
// src/stats/programme_page/tracer.js). Nothing where this build carries no
// program (built without emscripten, or with TRI_WASM off).
std::optional<std::string_view> programmePage();
