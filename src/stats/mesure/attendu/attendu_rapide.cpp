// Quick sort's expected counts. Lomuto's partition compares every element of
// a range with its pivot, the range's last element, and exchanges each one
// not greater than it, then the pivot; the elements not greater go left in
// their order, the others right, so that on independent uniform draws each
// side is again independent uniform draws, among the pivot's value and
// those below it, or those above. Linearity over pairs of elements then
// gives closed forms (their derivation is in the manual page):
//
//  - two elements of values a < b, with c_a copies of a, c_b of b and s
//    elements strictly between, are compared 2 c_a c_b / (c_a + s + 1)
//    times on average, and equal elements exactly once; the pivot is the
//    greater of the pair half of the time;
//  - an element ends alone in a range, never a pivot, where both its
//    neighbours in sorted order were pivots before it.
//
// Summed over the multinomial counts of n draws among K values, each is a
// sum over the values of powers ((f + c)/K)^n, or of the power means F_m(K)
// (puissances.hpp). Each figure is tried as an exact fraction; past what
// 128 bits hold, it is taken value by value where K <= 64 n (a few
// thousand terms at most, the rest below e^-50), and from Faulhaber's and
// Euler-Maclaurin's formulas where K is larger (a few dozen terms, each at
// most 2n/K times the one before), the large exact parts kept apart.

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

#include "attendu_rapide.hpp"
#include "harmonique.hpp"
#include "puissances.hpp"

