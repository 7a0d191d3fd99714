// The harmonic numbers: summed as fractions while they fit, then in long
// double, from the smallest terms up or from the asymptotic expansion.

#include "harmonique.hpp"

#include <cmath>

namespace {

// Above this, H_n is summed from its asymptotic expansion: its first
// neglected term, 1/(240 n^8), is far below a long double's last digit.
constexpr uint64_t HARMONIQUE_DIRECTE = 1000;
constexpr long double EULER_GAMMA = 0.577215664901532860606512090082402431L;

}  // namespace

Attendu harmonique(uint64_t n) {
  Rationnel h(0);
  for (uint64_t k = 1; k <= n && h.exact(); ++k) h += Rationnel(1, k);
  return h.exact() ? exact(h) : approche(harmoniqueApprochee(n));
}

long double harmoniqueApprochee(uint64_t n) {
  if (n <= HARMONIQUE_DIRECTE) {
    long double h = 0;
    // From the smallest terms up, for the last digits.
    for (uint64_t k = n; k >= 1; --k) h += 1.0L / static_cast<long double>(k);
    return h;
  }
  const auto x = static_cast<long double>(n);
  const long double x2 = 1.0L / (x * x);
  return std::log(x) + EULER_GAMMA + 1.0L / (2.0L * x) -
         x2 * (1.0L / 12.0L - x2 * (1.0L / 120.0L - x2 / 252.0L));
}
