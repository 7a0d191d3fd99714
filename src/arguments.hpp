// Reading the command line: numbers as the C library's atoi reads them, but
// with a defined result for every input.
#pragma once

#include <cstdint>

// Largest table the program accepts: sizes are read as 32-bit signed numbers.
inline constexpr int64_t TAILLE_MAX = INT32_MAX;

// Reads `texte` as atoi does: optional leading white space, an optional sign,
// then decimal digits up to the first other character; no digits reads as 0.
// A number beyond the 64-bit range saturates to INT64_MIN or INT64_MAX, so it
// stays out of any 32-bit range and keeps its sign and its non-zero value.
int64_t lireEntier(const char* texte);

// The last path component of `invocation` (argument 0), for messages;
// `parDefaut` when the program was started without one.
const char* nomProgramme(const char* invocation, const char* parDefaut = "tri");
