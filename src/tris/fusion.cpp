// Merge sort: top-down, each merge through two scratch tables borrowed from
// the heap and given back before it returns.
//
// Merges are of three kinds, each shaped by what its runs look like in the
// program's 50-value tables: ranges of two and three elements are merged
// directly (they are most of the merges: whole `tri f 10000000 1` runs
// 5% faster, 1.018 s -> 0.971 s, median of 15), and so are a run of two with
// one of two or three, the merges of the level above the leaves (see
// fusionnerDeuxDeux); ranges up to
// detail::FUSION_SANS_BRANCHE elements interleave nearly at random and are
// merged without a branch on the data; longer runs come in long one-sided
// stretches of equal values, found by a block scan and copied whole.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "comptes.hpp"
#include "contrat.hpp"
#include "detail/balayages.hpp"
#include "detail/compteurs.hpp"
#include "detail/pas_fusion.hpp"
#include "detail/plateforme.hpp"
#include "tris.hpp"

namespace {

// Copies src[0, n) to dst[0, n); the two do not overlap. (Copies of short
// runs made in place, without the call, measured within noise: 1-2% on
// whole sorts of 10^6 and 10^7 elements.)
TRI_EN_LIGNE void copier(const int64_t* src, int64_t* dst, uint64_t n) {
  std::memcpy(dst, src, n * sizeof(int64_t));
}

// How many elements of each run a merge has placed.
struct Avance {
  uint64_t g, d;
};

// Runs at least this long are merged with the two elements behind each
// head in registers (detail::choisirFenetre); shorter ones end too soon for
// it to pay its longer step. Against the one-element step everywhere, merge
// sort over its floor takes 0.925x, 0.943x, 0.954x and 0.933x the ratio at
// 10^4, 10^5, 10^6 and 10^7 elements (BM_plancherFusion, 8 to 15 rounds of
// builds taken in turn, one core); from runs of 16, 0.914x to 0.983x, and
// of 64, 0.981x at 10^6.
constexpr uint64_t FENETRE_MIN = 32;

// The branch-free merge's last steps, from heads g[indg] = tg and
// d[indd] = td until one run is used up: the element behind each head is
// read one step ahead, so that the next choice waits on this comparison,
// not on a load that depends on it.
template <typename C>
TRI_EN_LIGNE Avance finirSansBranche(const int64_t* g, uint64_t ng,
                                     const int64_t* d, uint64_t nd,
                                     int64_t* out, Avance a, int64_t tg,
                                     int64_t td, C& compte) {
  const uint64_t dernierG = ng - 1;
  const uint64_t dernierD = nd - 1;
  uint64_t indg = a.g;
  uint64_t indd = a.d;
  for (;;) {
    // The successor of a run's last element is taken to be that element.
    const int64_t suivantG = g[indg + (indg < dernierG)];
    const int64_t suivantD = d[indd + (indd < dernierD)];
    const uint64_t gauche = detail::choisir(tg, td, suivantG, suivantD, out++);
    compte.pris(gauche);
    indg += gauche;
    indd += gauche ^ 1;
    if (indg > dernierG || indd > dernierD) break;
  }
  return {indg, indd};
}

// Merges the sorted runs g[0, ng) and d[0, nd), both non-empty, into out by
// the merge's rules until one of them is used up, without a branch on the
// data; each element placed is reported to `compte`. Runs of FENETRE_MIN
// elements or more first go by steps of the two-element window, in batches
// short enough that no read passes a run's end, so that those steps test
// nothing but their count.
template <typename C>
TRI_EN_LIGNE Avance fusionnerSansBranche(const int64_t* g, uint64_t ng,
                                         const int64_t* d, uint64_t nd,
                                         int64_t* out, C& compte) {
  TRI_PRECONDITION(ng > 0 && nd > 0);
  Avance a{0, 0};
  int64_t tg = g[0];
  int64_t td = d[0];
  if (ng >= FENETRE_MIN && nd >= FENETRE_MIN) {
    int64_t sg = g[1];
    int64_t sd = d[1];
    // tg, sg are g[a.g], g[a.g + 1] and td, sd are d[a.d], d[a.d + 1]. Each
    // step reads the element two behind each head: a batch of as many steps
    // as the shorter run's rest, less two, keeps those reads in the runs.
    // (Four steps to a count test, and the rest of a batch one at a time,
    // measured slower: 1.054x and 1.024x the ratio at 10^6 and 10^7.)
    for (;;) {
      const uint64_t reste = std::min(ng - a.g, nd - a.d);
      if (reste < 3) break;
      for (uint64_t k = reste - 2; k > 0; --k) {
        const uint64_t gauche = detail::choisirFenetre(
            tg, td, sg, sd, g[a.g + 2], d[a.d + 2], out++);
        compte.pris(gauche);
        a.g += gauche;
        a.d += gauche ^ 1;
      }
    }
  }
  return finirSansBranche(g, ng, d, nd, out, a, tg, td, compte);
}

// The first position in [j, fin) whose element is >= v, or fin.
TRI_EN_LIGNE uint64_t premierAuMoins(const int64_t* A, uint64_t j, uint64_t fin,
                                     int64_t v) {
  // x >= v is x > v - 1, and every element is >= INT64_MIN.
  return v == INT64_MIN ? j : detail::premierPlusGrand(A, j, fin, v - 1);
}

// The same merge for long runs, a stretch at a time: while one run's head is
// chosen, the other's stays put, so the elements that run gives in a row are
// those it holds before the first that would lose against the other head,
// found by the block scan and copied at once, and reported to `compte`.
template <typename C>
TRI_EN_LIGNE Avance fusionnerParPlages(const int64_t* g, uint64_t ng,
                                       const int64_t* d, uint64_t nd,
                                       int64_t* out, C& compte) {
  TRI_PRECONDITION(ng > 0 && nd > 0);
  uint64_t indg = 0;
  uint64_t indd = 0;
  // g[indg, ..) and d[indd, ..) are still to place; each stretch after the
  // first is known to hold its first element, which the last scan stopped on.
  uint64_t debutG = 0;
  for (;;) {
    // The left head goes first while it is less than the right one.
    const uint64_t finG = premierAuMoins(g, debutG, ng, d[indd]);
    copier(g + indg, out, finG - indg);
    compte.prisGauche(finG - indg);
    out += finG - indg;
    indg = finG;
    if (indg == ng) break;
    // The right head goes first while it is not greater than the left one.
    const uint64_t finD = detail::premierPlusGrand(d, indd + 1, nd, g[indg]);
    copier(d + indd, out, finD - indd);
    compte.prisDroite(finD - indd);
    out += finD - indd;
    indd = finD;
    if (indd == nd) break;
    debutG = indg + 1;
  }
  return {indg, indd};
}

// The scratch tables of one merge, ag and then ad, borrowed from the heap
// for runs of n1 and n2 elements and given back in the same order.
class Brouillon {
 public:
  TRI_EN_LIGNE Brouillon(uint64_t n1, uint64_t n2)
      : ag_(static_cast<int64_t*>(std::malloc(n1 * sizeof(int64_t)))) {
    if (ag_ == nullptr) throw std::bad_alloc();
    ad_ = static_cast<int64_t*>(std::malloc(n2 * sizeof(int64_t)));
    if (ad_ == nullptr) {
      std::free(ag_);
      throw std::bad_alloc();
    }
  }
  TRI_EN_LIGNE ~Brouillon() {
    std::free(ag_);
    std::free(ad_);
  }
  Brouillon(const Brouillon&) = delete;
  Brouillon& operator=(const Brouillon&) = delete;

