// Text laid out in columns, for the report's table and the trace's text:
// the width a UTF-8 text takes on a terminal, and padding to a width; and
// the width it takes drawn in DejaVu Sans, for the SVG strip.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether `c` starts a character: every byte of UTF-8 but its continuation
// bytes (10xxxxxx).
constexpr bool commenceCaractere(char c) {
  return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
}

// Columns `texte` takes: one a character, its UTF-8 continuation bytes
// counting for none. Every text the program aligns is French words,
// digits and marks, each one column wide. Safe in a signal handler.
std::size_t largeur(std::string_view texte);

// `texte` followed, or preceded, by the blanks that bring it to `l`
// columns; as it is where it is already as wide.
std::string aGauche(const std::string& texte, std::size_t l);
std::string aDroite(const std::string& texte, std::size_t l);

// The width `texte` (UTF-8) takes drawn at `police` pixels in DejaVu Sans,
// at most: each character counted once, whatever its bytes.
double largeurTexte(std::string_view texte, double police, bool gras = false);
