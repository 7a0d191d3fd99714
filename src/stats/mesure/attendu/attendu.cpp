// The models, insertion sort's expected counts and the table of what each
// sort is given: each formula tried in exact 128-bit fractions, and where a
// step no longer fits, its small part computed in long double beside an
// exact large part. The references are in the manual page.

#include "attendu.hpp"

#include <cmath>
#include <utility>

#include "harmonique.hpp"
#include "puissances.hpp"

namespace {

// For K values, the sum over values serves while K <= 64n, the expansion
// in powers of 1/K beyond: there each term is at most (n/(2 pi K))^2, below
// 6.2e-6, times the one before, so its first twenty terms are more than a
// long double can show. In the sum over values, the terms of m with
// n m / K > 50 are below e^-50 and dropped.
constexpr uint64_t VALEURS_PAR_ELEMENT = 64;
constexpr long double EXPOSANT_NEGLIGE = 50.0L;

// r^e by squaring, marked once a step does not fit.
Rationnel puissance(Rationnel r, uint64_t e) {
  Rationnel p(1);
  for (; e > 0 && p.exact(); e /= 2) {
    if (e % 2 == 1) p *= r;
    if (e > 1) r *= r;
  }
  return p;
}

// Sum over values: with m = K - j for the j values below the new one,
// S = H_{K-1} - (K-1)/K - sum_{m=1}^{K-1} (1 - m/K)^n / m.
Attendu minimumsParValeurs(uint64_t n, uint64_t K) {
  const Attendu h = harmonique(K - 1);
  Rationnel s = h.approche ? Rationnel::deborde()
                           : h.exacte - Rationnel(entier(K - 1)) / entier(K);
  for (uint64_t m = 1; m < K && s.exact(); ++m) {
    s -= puissance(Rationnel(entier(K - m)) / entier(K), n) / entier(m);
  }
  if (s.exact()) return exact(s);
  const auto kl = static_cast<long double>(K);
  const auto nl = static_cast<long double>(n);
  long double a = harmoniqueApprochee(K - 1) - (kl - 1.0L) / kl;
  const auto dernier =
      std::min<long double>(kl - 1.0L, std::ceil(EXPOSANT_NEGLIGE * kl / nl));
  for (uint64_t m = 1; static_cast<long double>(m) <= dernier; ++m) {
    const auto ml = static_cast<long double>(m);
    a -= std::exp(nl * std::log1p(-ml / kl)) / ml;
  }
  return approche(a);
}

// The same sum through Faulhaber's formula, summed over k in closed form:
// S = H_n - 1 + sum_{i=1}^{n-1} B_i (C(n, i) - 1) / (i K^i).
Attendu minimumsParPuissances(uint64_t n, uint64_t K) {
  const uint64_t termes = std::min(n - 1, BERNOULLI_MAX);
  if (const Attendu h = harmonique(n); n - 1 <= BERNOULLI_MAX && !h.approche) {
    Rationnel s = h.exacte - Rationnel(1);
    Rationnel binomial(1);  // C(n, i)
    Rationnel puissanceK(1);
    for (uint64_t i = 1; i <= termes && s.exact(); ++i) {
      binomial = binomial * entier(n - i + 1) / entier(i);
      puissanceK *= entier(K);
      const auto [num, den] = BERNOULLI[i];
      if (num != 0) {
        s += Rationnel(num, den) * (binomial - Rationnel(1)) /
             (entier(i) * puissanceK);
      }
    }
    if (s.exact()) return exact(s);
  }
  const auto kl = static_cast<long double>(K);
  long double s = harmoniqueApprochee(n) - 1.0L;
  long double binomial = 1;  // C(n, i) / K^i
  long double inverseK = 1;  // 1 / K^i
  for (uint64_t i = 1; i <= termes; ++i) {
    const auto il = static_cast<long double>(i);
    binomial *= static_cast<long double>(n - i + 1) / (il * kl);
    inverseK /= kl;
    const auto [num, den] = BERNOULLI[i];
    s += static_cast<long double>(num) / static_cast<long double>(den) *
         (binomial - inverseK) / il;
  }
  return approche(s);
}

bool fixe(const Modele& m) {
  return m.genre == Modele::Genre::croissante ||
         m.genre == Modele::Genre::constante;
}

}  // namespace

