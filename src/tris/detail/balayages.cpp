// The block scans in both versions, and the choice between them. The only
// file of the program with processor intrinsics and target attributes (the
// merge step's few instructions of assembly are in pas_fusion.hpp).

#include "detail/balayages.hpp"

#include <atomic>
#include <cstdint>

#include "contrat.hpp"
#include "detail/plateforme.hpp"

#define TRI_AVX2 TRI_X86_64
#if TRI_AVX2
#include <immintrin.h>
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

uint64_t premierPlusGrandSimple(const int64_t* A, uint64_t j, uint64_t fin,
                                int64_t v) {
  // Every element of [.., j) checked so far is <= v.
  for (; j + BLOC_SIMPLE <= fin; j += BLOC_SIMPLE) {
    const bool plusGrand =
        (A[j] > v) | (A[j + 1] > v) | (A[j + 2] > v) | (A[j + 3] > v);
    if (plusGrand) break;
  }
  while (j < fin && A[j] <= v) ++j;
  return j;
}

uint64_t decalerPlusGrandsSimple(int64_t* A, uint64_t fin, int64_t v) {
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
__attribute__((target("avx2"))) uint64_t premierPlusGrandAvx2(const int64_t* A,
                                                              uint64_t j,
                                                              uint64_t fin,
                                                              int64_t v) {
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
__attribute__((target("avx2"))) uint64_t decalerPlusGrandsAvx2(int64_t* A,
                                                               uint64_t fin,
                                                               int64_t v) {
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

#endif  // TRI_AVX2

// ---------------------------------------------------------------------------
// The choice.

struct Versions {
  uint64_t (*premierPlusGrand)(const int64_t*, uint64_t, uint64_t, int64_t);
  uint64_t (*decalerPlusGrands)(int64_t*, uint64_t, int64_t);
};

constexpr Versions SIMPLES{premierPlusGrandSimple, decalerPlusGrandsSimple};
#if TRI_AVX2
constexpr Versions AVX2{premierPlusGrandAvx2, decalerPlusGrandsAvx2};
#endif

const Versions& versions([[maybe_unused]] Balayages version) {
#if TRI_AVX2
  if (version == Balayages::avx2) return AVX2;
#endif
  return SIMPLES;
}

// The versions in use; null until the first scan or a test picks them. The
// one piece of state the sorts keep: relaxed loads cost a plain load.
std::atomic<const Versions*> enUsage{nullptr};

// The fastest version this processor runs, unless the build forces one
// (CMake's TRI_FORCE_SCANS, to run the whole suite with either).
Balayages meilleure() {
#if defined(TRI_FORCE_SCANS_PLAIN)
  return Balayages::simples;
#elif defined(TRI_FORCE_SCANS_AVX2)
  return Balayages::avx2;
#else
  return disponibles(Balayages::avx2) ? Balayages::avx2 : Balayages::simples;
#endif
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

bool disponibles(Balayages version) {
  if (version == Balayages::simples) return true;
#if TRI_AVX2
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

void utiliserBalayages(Balayages version) {
  TRI_PRECONDITION(disponibles(version));
  enUsage.store(&versions(version), std::memory_order_relaxed);
}

Balayages balayagesUtilises() {
  return &actives() == &SIMPLES ? Balayages::simples : Balayages::avx2;
}

uint64_t premierPlusGrand(const int64_t* A, uint64_t j, uint64_t fin,
                          int64_t v) {
  return actives().premierPlusGrand(A, j, fin, v);
}

uint64_t decalerPlusGrands(int64_t* A, uint64_t fin, int64_t v) {
  return actives().decalerPlusGrands(A, fin, v);
}

}  // namespace detail
