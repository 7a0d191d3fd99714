#include "tris.hpp"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The scans below come in two versions, picked at load time by the CPU:
// AVX2, and the default one for any x86-64; the merge's step is written in
// x86-64 assembly. TRI_PORTABLE keeps only the plain C++ that any compiler
// and processor get, so that tests can reach it here too.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__has_attribute) && \
    !defined(TRI_PORTABLE)
#if __has_attribute(target)
#define TRI_SCANS_AVX2 1
#include <immintrin.h>
#endif
#endif

namespace {

// Scans of a sorted-or-not run against one value, the inner loops of the
// insertion sort, of the partition and of the long merges. They test a few
// elements at a time; the default versions then settle the block where they
// stop one element at a time, the AVX2 ones from its comparison mask.

// Elements compared in one step of the default scans.
constexpr uint64_t BLOC_SCALAIRE = 4;

// The first position in [j, fin) whose element is greater than v, or fin.
#if TRI_SCANS_AVX2
__attribute__((target("default")))
#endif
uint64_t
premierPlusGrand(const int64_t* A, uint64_t j, uint64_t fin, int64_t v) {
  // Every element of [.., j) checked so far is <= v.
  for (; j + BLOC_SCALAIRE <= fin; j += BLOC_SCALAIRE) {
    const bool plusGrand =
        (A[j] > v) | (A[j + 1] > v) | (A[j + 2] > v) | (A[j + 3] > v);
    if (plusGrand) break;
  }
  while (j < fin && A[j] <= v) ++j;
  return j;
}

// The start of the run of elements greater than v that ends A[0, fin):
// scanning down from fin - 1, the position after the first element <= v.
#if TRI_SCANS_AVX2
__attribute__((target("default")))
#endif
uint64_t
debutDesPlusGrands(const int64_t* A, uint64_t fin, int64_t v) {
  // Every element of [fin, ..) checked so far is > v.
  for (; fin >= BLOC_SCALAIRE; fin -= BLOC_SCALAIRE) {
    const bool tousPlusGrands = (A[fin - 1] > v) & (A[fin - 2] > v) &
                                (A[fin - 3] > v) & (A[fin - 4] > v);
    if (!tousPlusGrands) break;
  }
  while (fin > 0 && A[fin - 1] > v) --fin;
  return fin;
}

#if TRI_SCANS_AVX2

// Eight elements a step: two 4-lane comparisons.
constexpr uint64_t BLOC_AVX2 = 8;

// Whether each element of A[j, j + 4) is greater than v, lane by lane.
__attribute__((target("avx2"))) inline __m256i plusGrands(const int64_t* A,
                                                          uint64_t j,
                                                          __m256i vv) {
  return _mm256_cmpgt_epi64(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + j)), vv);
}

// The comparisons of a block of eight as one bit per element, the first
// element at bit 0. Only made for the block where a scan stops: the loops
// test their blocks more cheaply.
__attribute__((target("avx2"))) inline unsigned masque(__m256i bas,
                                                       __m256i haut) {
  return static_cast<unsigned>(
      _mm256_movemask_pd(_mm256_castsi256_pd(bas)) |
      (_mm256_movemask_pd(_mm256_castsi256_pd(haut)) << 4));
}

__attribute__((target("avx2"))) uint64_t premierPlusGrand(const int64_t* A,
                                                          uint64_t j,
                                                          uint64_t fin,
                                                          int64_t v) {
  const __m256i vv = _mm256_set1_epi64x(v);
  for (; j + BLOC_AVX2 <= fin; j += BLOC_AVX2) {
    const __m256i bas = plusGrands(A, j, vv);
    const __m256i haut = plusGrands(A, j + 4, vv);
    const __m256i unPlusGrand = _mm256_or_si256(bas, haut);
    if (!_mm256_testz_si256(unPlusGrand, unPlusGrand)) {
      return j + static_cast<unsigned>(__builtin_ctz(masque(bas, haut)));
    }
  }
  while (j < fin && A[j] <= v) ++j;
  return j;
}

__attribute__((target("avx2"))) uint64_t debutDesPlusGrands(const int64_t* A,
                                                            uint64_t fin,
                                                            int64_t v) {
  constexpr unsigned BLOC_ENTIER = (1u << BLOC_AVX2) - 1;
  const __m256i vv = _mm256_set1_epi64x(v);
  for (; fin >= BLOC_AVX2; fin -= BLOC_AVX2) {
    const __m256i bas = plusGrands(A, fin - BLOC_AVX2, vv);
    const __m256i haut = plusGrands(A, fin - 4, vv);
    if (_mm256_movemask_epi8(_mm256_and_si256(bas, haut)) != -1) {
      // The last element <= v is the block's highest clear bit: the one
      // at 31 - clz of the inverted mask.
      const unsigned pasPlusGrands = ~masque(bas, haut) & BLOC_ENTIER;
      return fin - BLOC_AVX2 + 32 -
             static_cast<unsigned>(__builtin_clz(pasPlusGrands));
    }
  }
  while (fin > 0 && A[fin - 1] > v) --fin;
  return fin;
}