Modele modele(const Forme& forme) {
  switch (forme.genre) {
    case Forme::Genre::aleatoire:
    case Forme::Genre::valeurs:
      if (forme.valeurs == 1) return {Modele::Genre::constante};
      return {Modele::Genre::tirages, static_cast<uint64_t>(forme.valeurs)};
    case Forme::Genre::permutation:
      return {Modele::Genre::permutation};
    case Forme::Genre::croissante:
      return {Modele::Genre::croissante};
    case Forme::Genre::constante:
      return {Modele::Genre::constante};
    default:
      return {};
  }
}

Rationnel inversionsAttendues(const Modele& modele, uint64_t n) {
  const Rationnel paires = entier(n) * entier(n == 0 ? 0 : n - 1);
  switch (modele.genre) {
    case Modele::Genre::tirages:
      return paires * Rationnel(entier(modele.valeurs - 1)) /
             entier(4 * modele.valeurs);
    case Modele::Genre::permutation:
      return paires / entier(4);
    default:
      return Rationnel(0);
  }
}

Attendu nouveauxMinimums(const Modele& modele, uint64_t n) {
  if (n <= 1 || fixe(modele)) return {};
  if (modele.genre == Modele::Genre::permutation) {
    return harmonique(n) - exact(Rationnel(1));
  }
  const uint64_t K = modele.valeurs;
  if (K == 1) return {};
  return K <= VALEURS_PAR_ELEMENT * n ? minimumsParValeurs(n, K)
                                      : minimumsParPuissances(n, K);
}

Attentes attentes(const Algorithme& tri, const Modele& m, uint64_t n) {
  Attentes a;
  const bool modelise = m.genre != Modele::Genre::aucun;
  const bool tirages = m.genre == Modele::Genre::tirages;
  switch (tri.methode) {
    case Methode::insertion:
      // Writes = inversions + n - 1 and comparisons = writes - new minima,
      // on every input; no exchange, on any.
      if (modelise) {
        a.ecritures = exact(inversionsAttendues(m, n) + entier(n - 1));
        a.comparaisons = *a.ecritures - nouveauxMinimums(m, n);
      }
      a.echanges = exact(Rationnel(0));
      break;
    case Methode::fusion:
      a.ecritures = exact(entier(2 * elementsFusionnes(n)));
      a.echanges = exact(Rationnel(0));
      a.minComparaisons = minComparaisonsFusion(n);
      a.maxComparaisons = maxComparaisonsFusion(n);
      if (m.genre == Modele::Genre::permutation) {
        a.comparaisons = comparaisonsFusionPermutation(n);
      } else if (m.genre == Modele::Genre::constante) {
        a.comparaisons = exact(entier(comparaisonsFusionConstante(n)));
      } else if (tirages) {
        a.comparaisons = comparaisonsFusionTirages(n, m.valeurs);
      }
      break;
    case Methode::rapide:
      if (m.genre == Modele::Genre::permutation) {
        a.comparaisons = comparaisonsRapidePermutation(n);
        a.echanges = echangesRapidePermutation(n);
      } else if (tirages) {
        a.comparaisons = comparaisonsRapideTirages(n, m.valeurs);
        a.echanges = echangesRapideTirages(n, m.valeurs);
      } else if (fixe(m)) {
        // Every pivot is its range's largest on the fixed inputs: each
        // partition of L elements exchanges all of them, and leaves L - 1.
        a.comparaisons = exact(entier(n * (n - 1) / 2));
        a.echanges = exact(entier(n <= 1 ? 0 : n * (n + 1) / 2 - 1));
      }
      // Two writes an exchange.
      if (a.echanges) a.ecritures = *a.echanges * Rationnel(2);
      break;
    case Methode::bibliotheque:
      break;  // the library's sorts are not the program's to expect
  }
  return a;
}