namespace {

// Up to K = 64 n the sums go value by value; beyond, by powers of 1/K.
constexpr uint64_t VALEURS_PAR_ELEMENT = 64;

// In the sums value by value, the terms whose power falls below e^-50 of
// the largest are dropped (what they add is below a long double's last
// digit); the singletons' sum, whose weights reach K^2, goes 3 ln K
// further.
constexpr long double EXPOSANT_NEGLIGE = 50.0L;

// Exact fractions need K^n below 2^123, so none past this size.
constexpr uint64_t EXACTE_MAX = 123;

// Direct sums take values up to this K (as puissances.cpp).
constexpr uint64_t VALEURS_DIRECTES = 4096;

// Terms of a series in powers of 1/K below this share of its sum end it.
constexpr long double SERIE_NEGLIGEE = 1e-24L;

// psi'(x) = sum_{k >= 0} 1/(x + k)^2 for x >= 1: up to 20 by the
// recurrence, then its asymptotic series, whose first dropped term,
// B_18 / x^19, is below 1e-23 of it.
long double trigamma(long double x) {
  long double s = 0;
  for (; x < 20.0L; x += 1.0L) s += 1.0L / (x * x);
  const long double x2 = 1.0L / (x * x);
  long double serie = 0;
  long double puissance = x2 / x;  // 1 / x^{2k+1}
  for (uint64_t k = 1; 2 * k <= 16; ++k) {
    const auto [num, den] = BERNOULLI[2 * k];
    serie += static_cast<long double>(num) / static_cast<long double>(den) *
             puissance;
    puissance *= x2;
  }
  return s + 1.0L / x + x2 / 2.0L + serie;
}

// (c/K)^m for 0 <= c <= K + 1, 0^0 being 1.
long double rapport(uint64_t c, uint64_t K, uint64_t m) {
  if (c == 0) return m == 0 ? 1.0L : 0.0L;
  const auto kl = static_cast<long double>(K);
  return std::exp(static_cast<long double>(m) *
                  std::log1p((static_cast<long double>(c) - kl) / kl));
}

// The singletons S as a fraction, summed value by value (n >= 2,
// K <= VALEURS_DIRECTES) in 128-bit integers over K^n, marked where a step
// overflows. Every bracket is a sum of powers with positive coefficients,
// so the arithmetic is of naturals.
Rationnel seulsParValeursExacts(uint64_t n, uint64_t K) {
  bool tient = true;
  const auto fois = [&tient](Naturel128 x, Naturel128 y) {
    Naturel128 r = 0;
    tient = tient && !__builtin_mul_overflow(x, y, &r);
    return r;
  };
  const auto plus = [&tient](Naturel128 x, Naturel128 y) {
    Naturel128 r = 0;
    tient = tient && !__builtin_add_overflow(x, y, &r);
    return r;
  };
  const auto puissance = [&](Naturel128 c, uint64_t m) {
    Naturel128 r = 1;
    for (uint64_t k = 0; k < m && tient; ++k) r = fois(r, c);
    return r;
  };
  const Naturel128 limite = Naturel128{1} << 123;
  const Naturel128 kn = puissance(K, n);
  if (!tient || kn >= limite) return Rationnel::deborde();
  Naturel128 somme = 0;
  for (Naturel128 f = 0; f < K && tient; ++f) {
    const Naturel128 a = puissance(f + 1, n - 1);
    const Naturel128 b = puissance(f, n - 1);
    const Naturel128 d = fois(a, f + 1);  // (f+1)^n
    const Naturel128 e = fois(b, f);      // f^n
    // (f+1)^n - f^n - n f^{n-1}, at least 0.
    somme = plus(somme, d - e - fois(n, b));
    // The last value's weights are 0 (and (f+2)^n could overflow there).
    if (f + 1 < K) {
      // D(f) = (f+2)^n - 2n(f+1)^{n-1} - f^n, at least 0.
      const Naturel128 dF = puissance(f + 2, n) - fois(2 * n, a) - e;
      somme = plus(somme, fois((f + 1) * (K - 1 - f), dF));
      somme = plus(somme, fois(n * (K - 1 - f), a - b));
    }
  }
  if (!tient || somme >= limite) return Rationnel::deborde();
  return Rationnel(static_cast<Entier128>(somme), static_cast<Entier128>(kn));
}

// S from the power means, for T a fraction or a long double:
//   S = sum_{i=2}^{n} C(n,i) K^{-i} [(2^i - 2i) K^3 w1(n-i) + i K^2 w2(n-i)
//                                    + K F_{n-i}],
// with w2(m) = D_m - F_m/K and w1(m) = D_{m+1} + D_m/K - F_{m+1}/K - F_m/K^2,
// D_m = F_m - F_{m+1}: the sums over the values of (f+1)(K-1-f) f^{n-i},
// (K-1-f) f^{n-i} and f^{n-i}, the brackets of S written as powers of f.
// A long double series ends where its terms no longer count.
template <typename T, typename Moyenne, typename Ecart>
T seulsParPuissances(uint64_t n, uint64_t K, Moyenne F, Ecart D) {
  const T k = T(static_cast<Entier128>(K));
  T somme = T(0);
  // C(n, i) / K^i
  T t = T(static_cast<Entier128>(n)) * T(static_cast<Entier128>(n - 1)) /
        (T(2) * k * k);
  T deuxI = T(4);  // 2^i
  for (uint64_t i = 2; i <= n; ++i) {
    const uint64_t m = n - i;
    const T fm = F(m);
    const T w2 = D(m) - fm / k;
    const T ii = T(static_cast<Entier128>(i));
    T crochet = ii * k * k * w2 + k * fm;
    if (i > 2) {
      const T w1 = D(m + 1) + D(m) / k - F(m + 1) / k - fm / (k * k);
      crochet = crochet + (deuxI - T(2) * ii) * k * k * k * w1;
    }
    const T terme = t * crochet;
    somme = somme + terme;
    if constexpr (std::is_same_v<T, long double>) {
      if (i > 3 && std::fabs(terme) < SERIE_NEGLIGEE * std::fabs(somme)) break;
    }
    t = t * T(static_cast<Entier128>(n - i)) /
        (T(static_cast<Entier128>(i + 1)) * k);
    deuxI = deuxI * T(2);
  }
  return somme;
}

// S in long double value by value (n >= 2, K <= 64 n): the terms of
// f = K - 1 down, until ((f+2)/K)^n falls below e^-(50 + 3 ln K).
long double seulsParValeurs(uint64_t n, uint64_t K) {
  const auto kl = static_cast<long double>(K);
  const auto nl = static_cast<long double>(n);
  const long double coupure = EXPOSANT_NEGLIGE + 3.0L * std::log(kl);
  long double s = 0;
  for (uint64_t f = K; f-- > 0;) {
    const auto fl = static_cast<long double>(f);
    if (f + 2 <= K && -nl * std::log1p(-(kl - fl - 2.0L) / kl) > coupure) {
      break;
    }
    const long double poids1 = (fl + 1.0L) * (kl - 1.0L - fl);
    const long double poids2 = nl * (kl - 1.0L - fl);
    if (f >= n) {
      // Relative to (f/K)^n, through expm1: the brackets are small
      // differences of powers here ((f+2)/f)^n - 1 and the like.
      const long double p0 = rapport(f, K, n);
      const long double r1 = std::log1p(1.0L / fl);
      const long double e1n = std::expm1(nl * r1);
      const long double e1m = std::expm1((nl - 1.0L) * r1);
      const long double e2n = std::expm1(nl * std::log1p(2.0L / fl));
      const long double d = (e2n - 2.0L * nl / fl) - 2.0L * nl / fl * e1m;
      s += p0 * (poids1 * d + poids2 * e1m / fl + (e1n - nl / fl));
    } else {
      const long double a = rapport(f + 1, K, n - 1);
      const long double b = rapport(f, K, n - 1);
      const long double e = rapport(f, K, n);
      long double terme = rapport(f + 1, K, n) - e - nl / kl * b;
      if (f + 2 <= K) {
        terme += poids1 * (rapport(f + 2, K, n) - 2.0L * nl / kl * a - e) +
                 poids2 / kl * (a - b);
      }
      s += terme;
    }
  }
  return s;
}

long double seulsApproches(uint64_t n, uint64_t K) {
  if (K <= VALEURS_PAR_ELEMENT * n) return seulsParValeurs(n, K);
  return seulsParPuissances<long double>(
      n, K, [K](uint64_t m) { return moyennePuissanceApprochee(m, K); },
      [K](uint64_t m) { return ecartPuissancesApproche(m, K); });
}

// C and S exactly (n >= 2), each marked where it does not fit.
struct Exactes {
  Rationnel comparaisons = Rationnel::deborde();
  Rationnel seuls = Rationnel::deborde();
};

Exactes rapideExact(uint64_t n, uint64_t K) {
  Exactes x;
  if (n > EXACTE_MAX) return x;
  const std::vector<Rationnel> F = moyennesPuissances(n, K);
  const Rationnel k = entier(K);
  Rationnel c = entier(n) * entier(n - 1) / (Rationnel(2) * k);
  for (uint64_t s = 1; s < n && c.exact(); ++s) {
    c += Rationnel(2) * entier(n - s) * F[s];
  }
  x.comparaisons = c;
  x.seuls = K <= VALEURS_DIRECTES
                ? seulsParValeursExacts(n, K)
                : seulsParPuissances<Rationnel>(
                      n, K, [&F](uint64_t m) { return F[m]; },
                      [&F](uint64_t m) { return F[m] - F[m + 1]; });
  return x;
}

}  // namespace

