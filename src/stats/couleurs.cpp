// The map's colours between its stops, as SVG writes them.

#include "couleurs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

Couleur viridis(double t) {
  const double x = std::clamp(t, 0.0, 1.0) * ECARTS_VIRIDIS;
  const auto k = std::min(static_cast<std::size_t>(x), ECARTS_VIRIDIS - 1);
  const double f = x - static_cast<double>(k);
  const auto melange = [f](int a, int b) {
    return static_cast<int>(std::lround(a * (1 - f) + b * f));
  };
  const Couleur a = VIRIDIS[k], b = VIRIDIS[k + 1];
  return {melange(a.r, b.r), melange(a.g, b.g), melange(a.b, b.b)};
}

std::string hex(Couleur c) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "#%02x%02x%02x", c.r, c.g, c.b);
  return texte;
}

const char* encre(Couleur c) {
  // Rec. 601 luma: below 140 of 255, a colour reads as dark.
  return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 140 ? "#ffffff"
                                                         : "#000000";
}