  int64_t* ag() const { return ag_; }
  int64_t* ad() const { return ad_; }

 private:
  int64_t* ag_;
  int64_t* ad_ = nullptr;
};

// The whole merge of A[first] with A[first + 1], about half of all merges,
// into the scratch tables g and d of one element each: one comparison orders
// them.
template <typename C>
TRI_EN_LIGNE void fusionnerDeux(int64_t* A, uint64_t first, int64_t* g,
                                int64_t* d, C& compte) {
  g[0] = A[first];
  d[0] = A[first + 1];
  const bool gauche = g[0] < d[0];  // on equal elements, the right one first
  A[first] = gauche ? g[0] : d[0];
  A[first + 1] = gauche ? d[0] : g[0];
  compte.ouvrirFusion(first, first + 1, first + 2);
  compte.pris(gauche);
  compte.pris(!gauche);
}

// The whole merge of A[first] with the run A[first + 1, first + 3), into
// scratch tables of one and two elements. The left element goes after the
// right elements that are not greater than it; both comparisons are made,
// without a branch, though the second only counts when the first holds.
// Returns the comparisons the merge makes as written: 1, or 2 when the right
// run's first element goes first.
template <typename C>
TRI_EN_LIGNE uint64_t fusionnerUnDeux(int64_t* A, uint64_t first, int64_t* g,
                                      int64_t* d, C& compte) {
  g[0] = A[first];
  d[0] = A[first + 1];
  d[1] = A[first + 2];
  const int64_t x = g[0];
  const bool apresD0 = !(x < d[0]);
  const bool apresD1 = !(x < d[1]);  // implies apresD0: d[0] <= d[1]
  A[first] = apresD0 ? d[0] : x;
  A[first + 1] = apresD1 ? d[1] : apresD0 ? x : d[0];
  A[first + 2] = apresD1 ? x : d[1];
  compte.ouvrirFusion(first, first + 1, first + 3);
  compte.pris(!apresD0);
  compte.pris(apresD0 && !apresD1);
  compte.pris(apresD1);
  return 1 + apresD0;
}

// The whole merge of the runs A[first, first + 2) and A[first + 2, first + 4),
// into scratch tables of two elements each, without a branch and without the
// general path's three copy calls and mispredicted exit. With the merge of
// two and three below, these are the merges of the level above the leaves
// where n / 2^k falls between 3 and 5 (3.8 at 10^6, 4.8 at 10^7): against
// the general path, merge sort over its floor (`ratio`) 0.898x, 0.875x,
// 0.845x and 0.898x at 10^4, 10^5, 10^6 and 10^7 elements, and in a second
// run 0.907x, 0.998x, 0.939x and 0.960x (BM_plancherFusion, 7 rounds of the
// builds in turn, one core); whole `tri f 10000000 1` runs 0.651 s ->
// 0.606 s (median of 21 alternated runs, 0.942x run by run). The merge's first
// comparison orders the heads; its second compares the heads that are left,
// the left run's second element with the right's first or the reverse; the
// third, made only when those two comparisons went different ways, orders
// the runs' last elements, and also gives the greater element, which goes
// last (both runs' rests are then known). It is made in every case, though
// it only counts when the merge as written makes it. Returns the comparisons
// the merge makes as written: 2, or 3.
template <typename C>
TRI_EN_LIGNE uint64_t fusionnerDeuxDeux(int64_t* A, uint64_t first, int64_t* g,
                                        int64_t* d, C& compte) {
  copier(A + first, g, 2);
  copier(A + first + 2, d, 2);
  const int64_t g0 = g[0], g1 = g[1], d0 = d[0], d1 = d[1];
  int64_t x, y;  // on equal heads, the right one first
  const bool c1 = detail::premierPasDeuxDeux(g0, g1, d0, d1, x, y);
  const bool c2 = x < y;
  const bool c3 = g1 < d1;
  A[first] = c1 ? g0 : d0;
  A[first + 1] = c2 ? x : y;
  // When both choices took the same run, it is used up and the other's
  // first element that is left comes next; else the third comparison
  // decides between the two last elements.
  A[first + 2] = c1 == c2 ? (c2 ? y : x) : (c3 ? g1 : d1);
  A[first + 3] = c3 ? d1 : g1;
  compte.ouvrirFusion(first, first + 2, first + 4);
  compte.pris(c1);
  compte.pris(c2);
  if (c1 != c2) compte.pris(c3);
  // The left run's rest, after the right run is used up.
  compte.prisGauche(c1 == c2 ? 2 * !c1 : !c3);
  return 2 + (c1 != c2);
}

// The whole merge of the runs A[first, first + 2) and A[first + 2, first + 5),
// the most common merge above the leaves where n / 2^k is between 4 and 5
// (three in four at 10^7), into scratch tables of two and three elements,
// without a branch and without the calls of the general path. Each left
// element goes after the right ones that are not greater than it, each right
// one after the left ones that are less than it: each left element is
// compared with every right one, where the merge as written stops at the
// first right element greater than it and starts the second left element's
// comparisons where the first's stopped. The results it never reads follow
// from the runs' order; only the comparisons the merge makes count. Returns
// those: one for each element placed while both runs held elements.
template <typename C>
TRI_EN_LIGNE uint64_t fusionnerDeuxTrois(int64_t* A, uint64_t first, int64_t* g,
                                         int64_t* d, C& compte) {
  copier(A + first, g, 2);
  copier(A + first + 2, d, 3);
  const int64_t g0 = g[0], g1 = g[1], d0 = d[0], d1 = d[1], d2 = d[2];
  // avantK[i]: d[i] goes before g[K], not being greater than it.
  const uint64_t avant0[3] = {!(g0 < d0), !(g0 < d1), !(g0 < d2)};
  const uint64_t avant1[3] = {!(g1 < d0), !(g1 < d1), !(g1 < d2)};
  const uint64_t j0 = avant0[0] + avant0[1] + avant0[2];
  const uint64_t j1 = avant1[0] + avant1[1] + avant1[2];
  int64_t* sortie = A + first;
  sortie[j0] = g0;
  sortie[1 + j1] = g1;
  sortie[2 - avant0[0] - avant1[0]] = d0;
  sortie[3 - avant0[1] - avant1[1]] = d1;
  sortie[4 - avant0[2] - avant1[2]] = d2;
  // As the merge places them while both runs hold elements: the right
  // elements before g0, g0, those before g1, g1.
  compte.ouvrirFusion(first, first + 2, first + 5);
  for (uint64_t k = 0; k < j0; ++k) compte.pris(0);
  if (j0 < 3) {
    compte.pris(1);
    for (uint64_t k = j0; k < j1; ++k) compte.pris(0);
    if (j1 < 3) compte.pris(1);
  }
  compte.prisGauche(j0 == 3 ? 2 : j1 == 3 ? 1 : 0);
  return j0 == 3 ? 3 : j1 == 3 ? 4 : j1 + 2;
}

// The whole merge of [first, middle) with [middle, size), both non-empty,
// through the scratch tables g and d that fit them. Returns the comparisons
// the merge makes as written: one for each element placed while both runs
// held elements.
template <typename C>
TRI_EN_LIGNE uint64_t fusionnerPlusieurs(int64_t* A, uint64_t first,
                                         uint64_t middle, uint64_t size,
                                         int64_t* g, int64_t* d, C& compte) {
  const uint64_t ng = middle - first;
  const uint64_t nd = size - middle;
  TRI_PRECONDITION(ng > 0 && nd > 0);
  copySousTable(A, g, first, ng);
  copySousTable(A, d, middle, nd);
  compte.ouvrirFusion(first, middle, size);

  // A[first, first + avance) holds the smallest elements of both runs, in
  // order, when one run is used up; on equal heads the right one went first.
  const Avance avance =
      size - first <= detail::FUSION_SANS_BRANCHE
          ? fusionnerSansBranche(g, ng, d, nd, A + first, compte)
          : fusionnerParPlages(g, ng, d, nd, A + first, compte);
  // What is left of the left run goes at the end; what is left of the right
  // run already sits there, where it was copied from.
  copier(g + avance.g, A + first + avance.g + avance.d, ng - avance.g);
  compte.prisGauche(ng - avance.g);
  return avance.g + avance.d;
}

template <typename C>
TRI_EN_LIGNE void fusionner(int64_t* A, uint64_t first, uint64_t middle,
                            uint64_t size, C& compte) {
  TRI_PRECONDITION(first < middle && middle < size);
  // The recursion merges ranges of two or three elements itself; a run of
  // two with one of two or three is merged directly, the rest by the
  // general path.
  const Brouillon b(middle - first, size - middle);
  uint64_t comparaisons;
  if (middle - first == 2 && size - middle == 2) {
    comparaisons = fusionnerDeuxDeux(A, first, b.ag(), b.ad(), compte);
  } else if (middle - first == 2 && size - middle == 3) {
    comparaisons = fusionnerDeuxTrois(A, first, b.ag(), b.ad(), compte);
  } else {
    comparaisons =
        fusionnerPlusieurs(A, first, middle, size, b.ag(), b.ad(), compte);
  }
  compte.fusion(size - first, comparaisons);
  compte.etape(A, {Operation::fusion, first, middle, size, 0});
}

template <typename C>
TRI_ALIGNE void trierParFusion(int64_t* A, uint64_t first, uint64_t size,
                               C& compte) {
  compte.appel();
  if (!(first + 1 < size)) return;  // fewer than two elements
  // Two or three elements: runs of one are already sorted, so the merges
  // are made without the calls for them, by the paths for their lengths.
  // (As taught, those calls are made, one and two levels down.)
  if (size - first <= 3) {
    if (size - first == 2) {
      const Brouillon b(1, 1);
      fusionnerDeux(A, first, b.ag(), b.ad(), compte);
      compte.fusion(2, 1);
      compte.etape(A, {Operation::fusion, first, first + 1, size, 0});
      compte.atteint(1);
    } else {
      {
        const Brouillon b(1, 1);
        fusionnerDeux(A, first + 1, b.ag(), b.ad(), compte);
        compte.fusion(2, 1);
        // As taught, the merge of the right half's call, one level down.
        compte.etape(A, {Operation::fusion, first + 1, first + 2, size, 0}, 1);
      }
      const Brouillon b(1, 2);
      compte.fusion(3, fusionnerUnDeux(A, first, b.ag(), b.ad(), compte));
      compte.etape(A, {Operation::fusion, first, first + 1, size, 0});
      compte.atteint(2);
    }
    return;
  }
  // The floor of (first + size) / 2, without the sum's overflow.
  const uint64_t middle = first + (size - first) / 2;
  compte.descendre();
  trierParFusion(A, first, middle, compte);
  trierParFusion(A, middle, size, compte);
  compte.remonter(1);
  fusionner(A, first, middle, size, compte);
}

}  // namespace

