// The block scans in their three versions, and the choice between them. The
// only file of the program with processor intrinsics and target attributes
// (the merge step's few instructions of assembly are in pas_fusion.hpp).
//
// Each version's entry points start on a 64-byte boundary (TRI_ALIGNE), and
// are written without loops over arrays of vectors, so that GCC's -O2 and
// -O3 make the same code of them: their loops then sit at the same place in
// every build, whatever the link puts before them.

#include "detail/balayages.hpp"

#include <atomic>
#include <cstdint>

#include "contrat.hpp"
#include "detail/plateforme.hpp"

#define TRI_AVX2 TRI_X86_64
#if TRI_AVX2
// GCC 12's AVX-512 header starts some intrinsics from an undefined vector
// that its own warning then reports as uninitialised (fixed in GCC 13).
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace detail {
namespace {

// ---------------------------------------------------------------------------
// Plain versions: a few elements tested a step, then the block where the scan
// stops settled one element at a time.

// Elements compared in one step of the plain scans: the four comparisons are
// combined without a branch, and one branch settles the block. Measured
// against the textbook element-by-element loops (plain scans forced):
// those are 1.26x slower for insertion sort at 10^4 elements and 1.33x for
// quick sort at 10^5.
constexpr uint64_t BLOC_SIMPLE = 4;

TRI_ALIGNE uint64_t premierPlusGrandSimple(const int64_t* A, uint64_t j,
                                           uint64_t fin, int64_t v) {
  // Every element of [.., j) checked so far is <= v.
  for (; j + BLOC_SIMPLE <= fin; j += BLOC_SIMPLE) {
    const bool plusGrand =
        (A[j] > v) | (A[j + 1] > v) | (A[j + 2] > v) | (A[j + 3] > v);
    if (plusGrand) break;
  }
  while (j < fin && A[j] <= v) ++j;
  return j;
}

TRI_ALIGNE uint64_t decalerPlusGrandsSimple(int64_t* A, uint64_t fin,
                                            int64_t v) {
  uint64_t j = fin;
  // A[j] is free: the greater elements met so far sit in A[j + 1, fin + 1).
  for (; j >= BLOC_SIMPLE; j -= BLOC_SIMPLE) {
    const int64_t a = A[j - 1], b = A[j - 2], c = A[j - 3], d = A[j - 4];
    if (!((a > v) & (b > v) & (c > v) & (d > v))) break;
    A[j] = a;
    A[j - 1] = b;
    A[j - 2] = c;
    A[j - 3] = d;
  }
  while (j > 0 && A[j - 1] > v) {
    A[j] = A[j - 1];
    --j;
  }
  return j;
}

#if TRI_AVX2

// ---------------------------------------------------------------------------
// AVX2 versions: blocks of eight elements, two 4-lane comparisons, and
// steps of one or two blocks tested with one instruction; the block where a
// scan stops is settled from its comparison mask.

constexpr uint64_t BLOC_AVX2 = 8;

// Whether each element of A[j, j + 4) is greater than v, lane by lane.
__attribute__((target("avx2"))) inline __m256i plusGrands(const int64_t* A,
                                                          uint64_t j,
                                                          __m256i vv) {
  return _mm256_cmpgt_epi64(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + j)), vv);
}

// The comparisons of a block of eight as one bit per element, the first
// element at bit 0. Only made for the block where a scan stops.
__attribute__((target("avx2"))) inline unsigned masque(__m256i bas,
                                                       __m256i haut) {
  return static_cast<unsigned>(
      _mm256_movemask_pd(_mm256_castsi256_pd(bas)) |
      (_mm256_movemask_pd(_mm256_castsi256_pd(haut)) << 4));
}

// The first element greater than v in a block of eight where one is.
__attribute__((target("avx2"))) inline uint64_t premierDuBloc(__m256i bas,
                                                              __m256i haut) {
  return static_cast<unsigned>(__builtin_ctz(masque(bas, haut)));
}

