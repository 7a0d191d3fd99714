// What the drivers share of the command line: numbers as the C library's
// atoi reads them, but with a defined result for every input, sizes read
// strictly and their bound, the program's name, a count of elements in
// words, and the failure status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The exit status of every refusal and failure, the usage line's included.
inline constexpr int STATUT_ECHEC = 1;

inline bool estChiffre(char c) { return c >= '0' && c <= '9'; }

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

// Reads `texte` strictly as a whole number: decimal digits only, at least
// one, no sign, no blank, nothing after them. Absent for anything else; a
// number beyond 64 bits reads as UINT64_MAX, above any bound a caller sets.
std::optional<uint64_t> lireDecimal(std::string_view texte);

// Reads a size strictly: decimal digits only, from 1 to TAILLE_MAX. Returns
// the size, or 0 with `erreur` saying what was wrong, in French.
int64_t lireTaille(std::string_view texte, std::string& erreur);

// "1 élément", "N éléments": a count of elements for a message.
std::string nombreElements(int64_t n);