#endif  // TRI_SCANS_AVX2

}  // namespace

void triInsertion(int64_t* A, uint64_t n) {
  // A[0, i) is sorted: insert A[i] into it.
  for (uint64_t i = 1; i < n; ++i) {
    const int64_t cle = A[i];
    // The elements greater than cle end the sorted prefix; each moves up one
    // position, by copying, and cle goes before them. Equal elements are not
    // greater, so they keep their order.
    const uint64_t j = debutDesPlusGrands(A, i, cle);
    std::memmove(A + j + 1, A + j, (i - j) * sizeof(int64_t));
    A[j] = cle;
  }
}

// ---------------------------------------------------------------------------
// Merge sort.

namespace {

// Merges up to this long choose each element without a branch: in the
// program's 50-value tables their runs interleave nearly at random, and a
// branch would be mispredicted often. Longer runs come in long one-sided
// stretches of equal values, which are found by a block scan and copied
// whole. Measured on whole sorts of 10^6 and 10^7 elements: 512 to 2048
// alike, 256 and 128 slower.
constexpr uint64_t FUSION_SANS_BRANCHE = 1024;

// Runs at least this long are merged first with two elements read ahead,
// then with one: the faster loop pays for a second loop exit, which is
// mispredicted, from about this length on (measured: 4 to 32 alike).
constexpr uint64_t DEUX_EN_AVANCE = 16;

// Copies up to this long are made in place, as two fixed-size moves that
// overlap: most merges are of a few elements, where calling memcpy would
// cost more than the copy. (A plain loop would be made a memcpy call again.)
constexpr uint64_t COPIE_EN_LIGNE = 16;

// Copies src[0, n) to dst[0, n), for K <= n <= 2K, as the K elements at
// each end; in between they overlap, and write the same values twice.
template <uint64_t K>
inline void copierAuxDeuxBouts(const int64_t* src, int64_t* dst, uint64_t n) {
  std::memcpy(dst, src, K * sizeof(int64_t));
  std::memcpy(dst + n - K, src + n - K, K * sizeof(int64_t));
}

// Copies src[0, n) to dst[0, n); the two do not overlap.
inline void copier(const int64_t* src, int64_t* dst, uint64_t n) {
  if (n > COPIE_EN_LIGNE) {
    std::memcpy(dst, src, n * sizeof(int64_t));
  } else if (n > 4) {
    if (n > 8) {
      copierAuxDeuxBouts<8>(src, dst, n);
    } else {
      copierAuxDeuxBouts<4>(src, dst, n);
    }
  } else if (n > 1) {
    copierAuxDeuxBouts<2>(src, dst, n);
  } else if (n == 1) {
    dst[0] = src[0];
  }
}

// One step of a merge whose heads are tg and td: writes the smaller to
// sortie (on equal heads, td), replaces it by the next element of its run,
// sg or sd, and returns 1 if it was tg, else 0. Without a branch: random
// data would mispredict one half the time, and compilers make a branch of
// the plain form.
inline uint64_t choisir(int64_t& tg, int64_t& td, int64_t sg, int64_t sd,
                        int64_t* sortie) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(TRI_PORTABLE)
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

// The same step with two elements held behind each head: tg1 follows tg
// and sg follows tg1, and likewise on the right; the chosen run's three
// move up by one.
inline uint64_t choisirDeux(int64_t& tg, int64_t& tg1, int64_t& td,
                            int64_t& td1, int64_t sg, int64_t sd,
                            int64_t* sortie) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(TRI_PORTABLE)
  uint64_t gauche = 0;
  int64_t plusPetit;
  __asm__(
      "mov %[td], %[m]\n\t"
      "cmp %[td], %[tg]\n\t"
      "cmovl %[tg], %[m]\n\t"
      "setl %b[c]\n\t"
      "cmovl %[tg1], %[tg]\n\t"
      "cmovl %[sg], %[tg1]\n\t"
      "cmovge %[td1], %[td]\n\t"
      "cmovge %[sd], %[td1]"
      : [m] "=&r"(plusPetit), [c] "+r"(gauche), [tg] "+r"(tg), [td] "+r"(td),
        [tg1] "+r"(tg1), [td1] "+r"(td1)
      : [sg] "r"(sg), [sd] "r"(sd)
      : "cc");
  *sortie = plusPetit;
  return gauche;
#else
  const bool gauche = tg < td;
  *sortie = gauche ? tg : td;
  if (gauche) {
    tg = tg1;
    tg1 = sg;
  } else {
    td = td1;
    td1 = sd;
  }
  return gauche;
#endif
}