// Sixteen elements a step, four comparisons tested with one branch: quick
// sort's partitions of equal elements are nearly all of its time, and this
// loop is theirs. The elements after the last whole step are compared as
// one block of eight that ends the range, overlapping elements already
// found not greater: no loop whose length changes with each range.
// (Before the last block, one block of eight when that many remain.)
// Against eight elements a step and an element-by-element end, quick sort
// over its floor went from 1.15 to 1.11 at 3*10^5 elements
// (BM_plancherRapide, medians of paired runs, one core); merge sort, which
// scans its long runs with it, did not move.
TRI_ALIGNE __attribute__((target("avx2"))) uint64_t premierPlusGrandAvx2(
    const int64_t* A, uint64_t j, uint64_t fin, int64_t v) {
  const __m256i vv = _mm256_set1_epi64x(v);
  const uint64_t debut = j;
  for (; j + 2 * BLOC_AVX2 <= fin; j += 2 * BLOC_AVX2) {
    const __m256i a = plusGrands(A, j, vv);
    const __m256i b = plusGrands(A, j + 4, vv);
    const __m256i c = plusGrands(A, j + 8, vv);
    const __m256i d = plusGrands(A, j + 12, vv);
    const __m256i unPlusGrand =
        _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
    if (!_mm256_testz_si256(unPlusGrand, unPlusGrand)) {
      const __m256i ab = _mm256_or_si256(a, b);
      return _mm256_testz_si256(ab, ab) ? j + 8 + premierDuBloc(c, d)
                                        : j + premierDuBloc(a, b);
    }
  }
  if (j + BLOC_AVX2 <= fin) {
    const __m256i bas = plusGrands(A, j, vv);
    const __m256i haut = plusGrands(A, j + 4, vv);
    const __m256i unPlusGrand = _mm256_or_si256(bas, haut);
    if (!_mm256_testz_si256(unPlusGrand, unPlusGrand)) {
      return j + premierDuBloc(bas, haut);
    }
    j += BLOC_AVX2;
  }
  if (j == fin) return fin;
  if (fin - debut >= BLOC_AVX2) {
    // [j, fin) is shorter than a block: the block of eight that ends the
    // range starts before j, on elements that are not greater, and stays
    // in the range.
    const uint64_t bloc = fin - BLOC_AVX2;
    const unsigned m =
        masque(plusGrands(A, bloc, vv), plusGrands(A, bloc + 4, vv));
    return m == 0 ? fin : bloc + static_cast<unsigned>(__builtin_ctz(m));
  }
  while (j < fin && A[j] <= v) ++j;
  return j;
}

// The loads of the insertion's blocks, four elements each.
__attribute__((target("avx2"))) inline __m256i charger(const int64_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Sixteen elements a step are compared and, when all are greater, stored
// one position up: each element moved is read once and written once. The
// eight-element steps that follow settle the block that holds the first
// element not greater: its greater elements are its last ones (the run is
// sorted), and only those lanes are stored.
// Against a scan then a memmove, a whole `tri i` run takes 0.65x the time
// with eight-element steps, and sixteen with aligned stores take 15% off
// that again (medians of 9, one core; 32 gained too little to keep).
TRI_ALIGNE __attribute__((target("avx2"))) uint64_t decalerPlusGrandsAvx2(
    int64_t* A, uint64_t fin, int64_t v) {
  const __m256i vv = _mm256_set1_epi64x(v);
  uint64_t j = fin;
  // A[j] is free: the greater elements met so far sit in A[j + 1, fin + 1).
  // Up to three elements one at a time, so that the block stores below are
  // aligned on 32 bytes and do not cross cache lines.
  while (j > 0 && (reinterpret_cast<uintptr_t>(A + j + 1) & 31) != 0) {
    if (!(A[j - 1] > v)) return j;
    A[j] = A[j - 1];
    --j;
  }
  for (; j >= 2 * BLOC_AVX2; j -= 2 * BLOC_AVX2) {
    const __m256i a = charger(A + j - 16);
    const __m256i b = charger(A + j - 12);
    const __m256i c = charger(A + j - 8);
    const __m256i d = charger(A + j - 4);
    const __m256i tousPlusGrands = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpgt_epi64(a, vv), _mm256_cmpgt_epi64(b, vv)),
        _mm256_and_si256(_mm256_cmpgt_epi64(c, vv), _mm256_cmpgt_epi64(d, vv)));
    if (_mm256_movemask_epi8(tousPlusGrands) != -1) break;
    _mm256_store_si256(reinterpret_cast<__m256i*>(A + j - 15), a);
    _mm256_store_si256(reinterpret_cast<__m256i*>(A + j - 11), b);
    _mm256_store_si256(reinterpret_cast<__m256i*>(A + j - 7), c);
    _mm256_store_si256(reinterpret_cast<__m256i*>(A + j - 3), d);
  }
  for (; j >= BLOC_AVX2; j -= BLOC_AVX2) {
    const __m256i bas = charger(A + j - 8);
    const __m256i haut = charger(A + j - 4);
    const __m256i basPlusGrands = _mm256_cmpgt_epi64(bas, vv);
    const __m256i hautPlusGrands = _mm256_cmpgt_epi64(haut, vv);
    auto* versBas = reinterpret_cast<long long*>(A + j - 7);
    auto* versHaut = reinterpret_cast<long long*>(A + j - 3);
    const __m256i tousPlusGrands =
        _mm256_and_si256(basPlusGrands, hautPlusGrands);
    if (_mm256_movemask_epi8(tousPlusGrands) != -1) {
      _mm256_maskstore_epi64(versBas, basPlusGrands, bas);
      _mm256_maskstore_epi64(versHaut, hautPlusGrands, haut);
      return j - static_cast<unsigned>(
                     __builtin_popcount(masque(basPlusGrands, hautPlusGrands)));
    }
    _mm256_store_si256(reinterpret_cast<__m256i*>(versBas), bas);
    _mm256_store_si256(reinterpret_cast<__m256i*>(versHaut), haut);
  }
  while (j > 0 && A[j - 1] > v) {
    A[j] = A[j - 1];
    --j;
  }
  return j;
}

