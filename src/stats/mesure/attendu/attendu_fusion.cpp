// Merge sort's expected counts: its merges' sizes, best and worst cases,
// and its mean comparisons, all through the recursion on halves (the
// top-down split makes O(log n) distinct merge sizes), exact in fractions
// where they fit, else in long double beside the exact sizes.

#include <bit>
#include <type_traits>
#include <utility>

#include "attendu_fusion.hpp"
#include "puissances.hpp"

namespace {

// (F(n), F(n+1)) for F(0) = F(1) = 0 and F(n) = F(a) + F(b) + cout(a, b),
// a = floor(n/2) and b = ceil(n/2): from the pair of floor(n/2), so in
// O(log n) steps.
template <typename T, typename Cout>
std::pair<T, T> parMoities(uint64_t n, Cout cout) {
  if (n <= 1) return {T(0), n == 0 ? T(0) : cout(1, 1)};
  const uint64_t m = n / 2;
  const auto [fm, fm1] = parMoities<T>(m, cout);
  const T impair = fm + fm1 + cout(m, m + 1);  // F(2m + 1)
  if (n % 2 == 0) return {fm + fm + cout(m, m), impair};
  return {impair, fm1 + fm1 + cout(m + 1, m + 1)};
}

template <typename T, typename Cout>
T parMoitie(uint64_t n, Cout cout) {
  return parMoities<T>(n, cout).first;
}

// What the merges' comparisons fall short of their sizes, on average over
// permutations: a/(b+1) + b/(a+1) per merge (the expected number of
// elements left in the other run when one is exhausted).
template <typename T>
T manqueFusion(uint64_t n) {
  return parMoitie<T>(n, [](uint64_t a, uint64_t b) {
    if constexpr (std::is_same_v<T, Rationnel>) {
      return Rationnel(entier(a)) / entier(b + 1) +
             Rationnel(entier(b)) / entier(a + 1);
    } else {
      const auto al = static_cast<long double>(a);
      const auto bl = static_cast<long double>(b);
      return al / (bl + 1.0L) + bl / (al + 1.0L);
    }
  });
}

// Exact figures need K^{a+1} below 2^123 for the merges' runs of a draws,
// so none past this size.
constexpr uint64_t EXACTE_MAX = 250;

}  // namespace

uint64_t elementsFusionnes(uint64_t n) {
  if (n <= 1) return 0;
  const auto niveaux = static_cast<uint64_t>(std::bit_width(n - 1));
  return n * niveaux - (uint64_t{1} << niveaux) + n;
}

uint64_t minComparaisonsFusion(uint64_t n) {
  return parMoitie<uint64_t>(n, [](uint64_t a, uint64_t) { return a; });
}

uint64_t maxComparaisonsFusion(uint64_t n) {
  // Each of the n - 1 merges compares at most once per element but its last.
  return n <= 1 ? 0 : elementsFusionnes(n) - (n - 1);
}

uint64_t comparaisonsFusionConstante(uint64_t n) {
  return parMoitie<uint64_t>(n, [](uint64_t, uint64_t b) { return b; });
}

Attendu comparaisonsFusionPermutation(uint64_t n) {
  const Rationnel tailles = entier(elementsFusionnes(n));
  const Rationnel manque = manqueFusion<Rationnel>(n);
  if (manque.exact()) return exact(tailles) - exact(manque);
  return {tailles, -manqueFusion<long double>(n), true};
}

Attendu comparaisonsFusionTirages(uint64_t n, uint64_t K) {
  const Rationnel tailles = entier(elementsFusionnes(n));
  // A merge of a left draws and b right ones stops with the right run's
  // draws above the left run's largest (when the left run is used up
  // first) or the left run's draws at least as large as the right run's
  // largest (the right head goes first on equal heads).
  if (n <= EXACTE_MAX) {
    const Rationnel manque = parMoitie<Rationnel>(n, [K](uint64_t a,
                                                         uint64_t b) {
      return entier(b) * moyennePuissance(a, K) +
             entier(a) * (moyennePuissance(b, K) + Rationnel(1) / entier(K));
    });
    if (manque.exact()) return exact(tailles) - exact(manque);
  }
  const auto kl = static_cast<long double>(K);
  const long double manque =
      parMoitie<long double>(n, [K, kl](uint64_t a, uint64_t b) {
        return static_cast<long double>(b) * moyennePuissanceApprochee(a, K) +
               static_cast<long double>(a) *
                   (moyennePuissanceApprochee(b, K) + 1.0L / kl);
      });
  return {tailles, -manque, true};
}
