// The trace as the frames of an animation, for the GIF: the input, then a
// frame a step, each the whole table as bars on a white ground, coloured
// as the SVG strip colours its cells (viridis, from the smallest value to
// the largest), with the strip's marks (the step's range outlined, the
// element placed underlined, a merge's split dashed), the step's caption
// and the sort's title drawn in the project's pixel font.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "couleurs.hpp"
#include "image_indexee.hpp"
#include "stats/mesure/trace/trace.hpp"

class AnimationTrace {
 public:
  // The frames of `trace`, of at most TRACE_GIF_MAX elements: a palette
  // of at most 255 colours (4 fixed, one a value) holds the map's
  // colour of every value, leaving an index free.
  explicit AnimationTrace(const Trace& trace);

  int largeur() const { return largeur_; }
  int hauteur() const { return hauteur_; }
  // The colours the frames' indices name, at most 255.
  const std::vector<Couleur>& palette() const { return palette_; }
  // The input's frame, then one a step: trace.etapes.size() + 1.
  std::size_t images() const { return tables_.size(); }
  // Frame k < images().
  ImageIndexee image(std::size_t k) const;
  // How long frame k stays, in hundredths of a second: the input and the
  // last step longer, so that a loop shows where it starts and ends.
  int delai(std::size_t k) const;
  // The frames' layout in ASCII words, for a program that reads the bars
  // back: "tri-stats trace i: n=16 colonne=24 barre=21 gauche=15 ...".
  std::string disposition() const;

 private:
  Trace trace_;
  std::vector<std::vector<int64_t>> tables_;
  std::string titre_;
  std::vector<Couleur> palette_;
  // Each value of the input with its colour's index, in value order.
  std::vector<std::pair<int64_t, uint8_t>> teintes_;
  int64_t bas_, haut_;  // the bars' scale: its bottom and top
  int colonne_, barre_, gauche_, largeur_, hauteur_, zero_;

  uint8_t teinte(int64_t v) const;
  int y(int64_t v) const;  // the top (or bottom) of v's bar
  int x(uint64_t position) const {
    return gauche_ + colonne_ * static_cast<int>(position);
  }
  std::string compteur(std::size_t k) const;
};