// ---------------------------------------------------------------------------
// AVX-512 versions: blocks of 32 elements, four 8-lane vectors, tested with
// one comparison of their maximum (or minimum) a step; the block where a
// scan stops is settled from its four comparison masks, and the elements
// short of a whole block are read and written under a lane mask, so no
// scan ends in an element-by-element loop.
//
// Against the AVX2 versions, over the same floors (BM_plancher*, medians of
// 5 alternated runs of each build, one core): insertion sort 1.36 -> 1.02
// at 5*10^4 elements and 1.31 -> 1.02 at 2*10^5, quick sort 1.79 -> 1.18 at
// 3*10^5 and 1.25 -> 1.04 at 10^6; merge sort did not move.

constexpr uint64_t BLOC_AVX512 = 32;
constexpr uint64_t VOIES_AVX512 = 8;

#define TRI_CIBLE_AVX512 __attribute__((target("avx512f,avx512dq")))

// The four vectors of the block A[bloc, bloc + 32); the lanes outside
// `voies` (one bit an element, the first at bit 0) are not read, and hold
// INT64_MIN, which is greater than nothing. Four named vectors, written out
// rather than walked by a loop, so that every optimisation level keeps them
// in registers (GCC's -O2 does not unroll such a loop, and leaves the
// vectors on the stack).
struct Bloc512 {
  __m512i a, b, c, d;
};

TRI_CIBLE_AVX512 inline Bloc512 charger512(const int64_t* A, uint64_t bloc,
                                           uint32_t voies) {
  const __m512i rien = _mm512_set1_epi64(INT64_MIN);
  const int64_t* p = A + bloc;
  return {_mm512_mask_loadu_epi64(rien, static_cast<__mmask8>(voies), p),
          _mm512_mask_loadu_epi64(rien, static_cast<__mmask8>(voies >> 8),
                                  p + VOIES_AVX512),
          _mm512_mask_loadu_epi64(rien, static_cast<__mmask8>(voies >> 16),
                                  p + 2 * VOIES_AVX512),
          _mm512_mask_loadu_epi64(rien, static_cast<__mmask8>(voies >> 24),
                                  p + 3 * VOIES_AVX512)};
}

// Whether some element of the block is greater than v.
TRI_CIBLE_AVX512 inline bool unPlusGrand512(const Bloc512& b, __m512i vv) {
  const __m512i plusGrand =
      _mm512_max_epi64(_mm512_max_epi64(b.a, b.b), _mm512_max_epi64(b.c, b.d));
  return _mm512_cmpgt_epi64_mask(plusGrand, vv) != 0;
}

