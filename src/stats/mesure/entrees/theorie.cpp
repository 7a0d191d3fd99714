// Inversions counted while merge-sorting a copy, the multiplicities read off
// the sorted copy, and the lower bound from them, exactly: computed where
// the multinomial fits in 64 bits, else estimated from lgamma and, where the
// estimate is within its error of an integer, decided by enclosing n! and
// the product of the multiplicities' factorials in multiword mantissas.

#include "theorie.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

namespace {

// Bound of the exact path: multinomials below 2^60 are computed exactly, and
// each binomial step r * (s - c + i) stays within 128 bits.
constexpr long double LOG2_EXACT_MAX = 60.0L;

// Multiplicities up to this are counted in a table, the others read one by
// one: a table of distinct values costs no lgamma for each.
constexpr uint64_t PETITES = 64;

// lgammal's relative error, against mpmath's at 40 digits on 3000 sizes
// up to 2^31, is at most 1.3e-19 (a long double's last digit is 1.1e-19);
// the sum's, compensated, as small. The bound allowed is thirty times that,
// so that few sizes go to the exact decision, O(n): 555 of the n! below
// 2^31, and 9 s at 10^9 elements (where the sorts and the inversions take
// minutes).
constexpr long double ERREUR_RELATIVE = 4e-18L;

// The mantissas of the exact decision start at two 64-bit words (n! is
// then known within n 2^-127 of its value) and double while they do not
// decide, up to this.
constexpr std::size_t LIMBES_MAX = 64;

__extension__ typedef unsigned __int128 u128;

// Calls f(c, k) for each multiplicity c >= 2 among `toutes`, k values having
// it: the small ones gathered first, the others one by one.
template <typename F>
void pourChaqueRepetition(std::span<const uint64_t> toutes, F f) {
  uint64_t petites[PETITES + 1] = {};
  for (const uint64_t c : toutes) {
    if (c <= PETITES) {
      ++petites[c];
    } else {
      f(c, uint64_t{1});
    }
  }
  for (uint64_t c = 2; c <= PETITES; ++c) {
    if (petites[c] != 0) f(c, petites[c]);
  }
}

// A positive number known to lie in [bas 2^eBas, haut 2^eHaut], each
// mantissa of `limbes` 64-bit words (least significant first) with its top
// bit set: a product of factors, each end rounded outward at every step.
class Encadrement {
 public:
  // The number 1.
  explicit Encadrement(std::size_t limbes)
      : bas_(limbes, 0),
        haut_(limbes, 0),
        eBas_(1 - 64 * static_cast<int64_t>(limbes)),
        eHaut_(eBas_) {
    bas_.back() = haut_.back() = uint64_t{1} << 63;
  }

  // Times f >= 1.
  void multiplier(uint64_t f) {
    multiplierMantisse(bas_, eBas_, f, false);
    multiplierMantisse(haut_, eHaut_, f, true);
  }

  // Times every integer of [2, n], packed into as few words as hold them.
  void multiplierFactorielle(uint64_t n) {
    uint64_t mot = 1;
    for (uint64_t k = 2; k <= n; ++k) {
      uint64_t suivant = 0;
      if (__builtin_mul_overflow(mot, k, &suivant)) {
        multiplier(mot);
        suivant = k;
      }
      mot = suivant;
    }
    multiplier(mot);
  }

  // Whether this is certainly at most d 2^k, and certainly above it.
  bool auPlus(const Encadrement& d, int64_t k) const {
    return comparer(haut_, eHaut_, d.bas_, d.eBas_ + k) <= 0;
  }
  bool auDessus(const Encadrement& d, int64_t k) const {
    return comparer(bas_, eBas_, d.haut_, d.eHaut_ + k) > 0;
  }

 private:
  // m 2^e times f, rounded down or up to the mantissa's words.
  void multiplierMantisse(std::vector<uint64_t>& m, int64_t& e, uint64_t f,
                          bool versLeHaut) {
    const std::size_t L = m.size();
    if (L == 2) {
      multiplierDeuxMots(m, e, f, versLeHaut);
      return;
    }
    std::vector<uint64_t>& p = produit_;
    u128 retenue = 0;
    for (std::size_t k = 0; k < L; ++k) {
      retenue += static_cast<u128>(m[k]) * f;
      p[k] = static_cast<uint64_t>(retenue);
      retenue >>= 64;
    }
    p[L] = static_cast<uint64_t>(retenue);
    // m had its top bit set and f >= 1, so the product's top bit is in
    // p[L], or at the top of p[L - 1] (f = 1: nothing to round).
    if (p[L] == 0) {
      std::copy(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(L),
                m.begin());
      return;
    }
    // Shift it to the top of p[L]; the mantissa is then p[1, L].
    const int decalage = std::countl_zero(p[L]);
    if (decalage > 0) {
      for (std::size_t k = L; k > 0; --k) {
        p[k] = (p[k] << decalage) | (p[k - 1] >> (64 - decalage));
      }
      p[0] <<= decalage;
    }
    const bool reste = p[0] != 0;
    std::copy(p.begin() + 1, p.end(), m.begin());
    e += 64 - decalage;
    if (versLeHaut && reste) {
      // One unit of the last word up; a carry out of the top makes 2^64L,
      // which is 2^(64L - 1) times 2.
      std::size_t k = 0;
      while (k < L && ++m[k] == 0) ++k;
      if (k == L) {
        m.back() = uint64_t{1} << 63;
        ++e;
      }
    }
  }

