// The colours of the program's pictures: viridis, a sequential map that
// colour-blind readers and greyscale prints read in order, from the
// smallest value to the largest, and the ink that shows on each colour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct Couleur {
  int r, g, b;
};

// Viridis at even stops, from the smallest value to the largest.
inline constexpr std::array<Couleur, 9> VIRIDIS = {{{0x44, 0x01, 0x54},
                                                    {0x47, 0x2d, 0x7b},
                                                    {0x3b, 0x52, 0x8b},
                                                    {0x2c, 0x72, 0x8e},
                                                    {0x21, 0x91, 0x8c},
                                                    {0x28, 0xae, 0x80},
                                                    {0x5e, 0xc9, 0x62},
                                                    {0xad, 0xdc, 0x30},
                                                    {0xfd, 0xe7, 0x25}}};
// The intervals between the stops: stop k sits at k / ECARTS_VIRIDIS.
inline constexpr std::size_t ECARTS_VIRIDIS = VIRIDIS.size() - 1;

// The colour of `t` on the map (clamped to [0, 1]), between its two
// nearest stops.
Couleur viridis(double t);

// The colour of `v` (vMin <= v <= vMax) by where it lies between the two,
// whatever their distance; the middle of the map where they are equal.
Couleur viridisEntre(int64_t v, int64_t vMin, int64_t vMax);

// "#rrggbb".
std::string hex(Couleur c);

// The figures' colour on `c`: white on dark colours, black on light ones.
const char* encre(Couleur c);