// Which elements of the block are greater than v: one bit an element, the
// first at bit 0.
TRI_CIBLE_AVX512 inline uint32_t plusGrands512(const Bloc512& b, __m512i vv) {
  return static_cast<uint32_t>(_mm512_cmpgt_epi64_mask(b.a, vv)) |
         static_cast<uint32_t>(_mm512_cmpgt_epi64_mask(b.b, vv)) << 8 |
         static_cast<uint32_t>(_mm512_cmpgt_epi64_mask(b.c, vv)) << 16 |
         static_cast<uint32_t>(_mm512_cmpgt_epi64_mask(b.d, vv)) << 24;
}

// Thirty-two elements a step: the loop tests whether the largest of them is
// greater than v. The elements after the last whole step are compared as
// one block of 32 that ends the range, overlapping elements already found
// not greater, or, in a range shorter than a block, under a lane mask; the
// masks of the block's elements are made only where one is greater.
TRI_ALIGNE TRI_CIBLE_AVX512 uint64_t premierPlusGrandAvx512(const int64_t* A,
                                                            uint64_t j,
                                                            uint64_t fin,
                                                            int64_t v) {
  const __m512i vv = _mm512_set1_epi64(v);
  const uint64_t debut = j;
  for (; j + BLOC_AVX512 <= fin; j += BLOC_AVX512) {
    if (unPlusGrand512(charger512(A, j, ~0u), vv)) break;
  }
  if (j == fin) return fin;
  // The block that holds the first greater element, if there is one.
  uint64_t bloc = j;
  uint32_t voies = ~0u;
  if (j + BLOC_AVX512 > fin) {
    if (fin - debut >= BLOC_AVX512) {
      bloc = fin - BLOC_AVX512;
    } else {
      voies = (1u << (fin - j)) - 1;  // fin - j < 32
    }
  }
  const Bloc512 b = charger512(A, bloc, voies);
  if (!unPlusGrand512(b, vv)) return fin;
  return bloc + static_cast<unsigned>(__builtin_ctz(plusGrands512(b, vv)));
}

// Thirty-two elements a step are compared (the loop tests the smallest of
// them) and, when all are greater, stored one position up with aligned
// stores: each element moved is read once and written once. The block
// that holds the first element not greater, or the elements short of a
// block at the table's start, are stored under the mask of their greater
// elements, which are the block's last ones (the run is sorted).
TRI_ALIGNE TRI_CIBLE_AVX512 uint64_t decalerPlusGrandsAvx512(int64_t* A,
                                                             uint64_t fin,
                                                             int64_t v) {
  const __m512i vv = _mm512_set1_epi64(v);
  uint64_t j = fin;
  // A[j] is free: the greater elements met so far sit in A[j + 1, fin + 1).
  // Up to seven elements one at a time, so that the block stores below are
  // aligned on 64 bytes, a cache line each.
  while (j > 0 && (reinterpret_cast<uintptr_t>(A + j + 1) & 63) != 0) {
    if (!(A[j - 1] > v)) return j;
    A[j] = A[j - 1];
    --j;
  }
  for (; j >= BLOC_AVX512; j -= BLOC_AVX512) {
    const __m512i d = _mm512_loadu_si512(A + j - 8);
    const __m512i c = _mm512_loadu_si512(A + j - 16);
    const __m512i b = _mm512_loadu_si512(A + j - 24);
    const __m512i a = _mm512_loadu_si512(A + j - 32);
    const __m512i plusPetit =
        _mm512_min_epi64(_mm512_min_epi64(a, b), _mm512_min_epi64(c, d));
    if (_mm512_cmpgt_epi64_mask(plusPetit, vv) != 0xFF) break;
    _mm512_store_si512(A + j - 7, d);
    _mm512_store_si512(A + j - 15, c);
    _mm512_store_si512(A + j - 23, b);
    _mm512_store_si512(A + j - 31, a);
  }
  const uint64_t bloc = j >= BLOC_AVX512 ? j - BLOC_AVX512 : 0;
  const uint32_t voies = j >= BLOC_AVX512 ? ~0u : (1u << j) - 1;
  const Bloc512 b = charger512(A, bloc, voies);
  const uint32_t m = plusGrands512(b, vv);
  int64_t* vers = A + bloc + 1;
  _mm512_mask_storeu_epi64(vers, static_cast<__mmask8>(m), b.a);
  _mm512_mask_storeu_epi64(vers + VOIES_AVX512, static_cast<__mmask8>(m >> 8),
                           b.b);
  _mm512_mask_storeu_epi64(vers + 2 * VOIES_AVX512,
                           static_cast<__mmask8>(m >> 16), b.c);
  _mm512_mask_storeu_epi64(vers + 3 * VOIES_AVX512,
                           static_cast<__mmask8>(m >> 24), b.d);
  return j - static_cast<unsigned>(__builtin_popcount(m));
}

