// What the exercises' tests share: the sorts an exercise is set on, and
// the answers of a student who makes no mistake.
#pragma once

#include <cstdint>
#include <vector>

#include "algorithmes.hpp"
#include "stats/mesure/exercice/essai.hpp"

namespace essais {

inline constexpr Methode METHODES[] = {Methode::insertion, Methode::fusion,
                                       Methode::rapide};

// Each question's right answer, in the order the attempt asks them.
inline std::vector<uint32_t> justes(const Essai& e) {
  std::vector<uint32_t> r;
  for (const QuestionPosee& q : e.questions) r.push_back(q.juste);
  return r;
}

}  // namespace essais