Attendu comparaisonsRapidePermutation(uint64_t n) {
  return harmonique(n) * entier(2 * (n + 1)) - exact(entier(4 * n));
}

Attendu echangesRapidePermutation(uint64_t n) {
  if (n <= 1) return exact(Rationnel(0));
  return comparaisonsRapidePermutation(n) * Rationnel(1, 2) +
         exact(Rationnel(static_cast<Entier128>(2 * n - 1), 3));
}

Attendu comparaisonsRapideTirages(uint64_t n, uint64_t K) {
  if (n <= 1) return exact(Rationnel(0));
  if (const Rationnel c = rapideExact(n, K).comparaisons; c.exact()) {
    return exact(c);
  }
  const auto kl = static_cast<long double>(K);
  const auto nl = static_cast<long double>(n);
  if (K > VALEURS_PAR_ELEMENT * n) {
    // Euler-Maclaurin's formula on the pairs' sum over j/K, a polynomial:
    // C = 2(n+1)H_n - 4n
    //     + 2 sum_{k>=1} B_2k/(2k) K^{-2k} [C(n+1, 2k+1) - max(0, n-2k+1)].
    long double correction = 0;
    long double binomial = (nl + 1.0L) * nl * (nl - 1.0L) / 6.0L / (kl * kl);
    long double inverse = 1.0L / (kl * kl);  // K^{-2k}
    for (uint64_t k = 1; 2 * k <= BERNOULLI_MAX; ++k) {
      const auto [num, den] = BERNOULLI[2 * k];
      const long double reste =
          n + 1 >= 2 * k ? static_cast<long double>(n + 1 - 2 * k) : 0.0L;
      correction += static_cast<long double>(num) /
                    (static_cast<long double>(den) * 2.0L * k) *
                    (binomial - reste * inverse);
      const auto dk = static_cast<long double>(2 * k);
      binomial *=
          (nl - dk) * (nl - dk - 1.0L) / ((dk + 2.0L) * (dk + 3.0L) * kl * kl);
      inverse /= kl * kl;
    }
    return comparaisonsRapidePermutation(n) + approche(2.0L * correction);
  }
  // C = n(n-1)/(2K) - 2n(K-1)/K + 2(n+1)H_{K-1}
  //     - 2K sum_{j=1}^{K-1} (1 - (1 - j/K)^{n+1}) / j^2,
  // the sum's terms past J, where (1 - j/K)^{n+1} < e^-50, being 1/j^2.
  const uint64_t J = std::min<uint64_t>(
      K - 1, static_cast<uint64_t>(EXPOSANT_NEGLIGE * kl / (nl + 1.0L)) + 1);
  long double somme =
      J < K - 1 ? trigamma(static_cast<long double>(J + 1)) - trigamma(kl)
                : 0.0L;
  for (uint64_t j = J; j >= 1; --j) {
    const auto jl = static_cast<long double>(j);
    somme += -std::expm1((nl + 1.0L) * std::log1p(-jl / kl)) / (jl * jl);
  }
  const Rationnel grand = entier(n) * entier(n - 1) / entier(2 * K) -
                          entier(2 * n) * entier(K - 1) / entier(K);
  return exact(grand) + harmonique(K - 1) * entier(2 * (n + 1)) +
         approche(-2.0L * kl * somme);
}

Attendu echangesRapideTirages(uint64_t n, uint64_t K) {
  if (n <= 1) return exact(Rationnel(0));
  // n - S partitions, and in them (C + n(n-1)/(2K)) / 2 elements not greater
  // than their pivot.
  const Rationnel paires = entier(n) * entier(n - 1) / entier(4 * K);
  if (const Exactes x = rapideExact(n, K);
      x.comparaisons.exact() && x.seuls.exact()) {
    const Rationnel e =
        entier(n) - x.seuls + x.comparaisons / Rationnel(2) + paires;
    if (e.exact()) return exact(e);
  }
  return exact(entier(n) + paires) +
         comparaisonsRapideTirages(n, K) * Rationnel(1, 2) -
         approche(seulsApproches(n, K));
}