  // The same for two words, as one 128-bit number: the first mantissas
  // tried, 2.6 times as fast as the general loop (n! for n = 760006976 in
  // 4.2 s against 10.8).
  static void multiplierDeuxMots(std::vector<uint64_t>& m, int64_t& e,
                                 uint64_t f, bool versLeHaut) {
    // m f = b 2^64 + l, b at least 2^63.
    const u128 a = static_cast<u128>(m[0]) * f;
    const u128 b = static_cast<u128>(m[1]) * f + (a >> 64);
    const auto l = static_cast<uint64_t>(a);
    const auto dessus = static_cast<uint64_t>(b >> 64);
    if (dessus == 0) return;  // f = 1
    const int d = std::countl_zero(dessus);
    // The top 128 bits of m f shifted left by d; the bits that fall off.
    u128 r = d == 0 ? b : (b << d) | (l >> (64 - d));
    const bool reste = (d == 0 ? l : l << d) != 0;
    e += 64 - d;
    if (versLeHaut && reste && ++r == 0) {
      r = u128{1} << 127;
      ++e;
    }
    m[0] = static_cast<uint64_t>(r);
    m[1] = static_cast<uint64_t>(r >> 64);
  }

  static int comparer(const std::vector<uint64_t>& a, int64_t ea,
                      const std::vector<uint64_t>& b, int64_t eb) {
    if (ea != eb) return ea < eb ? -1 : 1;
    for (std::size_t k = a.size(); k-- > 0;) {
      if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
    }
    return 0;
  }

  std::vector<uint64_t> bas_, haut_;
  int64_t eBas_, eHaut_;
  std::vector<uint64_t> produit_ = std::vector<uint64_t>(bas_.size() + 1);
};

}  // namespace

bool detail::multinomialAuPlus(uint64_t n, std::span<const uint64_t> toutes,
                               int64_t k) {
  // M >= 2^60 is never a power of 2 (Sylvester's theorem: a binomial
  // C(s, c) with 2 <= c <= s - 2 has a prime factor above c; so every factor
  // of M as a product of binomials would be 1 or s, which leaves M = n at
  // most), so that enough words decide.
  for (std::size_t limbes = 2; limbes <= LIMBES_MAX; limbes *= 2) {
    Encadrement factorielle(limbes), produit(limbes);
    factorielle.multiplierFactorielle(n);
    pourChaqueRepetition(toutes, [&](uint64_t c, uint64_t fois) {
      for (uint64_t j = 0; j < fois; ++j) produit.multiplierFactorielle(c);
    });
    if (factorielle.auPlus(produit, k)) return true;
    if (factorielle.auDessus(produit, k)) return false;
  }
  // Not reached below 2^(64 LIMBES_MAX) of closeness.
  return true;
}

namespace {

// ceil(log2(n! / prod c!)) for the multiplicities c of `toutes` summing to
// n (n distinct values where it is empty).
uint64_t borne(uint64_t n, std::span<const uint64_t> toutes) {
  // log2 of the multinomial, its terms summed with Neumaier's compensation.
  long double somme = std::lgammal(static_cast<long double>(n) + 1.0L);
  long double compensation = 0;
  long double grandeur = somme;
  pourChaqueRepetition(toutes, [&](uint64_t c, uint64_t fois) {
    const long double t = -static_cast<long double>(fois) *
                          std::lgammal(static_cast<long double>(c) + 1.0L);
    const long double s = somme + t;
    compensation +=
        std::fabs(somme) >= std::fabs(t) ? (somme - s) + t : (t - s) + somme;
    somme = s;
    grandeur -= t;
  });
  const long double ln2 = 0.693147180559945309417232121458176568L;
  const long double estimation = (somme + compensation) / ln2;
  if (estimation < LOG2_EXACT_MAX) {
    // n! / prod c! as the product of the binomials C(s, c), s the running
    // sum of the multiplicities, those of 1 last.
    u128 multinomial = 1;
    uint64_t s = 0;
    const auto binomial = [&](uint64_t c) {
      s += c;
      // C(s, c) = C(s, j) for the smaller j: below 2^61, j is below 61.
      const uint64_t j = std::min(c, s - c);
      u128 b = 1;
      for (uint64_t i = 1; i <= j; ++i) b = b * (s - j + i) / i;
      multinomial *= b;
    };
    uint64_t repetes = 0;
    pourChaqueRepetition(toutes, [&](uint64_t c, uint64_t fois) {
      repetes += c * fois;
      for (uint64_t j = 0; j < fois; ++j) binomial(c);
    });
    for (uint64_t j = repetes; j < n; ++j) binomial(1);
    const auto m = static_cast<uint64_t>(multinomial);
    return m <= 1 ? 0 : static_cast<uint64_t>(std::bit_width(m - 1));
  }
  const long double erreur = ERREUR_RELATIVE * grandeur / ln2;
  const long double proche = std::nearbyint(estimation);
  const auto haut = static_cast<uint64_t>(std::ceil(estimation));
  if (std::fabs(estimation - proche) > erreur) return haut;
  // Within 1/2 of proche, so its ceiling is proche or the next.
  const auto k = static_cast<int64_t>(proche);
  return static_cast<uint64_t>(detail::multinomialAuPlus(n, toutes, k) ? k
                                                                       : k + 1);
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
  return borne(n, multiplicites);
}

uint64_t borneInferieureDistincts(uint64_t n) { return borne(n, {}); }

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