#undef TRI_CIBLE_AVX512

#endif  // TRI_AVX2

// ---------------------------------------------------------------------------
// The choice.

struct Versions {
  Balayages version;
  uint64_t (*premierPlusGrand)(const int64_t*, uint64_t, uint64_t, int64_t);
  uint64_t (*decalerPlusGrands)(int64_t*, uint64_t, int64_t);
};

constexpr Versions TOUTES[] = {
    {Balayages::simples, premierPlusGrandSimple, decalerPlusGrandsSimple},
#if TRI_AVX2
    {Balayages::avx2, premierPlusGrandAvx2, decalerPlusGrandsAvx2},
    {Balayages::avx512, premierPlusGrandAvx512, decalerPlusGrandsAvx512},
#endif
};

// The entry of `version`, or the plain one where this build has none.
const Versions& versions(Balayages version) {
  for (const Versions& v : TOUTES) {
    if (v.version == version) return v;
  }
  return TOUTES[0];
}

// The versions in use; null until the first scan or a test picks them. The
// one piece of state the sorts keep: relaxed loads cost a plain load.
std::atomic<const Versions*> enUsage{nullptr};

// The fastest version this processor runs, unless the build forces one.
Balayages meilleure() {
  if (const auto forces = balayagesForces()) return *forces;
  for (const Balayages b : {Balayages::avx512, Balayages::avx2}) {
    if (disponibles(b)) return b;
  }
  return Balayages::simples;
}

const Versions& actives() {
  const Versions* v = enUsage.load(std::memory_order_relaxed);
  if (v == nullptr) {
    v = &versions(meilleure());
    enUsage.store(v, std::memory_order_relaxed);
  }
  return *v;
}

}  // namespace

bool construites(Balayages version) {
  return version == Balayages::simples || TRI_AVX2;
}

bool disponibles(Balayages version) {
  switch (version) {
    case Balayages::simples:
      return true;
    case Balayages::avx2:
#if TRI_AVX2
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
    case Balayages::avx512:
#if TRI_AVX2
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx512f") &&
             __builtin_cpu_supports("avx512dq");
#else
      return false;
#endif
  }
  return false;
}

std::optional<Balayages> balayagesForces() {
#if defined(TRI_FORCE_SCANS_PLAIN)
  return Balayages::simples;
#elif defined(TRI_FORCE_SCANS_AVX2)
  return Balayages::avx2;
#elif defined(TRI_FORCE_SCANS_AVX512)
  return Balayages::avx512;
#else
  return std::nullopt;
#endif
}

const char* nomBalayages(Balayages version) {
  switch (version) {
    case Balayages::simples:
      return "plain";
    case Balayages::avx2:
      return "avx2";
    case Balayages::avx512:
      return "avx512";
  }
  return "?";
}

unsigned largeurBalayages(Balayages version) {
  switch (version) {
    case Balayages::simples:
      return sizeof(int64_t);
    case Balayages::avx2:
      return 32;
    case Balayages::avx512:
      return 64;
  }
  return 0;
}

void utiliserBalayages(Balayages version) {
  TRI_PRECONDITION(disponibles(version));
  enUsage.store(&versions(version), std::memory_order_relaxed);
}

Balayages balayagesUtilises() { return actives().version; }

uint64_t premierPlusGrand(const int64_t* A, uint64_t j, uint64_t fin,
                          int64_t v) {
  return actives().premierPlusGrand(A, j, fin, v);
}

uint64_t decalerPlusGrands(int64_t* A, uint64_t fin, int64_t v) {
  return actives().decalerPlusGrands(A, fin, v);
}

}  // namespace detail
