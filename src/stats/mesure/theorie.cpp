// Inversions counted while merge-sorting a copy, the multiplicities read off
// the sorted copy, and the lower bound from them, exactly where it fits.

#include "theorie.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>

namespace {

// Bound of the exact path: multinomials below 2^60 are computed exactly, and
// each binomial step r * (s - c + i) stays within 128 bits.
constexpr double LOG2_EXACT_MAX = 60.0;

__extension__ typedef unsigned __int128 u128;

// log2(n! / prod c!) in floating point.
double log2Multinomial(std::span<const uint64_t> c, uint64_t n) {
  double x = std::lgamma(static_cast<double>(n) + 1.0);
  for (const uint64_t k : c) x -= std::lgamma(static_cast<double>(k) + 1.0);
  return x / std::log(2.0);
}

}  // namespace

template <typename T>
uint64_t compterInversions(T* A, uint64_t n, T* brouillon) {
  uint64_t inversions = 0;
  // Bottom-up: every run of `largeur` elements of A is sorted.
  for (uint64_t largeur = 1; largeur < n; largeur *= 2) {
    for (uint64_t debut = 0; debut + largeur < n; debut += 2 * largeur) {
      const uint64_t milieu = debut + largeur;
      const uint64_t fin = std::min(n, milieu + largeur);
      // The right run is set aside (it holds at most largeur and at most
      // n - largeur elements: at most n / 2) and the merge fills the range
      // from its end, never over a left element not yet placed.
      std::memcpy(brouillon, A + milieu, (fin - milieu) * sizeof(T));
      uint64_t g = milieu, d = fin - milieu, k = fin;
      while (d > 0) {
        // A left element greater than the right one is greater than every
        // element left in the right run: one inversion with each.
        if (g > debut && brouillon[d - 1] < A[g - 1]) {
          inversions += d;
          A[--k] = A[--g];
        } else {
          A[--k] = brouillon[--d];
        }
      }
    }
  }
  return inversions;
}

template uint64_t compterInversions(int64_t*, uint64_t, int64_t*);
template uint64_t compterInversions(uint32_t*, uint64_t, uint32_t*);

uint64_t borneInferieure(std::span<const uint64_t> multiplicites) {
  uint64_t n = 0;
  for (const uint64_t c : multiplicites) n += c;
  const double estimation = log2Multinomial(multiplicites, n);
  if (estimation < LOG2_EXACT_MAX) {
    // n! / prod c! as the product of the binomials C(s, c), s the running
    // sum of the multiplicities.
    u128 multinomial = 1;
    uint64_t s = 0;
    for (const uint64_t c : multiplicites) {
      s += c;
      // C(s, c) = C(s, k) for the smaller k: below 2^60, k is below 60.
      const uint64_t k = std::min(c, s - c);
      u128 binomial = 1;
      for (uint64_t i = 1; i <= k; ++i) binomial = binomial * (s - k + i) / i;
      multinomial *= binomial;
    }
    const auto m = static_cast<uint64_t>(multinomial);
    return m <= 1 ? 0 : static_cast<uint64_t>(std::bit_width(m - 1));
  }
  // Far from any integer's rounding: lgamma's relative error is about 1e-15.
  return static_cast<uint64_t>(std::ceil(estimation - estimation * 1e-12));
}

Theorie analyserEntree(const int64_t* table, uint64_t n,
                       std::vector<int64_t>& travail) {
  travail.assign(table, table + n);
  // Given back before any sort runs, so that merge sort's scratch reuses it.
  std::vector<int64_t> brouillon(n);
  Theorie t;
  t.inversions = compterInversions(travail.data(), n, brouillon.data());
  // travail is sorted now: its runs of equal values are the multiplicities,
  // written over the scratch, which has room for one a value. A table of
  // their own, grown while the three are alive, would take up to 16 bytes
  // an element more than the need says (a vector's doubling) where the
  // values are all distinct. (An int64_t may be read and written as its
  // unsigned type.)
  auto* multiplicites = reinterpret_cast<uint64_t*>(brouillon.data());
  std::size_t valeurs = 0;
  // Invariant: multiplicites[0, valeurs) are the runs of travail[0, k).
  for (uint64_t k = 0; k < n;) {
    uint64_t fin = k + 1;
    while (fin < n && travail[fin] == travail[k]) ++fin;
    multiplicites[valeurs++] = fin - k;
    k = fin;
  }
  t.valeursDistinctes = valeurs;
  t.borneInferieure = borneInferieure({multiplicites, valeurs});
  return t;
}
