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

Couleur viridisEntre(int64_t v, int64_t vMin, int64_t vMax) {
  if (vMax == vMin) return viridis(0.5);
  // b - a in unsigned 64 bits: exact, where it may leave int64_t.
  const auto ecart = [](int64_t a, int64_t b) {
    return static_cast<double>(static_cast<uint64_t>(b) -
                               static_cast<uint64_t>(a));
  };
  return viridis(ecart(vMin, v) / ecart(vMin, vMax));
}

std::string hex(Couleur c) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "#%02x%02x%02x", c.r, c.g, c.b);
  return texte;
}

const char* encre(Couleur c) {
  // Rec. 601 luma: below 140 of 255, a colour reads as dark.
  return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 140 ? "#ffffff" : "#000000";
}