void triFusion(int64_t* A, uint64_t size) { sousTriFusion(A, 0, size); }

void sousTriFusion(int64_t* A, uint64_t first, uint64_t size) {
  detail::SansCompte rien;
  trierParFusion(A, first, size, rien);
}

void fusion(int64_t* A, uint64_t first, uint64_t middle, uint64_t size) {
  detail::SansCompte rien;
  fusionner(A, first, middle, size, rien);
}

Comptes compterFusion(int64_t* A, uint64_t n) {
  return detail::compter([=](auto& c) { trierParFusion(A, 0, n, c); });
}

void copySousTable(const int64_t* mainT, int64_t* underT, uint64_t id,
                   uint64_t size) {
  copier(mainT + id, underT, size);
}

Suivi suivreFusion(int64_t* A, uint64_t n) {
  return detail::suivre(n, [=](auto& c) { trierParFusion(A, 0, n, c); });
}

Comptes observerFusion(int64_t* A, uint64_t n, Acces& acces) {
  return detail::observer(acces, [=](auto& c) { trierParFusion(A, 0, n, c); });
}

std::vector<EtapeTracee> tracerFusion(int64_t* A, uint64_t n) {
  return detail::tracer(n, [=](auto& c) { trierParFusion(A, 0, n, c); });
}
