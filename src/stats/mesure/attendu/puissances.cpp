// F_m(K) summed value by value, or from Faulhaber's formula
//
//   F_m(K) = 1/(m+1) + sum_{k=1}^{m} C(m, k-1) B_k / (k K^k),
//
// whichever is short: by values where K <= m (then at most about 50 K/m + 1
// terms count), by Faulhaber's where K > m (then each term is at most
// (m / 2 pi K)^2 < 0.026 times the one two before it, so that the thirty
// Bernoulli numbers reach past a long double's last digit).

#include "puissances.hpp"

#include <cmath>

#include "contrat.hpp"

namespace {

// Direct sums take values up to this K: their exact numerator is then
// K terms, each a power below 2^123.
constexpr uint64_t VALEURS_DIRECTES = 4096;

// Terms of the sum by values smaller than its first by e^-50 are dropped:
// they fall off at least geometrically, so what is dropped is below a long
// double's last digit.
constexpr long double EXPOSANT_NEGLIGE = 50.0L;

// Beyond this magnitude a fraction's terms do not fit (as in Rationnel).
constexpr Naturel128 LIMITE = Naturel128{1} << 123;

Rationnel bernoulli(uint64_t k) {
  return Rationnel(BERNOULLI[k].first, BERNOULLI[k].second);
}

// F_m(K) from Faulhaber's formula, exactly (m <= BERNOULLI_MAX).
Rationnel parFaulhaber(uint64_t m, uint64_t K) {
  Rationnel f(1, static_cast<Entier128>(m + 1));
  Rationnel binomial(1);   // C(m, k - 1)
  Rationnel puissance(1);  // K^k
  for (uint64_t k = 1; k <= m && f.exact(); ++k) {
    puissance *= Rationnel(static_cast<Entier128>(K));
    if (BERNOULLI[k].first != 0) {
      f += binomial * bernoulli(k) /
           (Rationnel(static_cast<Entier128>(k)) * puissance);
    }
    binomial = binomial * Rationnel(static_cast<Entier128>(m - k + 1)) /
               Rationnel(static_cast<Entier128>(k));
  }
  return f;
}

}  // namespace

std::vector<Rationnel> moyennesPuissances(uint64_t M, uint64_t K) {
  std::vector<Rationnel> f(M + 1, Rationnel::deborde());
  if (K > VALEURS_DIRECTES) {
    for (uint64_t m = 0; m <= M && m <= BERNOULLI_MAX; ++m) {
      f[m] = parFaulhaber(m, K);
    }
    return f;
  }
  // p[v] = v^m, and K^{m+1} the denominator, for m = 0, 1, ...
  std::vector<Naturel128> p(K, 1);
  Naturel128 denominateur = K;
  for (uint64_t m = 0; m <= M && denominateur < LIMITE; ++m) {
    // Each v^m is below K^m, so the K of them sum below K^{m+1}.
    Naturel128 somme = 0;
    for (uint64_t v = 0; v < K; ++v) somme += p[v];
    f[m] = Rationnel(static_cast<Entier128>(somme),
                     static_cast<Entier128>(denominateur));
    for (uint64_t v = 0; v < K; ++v) p[v] *= v;
    if (denominateur > LIMITE / K) break;
    denominateur *= K;
  }
  return f;
}

Rationnel moyennePuissance(uint64_t m, uint64_t K) {
  // Its denominator, K^{m+1}, first.
  Naturel128 denominateur = 1;
  for (uint64_t k = 0; k <= m; ++k) {
    if (denominateur > LIMITE / K) return Rationnel::deborde();
    denominateur *= K;
  }
  if (K > VALEURS_DIRECTES) {
    return m <= BERNOULLI_MAX ? parFaulhaber(m, K) : Rationnel::deborde();
  }
  return moyennesPuissances(m, K)[m];
}

long double moyennePuissanceApprochee(uint64_t m, uint64_t K) {
  if (m == 0) return 1.0L;
  if (K == 1) return 0.0L;  // 0^m
  const auto kl = static_cast<long double>(K);
  const auto ml = static_cast<long double>(m);
  if (K <= m) {
    // (1/K) sum over u = K - v of (1 - u/K)^m, from its largest term (the
    // term of v = 0 is 0).
    const long double premier = ml * std::log1p(-1.0L / kl);
    long double s = 0;
    for (uint64_t u = 1; u < K; ++u) {
      const long double e = ml * std::log1p(-static_cast<long double>(u) / kl);
      if (e < premier - EXPOSANT_NEGLIGE) break;
      s += std::exp(e);
    }
    return s / kl;
  }
  long double f = 1.0L / (ml + 1.0L);
  long double terme = 1.0L / kl;  // C(m, k - 1) / K^k
  for (uint64_t k = 1; k <= m && k <= BERNOULLI_MAX; ++k) {
    const auto [num, den] = BERNOULLI[k];
    f += terme * static_cast<long double>(num) /
         (static_cast<long double>(den) * static_cast<long double>(k));
    terme *= static_cast<long double>(m - k + 1) /
             (static_cast<long double>(k) * kl);
  }
  return f;
}

long double ecartPuissancesApproche(uint64_t m, uint64_t K) {
  TRI_PRECONDITION(K > m + 1);
  // F_m - F_{m+1} = 1/((m+1)(m+2)) - sum_{k=2}^{m} C(m, k-2) B_k / (k K^k)
  //                 - B_{m+1} / K^{m+1}.
  const auto kl = static_cast<long double>(K);
  const auto ml = static_cast<long double>(m);
  long double d = 1.0L / ((ml + 1.0L) * (ml + 2.0L));
  long double terme = 1.0L / (kl * kl);  // C(m, k - 2) / K^k
  for (uint64_t k = 2; k <= m && k <= BERNOULLI_MAX; ++k) {
    const auto [num, den] = BERNOULLI[k];
    d -= terme * static_cast<long double>(num) /
         (static_cast<long double>(den) * static_cast<long double>(k));
    terme *= static_cast<long double>(m - k + 2) /
             (static_cast<long double>(k - 1) * kl);
  }
  if (m + 1 <= BERNOULLI_MAX) {
    const auto [num, den] = BERNOULLI[m + 1];
    d -= static_cast<long double>(num) / static_cast<long double>(den) /
         std::pow(kl, static_cast<long double>(m + 1));
  }
  return d;
}