// How many elements of each run a merge has placed.
struct Avance {
  uint64_t g, d;
};

// Merges the sorted runs g[0, ng) and d[0, nd), both non-empty, into out by
// the merge's rules until one of them is used up, without a branch on the
// data.
inline Avance fusionnerSansBranche(const int64_t* g, uint64_t ng,
                                   const int64_t* d, uint64_t nd,
                                   int64_t* out) {
  const uint64_t dernierG = ng - 1;
  const uint64_t dernierD = nd - 1;
  uint64_t indg = 0;
  uint64_t indd = 0;
  // The heads stay in registers, and the element behind each is read one
  // step ahead: the next choice then waits on this comparison, not on a load
  // that depends on it.
  int64_t tg = g[0];
  int64_t td = d[0];
  if (ng >= DEUX_EN_AVANCE && nd >= DEUX_EN_AVANCE) {
    // While each head has two elements behind it, both are held and the
    // third is read without a bound check: a choice then waits on a load
    // made two steps before.
    int64_t tg1 = g[1];
    int64_t td1 = d[1];
    while (indg + 2 <= dernierG && indd + 2 <= dernierD) {
      const uint64_t gauche =
          choisirDeux(tg, tg1, td, td1, g[indg + 2], d[indd + 2], out++);
      indg += gauche;
      indd += gauche ^ 1;
    }
  }
  for (;;) {
    // The successor of a run's last element is taken to be that element.
    const int64_t suivantG = g[indg + (indg < dernierG)];
    const int64_t suivantD = d[indd + (indd < dernierD)];
    const uint64_t gauche = choisir(tg, td, suivantG, suivantD, out++);
    indg += gauche;
    indd += gauche ^ 1;
    if (indg > dernierG || indd > dernierD) break;
  }
  return {indg, indd};
}

// The first position in [j, fin) whose element is >= v, or fin.
inline uint64_t premierAuMoins(const int64_t* A, uint64_t j, uint64_t fin,
                               int64_t v) {
  // x >= v is x > v - 1, and every element is >= INT64_MIN.
  return v == INT64_MIN ? j : premierPlusGrand(A, j, fin, v - 1);
}

