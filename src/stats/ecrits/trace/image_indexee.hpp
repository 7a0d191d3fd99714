// An image of palette indices, for the trace's GIF: rows of bytes, each
// the index of its pixel's colour in a palette of at most 256, as a GIF
// holds them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "contrat.hpp"

struct ImageIndexee {
  int largeur, hauteur;
  std::vector<uint8_t> pixels;  // row after row, from the top left

  // A `largeur` x `hauteur` image (both at least 1) of colour `fond`.
  ImageIndexee(int l, int h, uint8_t fond)
      : largeur(l), hauteur(h), pixels(taille(l, h), fond) {}

  uint8_t pixel(int x, int y) const {
    TRI_PRECONDITION(x >= 0 && x < largeur && y >= 0 && y < hauteur);
    return pixels[indice(x, y)];
  }

  // Paints the rectangle of `l` x `h` pixels from (x, y) with `couleur`,
  // cut to the image: a mark may reach past an edge.
  void remplir(int x, int y, int l, int h, uint8_t couleur) {
    const int x0 = std::max(x, 0), x1 = std::min(x + l, largeur);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, hauteur);
    for (int j = y0; j < y1; ++j) {
      for (int i = x0; i < x1; ++i) pixels[indice(i, j)] = couleur;
    }
  }

 private:
  static std::size_t taille(int l, int h) {
    TRI_PRECONDITION(l >= 1 && h >= 1);
    return static_cast<std::size_t>(l) * static_cast<std::size_t>(h);
  }
  std::size_t indice(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) +
           static_cast<std::size_t>(x);
  }
};
