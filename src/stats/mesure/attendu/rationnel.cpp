// Fractions of 128-bit integers, each step checked for overflow, and their
// decimals written exactly.

#include "rationnel.hpp"

#include <algorithm>
#include <cmath>

#include "contrat.hpp"

namespace {

// a * b + c * d, or nothing where a step overflows.
bool produitsSommes(Entier128 a, Entier128 b, Entier128 c, Entier128 d,
                    Entier128& resultat) {
  Entier128 ab = 0;
  Entier128 cd = 0;
  return !__builtin_mul_overflow(a, b, &ab) &&
         !__builtin_mul_overflow(c, d, &cd) &&
         !__builtin_add_overflow(ab, cd, &resultat);
}

Rationnel somme(Rationnel a, Rationnel b, Entier128 signe) {
  if (!a.exact() || !b.exact()) return Rationnel::deborde();
  // Over the least common denominator, which keeps the operands small.
  const Entier128 g = pgcd(a.denominateur(), b.denominateur());
  const Entier128 da = a.denominateur() / g;
  const Entier128 db = b.denominateur() / g;
  Entier128 num = 0;
  Entier128 den = 0;
  if (!produitsSommes(a.numerateur(), db, signe * b.numerateur(), da, num) ||
      __builtin_mul_overflow(a.denominateur(), db, &den)) {
    return Rationnel::deborde();
  }
  return {num, den};
}

}  // namespace

long double Rationnel::approche() const {
  return static_cast<long double>(num_) / static_cast<long double>(den_);
}

Rationnel operator+(Rationnel a, Rationnel b) { return somme(a, b, 1); }
Rationnel operator-(Rationnel a, Rationnel b) { return somme(a, b, -1); }

Rationnel operator*(Rationnel a, Rationnel b) {
  if (!a.exact() || !b.exact()) return Rationnel::deborde();
  // Crossed reductions first: a/b * c/d = (a/g1)(c/g2) / ((b/g2)(d/g1)).
  const Entier128 g1 = pgcd(a.num_, b.den_);
  const Entier128 g2 = pgcd(b.num_, a.den_);
  Entier128 num = 0;
  Entier128 den = 0;
  if (__builtin_mul_overflow(a.num_ / g1, b.num_ / g2, &num) ||
      __builtin_mul_overflow(a.den_ / g2, b.den_ / g1, &den)) {
    return Rationnel::deborde();
  }
  return {num, den};
}

Rationnel operator/(Rationnel a, Rationnel b) {
  if (!b.exact()) return Rationnel::deborde();
  return a * Rationnel(b.den_, b.num_);
}

Entier128 partieEntiere(Rationnel x) {
  TRI_PRECONDITION(x.exact());
  Entier128 q = x.numerateur() / x.denominateur();
  if (x.numerateur() % x.denominateur() < 0) --q;
  return q;
}

namespace {

// a as its integer part, exact, and the rest of its exact part added to its
// correction: the form that takes any sum or small product.
Attendu scinder(const Attendu& a) {
  const Entier128 entiere = partieEntiere(a.exacte);
  const Rationnel reste = a.exacte - Rationnel(entiere);
  return {Rationnel(entiere), a.correction + reste.approche(), true};
}

Attendu additionner(const Attendu& a, const Attendu& b, Entier128 signe) {
  const Rationnel s = a.exacte + Rationnel(signe) * b.exacte;
  const long double c =
      a.correction + static_cast<long double>(signe) * b.correction;
  if (s.exact()) return {s, c, a.approche || b.approche};
  const Attendu ea = scinder(a);
  const Attendu eb = scinder(b);
  return {ea.exacte + Rationnel(signe) * eb.exacte,
          ea.correction + static_cast<long double>(signe) * eb.correction,
          true};
}

}  // namespace

Attendu operator+(const Attendu& a, const Attendu& b) {
  return additionner(a, b, 1);
}

Attendu operator-(const Attendu& a, const Attendu& b) {
  return additionner(a, b, -1);
}

Attendu operator*(const Attendu& a, Rationnel s) {
  const long double facteur = s.approche();
  const Rationnel p = a.exacte * s;
  if (p.exact()) return {p, a.correction * facteur, a.approche};
  const Attendu e = scinder(a);
  return {e.exacte * s, e.correction * facteur, true};
}

std::string enDecimal(Naturel128 x) {
  std::string chiffres;
  do {
    chiffres += static_cast<char>('0' + static_cast<int>(x % 10));
    x /= 10;
  } while (x != 0);
  std::reverse(chiffres.begin(), chiffres.end());
  return chiffres;
}

std::string troisDecimales(Rationnel x) { return troisDecimales(Attendu{x}); }

std::string troisDecimales(const Attendu& x) {
  if (!x.exacte.exact()) return "";  // never built so: the formulas keep it
  // Thousandths = floor(1000 x + 1/2), from the integer part and the
  // remainder r / den (0 <= r < den < 2^123, so 10 r fits).
  const Entier128 den = x.exacte.denominateur();
  Entier128 entiere = x.exacte.numerateur() / den;
  Entier128 reste = x.exacte.numerateur() % den;
  if (reste < 0) {
    reste += den;
    --entiere;
  }
  Entier128 milliemes = 0;
  if (!x.approche) {
    for (int k = 0; k < 3; ++k) {
      milliemes = milliemes * 10 + reste * 10 / den;
      reste = reste * 10 % den;
    }
    if (2 * reste >= den) ++milliemes;
  } else {
    // The exact fraction's remainder and the correction, both small, in
    // long double; the integer part stays exact.
    const long double fraction =
        static_cast<long double>(reste) / static_cast<long double>(den) +
        x.correction;
    const long double plancher = std::floor(fraction);
    entiere += static_cast<Entier128>(plancher);
    milliemes = static_cast<Entier128>(
        std::floor((fraction - plancher) * 1000.0L + 0.5L));
  }
  entiere += milliemes / 1000;
  milliemes %= 1000;
  const std::string m = enDecimal(static_cast<Naturel128>(milliemes));
  return enDecimal(static_cast<Naturel128>(std::max<Entier128>(entiere, 0))) +
         "." + std::string(3 - m.size(), '0') + m;
}
