// The landing questions the page's prediction mode asks on a sort's fine
// steps ("où va chaque élément"), as a list: which fine step each is asked
// before, its kind, its answers in a fixed order and the right one, and
// what the page shows as it asks. The exercises ask them one after the
// other and grade them, the page through the WebAssembly program and
// tri-stats --verifier natively, from this one list.
//
// Which fine steps take a question is what the page's own question logic
// decides, from the same data (the kinds of question a sort asks, its
// scratch, each fine step's kind): before an insertion's first step, where
// its key lands; before a merge's comparison, which head goes to the
// position it fills; before a partition's comparison, on which side of the
// pivot the compared element goes, and before the pivot's exchange, where
// the pivot lands. The count question is not among them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pas.hpp"
#include "pseudocode.hpp"
#include "trace.hpp"

// One question, as the page asks it before fine step `pas`.
struct QuestionPosee {
  uint64_t pas;    // the fine step it is asked before, from 1 (the fine CSV's)
  uint64_t etape;  // that step's coarse step, from 1
  Question sorte;
  // The coarse step's range: a landing's answers are its positions.
  uint64_t first, size;
  // Its answers, in their order: a landing's, the positions [first, size);
  // a merge's, ag's head then ad's; a partition's comparison, left then
  // right of the pivot. `choix` of them, the right one `juste`.
  uint32_t choix;
  uint32_t juste;
  // What the page shows as it asks: for a landing, the range's values
  // [first, size) before the step, the element to place last in it (the
  // key, the pivot); for a comparison, the two values compared: ag's head
  // and ad's, or A[j] and the pivot.
  std::vector<int64_t> plage;
  int64_t va = 0, vb = 0;
};

// The questions on the fine steps `pas` of `trace` (a trace of a sort whose
// steps can be seen, and detailler's steps of it), in the order of the
// steps.
std::vector<QuestionPosee> questionsDuTri(const Trace& trace,
                                          std::span<const Pas> pas);

// The names of a question's answers, as the page's buttons hold them
// (data-reponse).
inline constexpr std::string_view REPONSE_AG = "ag", REPONSE_AD = "ad",
                                  REPONSE_GAUCHE = "gauche",
                                  REPONSE_DROITE = "droite";

// Answer `k` of `q` (k < q.choix) as the page names it: a position in
// decimal, "ag" or "ad", "gauche" or "droite".
std::string nomReponse(const QuestionPosee& q, uint32_t k);
