// The trace GIF's own pixel font: digits, the letters, the French accented
// letters and the marks the captions use ([ ] ( ) , . : ; - / ' = + ?),
// each glyph drawn on a grid of at most 5 x 9 pixels (seven above the
// baseline, two below), widened by a whole scale. A GIF holds pixels
// only, and a font of the project's own draws the same on every machine.
#pragma once

#include <cstdint>
#include <string_view>

#include "image_indexee.hpp"

// A glyph's rows, from the top; the baseline is below row LIGNE_DE_BASE.
inline constexpr int HAUTEUR_POLICE = 9;
inline constexpr int LIGNE_DE_BASE = 6;
// The blank column after each glyph, at scale 1.
inline constexpr int ESPACE_POLICE = 1;

// Whether every character of `texte` (UTF-8) has a glyph.
bool couvert(std::string_view texte);

// The width of `texte` drawn at `echelle` (each font pixel a square of
// echelle x echelle), the blank after its last glyph left out; 0 for an
// empty text. Precondition: couvert(texte), echelle >= 1.
int largeurPixels(std::string_view texte, int echelle);

// Draws `texte` in `couleur` with the top of its glyphs' grid at (x, y),
// cut to the image. Precondition: couvert(texte), echelle >= 1.
void dessinerTexte(ImageIndexee& image, int x, int y, std::string_view texte,
                   int echelle, uint8_t couleur);