// The same merge for long runs, a stretch at a time: while one run's head is
// chosen, the other's stays put, so the elements that run gives in a row are
// those it holds before the first that would lose against the other head,
// found by the block scan and copied at once.
inline Avance fusionnerParPlages(const int64_t* g, uint64_t ng,
                                 const int64_t* d, uint64_t nd, int64_t* out) {
  uint64_t indg = 0;
  uint64_t indd = 0;
  // g[indg, ..) and d[indd, ..) are still to place; each stretch after the
  // first is known to hold its first element, which the last scan stopped on.
  uint64_t debutG = 0;
  for (;;) {
    // The left head goes first while it is less than the right one.
    const uint64_t finG = premierAuMoins(g, debutG, ng, d[indd]);
    copier(g + indg, out, finG - indg);
    out += finG - indg;
    indg = finG;
    if (indg == ng) break;
    // The right head goes first while it is not greater than the left one.
    const uint64_t finD = premierPlusGrand(d, indd + 1, nd, g[indg]);
    copier(d + indd, out, finD - indd);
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
  Brouillon(uint64_t n1, uint64_t n2)
      : ag_(static_cast<int64_t*>(std::malloc(n1 * sizeof(int64_t)))) {
    if (ag_ == nullptr) throw std::bad_alloc();
    ad_ = static_cast<int64_t*>(std::malloc(n2 * sizeof(int64_t)));
    if (ad_ == nullptr) {
      std::free(ag_);
      throw std::bad_alloc();
    }
  }
  ~Brouillon() {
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
inline void fusionnerDeux(int64_t* A, uint64_t first, int64_t* g, int64_t* d) {
  g[0] = A[first];
  d[0] = A[first + 1];
  const bool gauche = g[0] < d[0];  // on equal elements, the right one first
  A[first] = gauche ? g[0] : d[0];
  A[first + 1] = gauche ? d[0] : g[0];
}

// The whole merge of A[first] with the run A[first + 1, first + 3), into
// scratch tables of one and two elements. The left element goes after the
// right elements that are not greater than it; both comparisons are made,
// without a branch, though the second only counts when the first holds.
inline void fusionnerUnDeux(int64_t* A, uint64_t first, int64_t* g,
                            int64_t* d) {
  g[0] = A[first];
  d[0] = A[first + 1];
  d[1] = A[first + 2];
  const int64_t x = g[0];
  const bool apresD0 = !(x < d[0]);
  const bool apresD1 = !(x < d[1]);  // implies apresD0: d[0] <= d[1]
  A[first] = apresD0 ? d[0] : x;
  A[first + 1] = apresD1 ? d[1] : apresD0 ? x : d[0];
  A[first + 2] = apresD1 ? x : d[1];
}

// The whole merge of [first, middle) with [middle, size), both non-empty,
// through the scratch tables g and d that fit them.
inline void fusionnerPlusieurs(int64_t* A, uint64_t first, uint64_t middle,
                               uint64_t size, int64_t* g, int64_t* d) {
  const uint64_t ng = middle - first;
  const uint64_t nd = size - middle;
  // Both runs hold an element: told so, the compiler sees both heads copied.
  if (ng == 0 || nd == 0) __builtin_unreachable();
  copySousTable(A, g, first, ng);
  copySousTable(A, d, middle, nd);

  // A[first, first + avance) holds the smallest elements of both runs, in
  // order, when one run is used up; on equal heads the right one went first.
  const Avance avance = size - first <= FUSION_SANS_BRANCHE
                            ? fusionnerSansBranche(g, ng, d, nd, A + first)
                            : fusionnerParPlages(g, ng, d, nd, A + first);
  // What is left of the left run goes at the end; what is left of the right
  // run already sits there, where it was copied from.
  copier(g + avance.g, A + first + avance.g + avance.d, ng - avance.g);
}

}  // namespace

void reglerAllocateur() {
#if defined(__GLIBC__)
  // Scratch below 32 MiB, the largest threshold glibc accepts, comes from
  // the heap, and the heap is never trimmed: each merge then reuses pages
  // an earlier one faulted in. The peak stays that of the largest merge.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

void triFusion(int64_t* A, uint64_t size) { sousTriFusion(A, 0, size); }

void sousTriFusion(int64_t* A, uint64_t first, uint64_t size) {
  if (!(first + 1 < size)) return;  // fewer than two elements
  // Two or three elements: runs of one are already sorted, so the merges
  // are made without the calls for them, by the paths for their lengths.
  if (size - first <= 3) {
    if (size - first == 2) {
      const Brouillon b(1, 1);
      fusionnerDeux(A, first, b.ag(), b.ad());
    } else {
      {
        const Brouillon b(1, 1);
        fusionnerDeux(A, first + 1, b.ag(), b.ad());
      }
      const Brouillon b(1, 2);
      fusionnerUnDeux(A, first, b.ag(), b.ad());
    }
    return;
  }
  // The floor of (first + size) / 2, without the sum's overflow.
  const uint64_t middle = first + (size - first) / 2;
  sousTriFusion(A, first, middle);
  sousTriFusion(A, middle, size);
  fusion(A, first, middle, size);
}

void fusion(int64_t* A, uint64_t first, uint64_t middle, uint64_t size) {
  const uint64_t n1 = middle - first;
  const uint64_t n2 = size - middle;

  // The recursion merges ranges of two or three elements itself: what comes
  // here takes the general path, whatever its length.
  const Brouillon b(n1, n2);
  fusionnerPlusieurs(A, first, middle, size, b.ag(), b.ad());
}

void copySousTable(const int64_t* mainT, int64_t* underT, uint64_t id,
                   uint64_t size) {
  copier(mainT + id, underT, size);
}

// ---------------------------------------------------------------------------
// Quick sort.

void triRapide(int64_t* A, uint64_t n) { sousTriRapide(A, 0, n); }

void sousTriRapide(int64_t* A, uint64_t first, uint64_t size) {
  // [first, size) is what remains to sort of this call's range.
  while (first + 1 < size) {
    const uint64_t middle = partition(A, first, size);
    if (middle - first < size - middle) {
      sousTriRapide(A, first, middle);
      first = middle + 1;
    } else {
      sousTriRapide(A, middle + 1, size);
      size = middle;
    }
  }
}

uint64_t partition(int64_t* A, uint64_t first, uint64_t size) {
  const uint64_t dernier = size - 1;
  const int64_t pivot = A[dernier];
  // Until the scan meets an element greater than the pivot, each exchange is
  // of an element with itself: find where that stops without making them.
  // On a range of equal values this is the whole partition.
  uint64_t i = premierPlusGrand(A, first, dernier, pivot);
  // [first, i) is <= pivot and [i, j) is > pivot.
  for (uint64_t j = i + 1; j < dernier; ++j) {
    if (A[j] <= pivot) {
      permuter(A, i, j);
      ++i;
    }
  }
  permuter(A, i, dernier);
  return i;
}

void permuter(int64_t* A, uint64_t i, uint64_t j) {
  const int64_t inter = A[i];
  A[i] = A[j];
  A[j] = inter;
}
