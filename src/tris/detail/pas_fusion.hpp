// The merge's branch-free step: one comparison of the two heads chooses the
// element written and the run that advances, with no branch on the data. In
// the program's 50-value tables short runs interleave nearly at random, so a
// branch would be mispredicted about one step in two. Internal to merge sort.
//
// On x86-64 the step is a few instructions of assembly: every plain C++ form
// of it is turned back into a branch by GCC, or recomputes the comparison
// (29 instructions a step against 25). Measured against the branchy merge
// on the program's tables: 1.6x to 1.8x as fast on runs of up to 1024
// elements (BM_triFusion at 10^6 and 10^7). Elsewhere, and in the portable test
// build (TRI_PORTABLE), it is the plain C++ form. The step with a window of
// two elements behind each head is for runs of 32 and more (fusion.cpp).
#pragma once

#include <cstdint>

#include "detail/plateforme.hpp"

#define TRI_PAS_FUSION_ASM TRI_X86_64

namespace detail {

// Merges of ranges up to this long choose each element without a branch:
// in the program's 50-value tables their runs interleave nearly at random,
// and a branch would be mispredicted often. Longer runs come in long one-sided
// stretches of equal values, which are found by a block scan and copied
// whole. Measured on whole sorts of 10^6 and 10^7 elements: 512 to 2048
// alike, 256 and 128 slower; with the two-element window, 512, 768 and
// 2048 1.010x, 1.005x and 1.013x the time of 1024 at 10^6 (BM_plancherFusion,
// 15 rounds of the four builds, one core).
constexpr uint64_t FUSION_SANS_BRANCHE = 1024;

// One step of a merge whose heads are tg and td: writes the smaller to
// *sortie (on equal heads, td), replaces it by the next element of its run,
// sg or sd, and returns 1 if it was tg, else 0.
inline uint64_t choisir(int64_t& tg, int64_t& td, int64_t sg, int64_t sd,
                        int64_t* sortie) {
#if TRI_PAS_FUSION_ASM
  uint64_t gauche = 0;
  int64_t plusPetit;
  __asm__(
      "mov %[td], %[m]\n\t"
      "cmp %[td], %[tg]\n\t"
      "cmovl %[tg], %[m]\n\t"
      "setl %b[c]\n\t"
      "cmovl %[sg], %[tg]\n\t"
      "cmovge %[sd], %[td]"
      : [m] "=&r"(plusPetit), [c] "+r"(gauche), [tg] "+r"(tg), [td] "+r"(td)
      : [sg] "r"(sg), [sd] "r"(sd)
      : "cc");
  *sortie = plusPetit;
  return gauche;
#else
  const bool gauche = tg < td;
  *sortie = gauche ? tg : td;
  if (gauche) {
    tg = sg;
  } else {
    td = sd;
  }
  return gauche;
#endif
}

// The same step with the two elements behind each head in registers: the
// head that is taken is replaced by the element behind it, and that one by
// the next, sg2 or sd2, read a step ahead. The element read then enters a
// choice two steps later, not the next one: the comparisons no longer wait
// on the loads that their own choices address.
inline uint64_t choisirFenetre(int64_t& tg, int64_t& td, int64_t& sg,
                               int64_t& sd, int64_t sg2, int64_t sd2,
                               int64_t* sortie) {
#if TRI_PAS_FUSION_ASM
  uint64_t gauche = 0;
  int64_t plusPetit;
  __asm__(
      "mov %[td], %[m]\n\t"
      "cmp %[td], %[tg]\n\t"
      "cmovl %[tg], %[m]\n\t"
      "setl %b[c]\n\t"
      "cmovl %[sg], %[tg]\n\t"
      "cmovl %[sg2], %[sg]\n\t"
      "cmovge %[sd], %[td]\n\t"
      "cmovge %[sd2], %[sd]"
      : [m] "=&r"(plusPetit), [c] "+r"(gauche), [tg] "+r"(tg), [td] "+r"(td),
        [sg] "+r"(sg), [sd] "+r"(sd)
      : [sg2] "r"(sg2), [sd2] "r"(sd2)
      : "cc");
  *sortie = plusPetit;
  return gauche;
#else
  const bool gauche = tg < td;
  *sortie = gauche ? tg : td;
  if (gauche) {
    tg = sg;
    sg = sg2;
  } else {
    td = sd;
    sd = sd2;
  }
  return gauche;
#endif
}

// The first step of a merge of two runs of two, g0 <= g1 and d0 <= d1:
// returns whether g0 < d0, and sets x and y to the heads left to compare,
// g1 and d0 if it holds, else g0 and d1. (GCC makes the two choices a
// branch, which the program's tables mispredict one time in two.)
inline bool premierPasDeuxDeux(int64_t g0, int64_t g1, int64_t d0, int64_t d1,
                               int64_t& x, int64_t& y) {
#if TRI_PAS_FUSION_ASM
  uint64_t gauche = 0;
  x = g0;
  y = d1;
  __asm__(
      "cmp %[d0], %[g0]\n\t"
      "setl %b[c]\n\t"
      "cmovl %[g1], %[x]\n\t"
      "cmovl %[d0], %[y]"
      : [c] "+r"(gauche), [x] "+r"(x), [y] "+r"(y)
      : [g0] "r"(g0), [g1] "r"(g1), [d0] "r"(d0)
      : "cc");
  return gauche != 0;
#else
  const bool gauche = g0 < d0;
  x = gauche ? g1 : g0;
  y = gauche ? d0 : d1;
  return gauche;
#endif
}

}  // namespace detail
