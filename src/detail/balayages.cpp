// The block scans in both versions, and the choice between them. The only
// file of the program that uses processor-specific instructions.

#include "detail/balayages.hpp"

#include <atomic>

#include "detail/contrat.hpp"

// TRI_PORTABLE keeps only the plain C++ that any compiler and processor get,
// so that tests can run it on this machine too.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(TRI_PORTABLE)
#define TRI_AVX2 1
#include <immintrin.h>
#else
#define TRI_AVX2 0
#endif

namespace detail {
namespace {

// ---------------------------------------------------------------------------
// Plain versions: a few elements tested a step, then the block where the scan
// stops settled one element at a time.

// Elements compared in one step of the plain scans.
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

uint64_t debutDesPlusGrandsSimple(const int64_t* A, uint64_t fin, int64_t v) {
  // Every element of [fin, ..) checked so far is > v.
  for (; fin >= BLOC_SIMPLE; fin -= BLOC_SIMPLE) {
    const bool tousPlusGrands = (A[fin - 1] > v) & (A[fin - 2] > v) &
                                (A[fin - 3] > v) & (A[fin - 4] > v);
    if (!tousPlusGrands) break;
  }
  while (fin > 0 && A[fin - 1] > v) --fin;
  return fin;
}

#if TRI_AVX2

// ---------------------------------------------------------------------------
// AVX2 versions: eight elements a step, two 4-lane comparisons tested with
// one instruction; the block where a scan stops is settled from its
// comparison mask.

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

__attribute__((target("avx2"))) uint64_t premierPlusGrandAvx2(const int64_t* A,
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

__attribute__((target("avx2"))) uint64_t debutDesPlusGrandsAvx2(
    const int64_t* A, uint64_t fin, int64_t v) {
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

#endif  // TRI_AVX2

// ---------------------------------------------------------------------------
// The choice.

struct Versions {
  uint64_t (*premierPlusGrand)(const int64_t*, uint64_t, uint64_t, int64_t);
  uint64_t (*debutDesPlusGrands)(const int64_t*, uint64_t, int64_t);
};

constexpr Versions SIMPLES{premierPlusGrandSimple, debutDesPlusGrandsSimple};
#if TRI_AVX2
constexpr Versions AVX2{premierPlusGrandAvx2, debutDesPlusGrandsAvx2};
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

const Versions& actives() {
  const Versions* v = enUsage.load(std::memory_order_relaxed);
  if (v == nullptr) {
    v = &versions(disponibles(Balayages::avx2) ? Balayages::avx2
                                               : Balayages::simples);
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

uint64_t debutDesPlusGrands(const int64_t* A, uint64_t fin, int64_t v) {
  return actives().debutDesPlusGrands(A, fin, v);
}

}  // namespace detail
