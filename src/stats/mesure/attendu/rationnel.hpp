// Figures computed exactly as fractions of 128-bit integers, for as long as
// they fit, and written with three decimals correctly rounded: the means
// of --tables, the ratios and the expected counts of --theorie.
#pragma once

#include <cstdint>
#include <string>

#include "contrat.hpp"

__extension__ typedef __int128 Entier128;
__extension__ typedef unsigned __int128 Naturel128;

// A fraction num/den in lowest terms (den > 0), or the mark that a step
// did not fit: every operation on a marked fraction gives a marked one, so
// a formula is written once and its result says whether it is exact.
// Numerators and denominators stay below 2^123 in magnitude, so that
// writing the decimals cannot overflow.
class Rationnel {
 public:
  constexpr Rationnel(Entier128 num = 0, Entier128 den = 1)
      : num_(num), den_(den) {
    reduire();
  }
  // The mark: a result that does not fit.
  static constexpr Rationnel deborde() {
    Rationnel r;
    r.den_ = 0;
    return r;
  }

  constexpr bool exact() const { return den_ != 0; }
  constexpr Entier128 numerateur() const { return num_; }
  constexpr Entier128 denominateur() const { return den_; }
  // The nearest long double (precondition: exact()).
  long double approche() const;

  friend Rationnel operator+(Rationnel a, Rationnel b);
  friend Rationnel operator-(Rationnel a, Rationnel b);
  friend Rationnel operator*(Rationnel a, Rationnel b);
  // Precondition: b is not 0.
  friend Rationnel operator/(Rationnel a, Rationnel b);
  Rationnel& operator+=(Rationnel b) { return *this = *this + b; }
  Rationnel& operator-=(Rationnel b) { return *this = *this - b; }
  Rationnel& operator*=(Rationnel b) { return *this = *this * b; }
  friend constexpr bool operator==(Rationnel a, Rationnel b) {
    return a.num_ == b.num_ && a.den_ == b.den_;
  }

 private:
  constexpr void reduire();
  Entier128 num_;
  Entier128 den_;
};

// The largest integer not above x (precondition: x.exact()).
Entier128 partieEntiere(Rationnel x);

// A figure that is exact, or an exact part plus a correction computed in
// long double where the exact one no longer fits: the correction is kept
// apart so that large exact parts (n^2/4) lose none of their decimals.
// The exact part is always exact (never the mark).
struct Attendu {
  Rationnel exacte;
  long double correction = 0;
  bool approche = false;  // whether `correction` was computed in long double

  // Exact where the exact parts' result fits; where it does not (two exact
  // fractions whose common denominator overflows), their integer parts are
  // added exactly and their fractional parts join the correction, so that
  // the figure keeps its decimals on both sides of the switch.
  friend Attendu operator+(const Attendu& a, const Attendu& b);
  friend Attendu operator-(const Attendu& a, const Attendu& b);
  // a times s, a fraction of small terms (an integer below 2^40, a half):
  // the same switch where the exact product does not fit.
  friend Attendu operator*(const Attendu& a, Rationnel s);
};

// An exact figure (precondition: r is, not the mark), and a figure of long
// double alone.
inline Attendu exact(Rationnel r) {
  TRI_PRECONDITION(r.exact());
  return {r};
}
inline Attendu approche(long double x) { return {Rationnel(0), x, true}; }

// x, non-negative, with three decimals rounded half up ("12.500"), exactly
// when x is exact (x.exacte must be: the long double part is the
// correction alone).
std::string troisDecimales(const Attendu& x);
std::string troisDecimales(Rationnel x);

// The decimal digits of x, of any magnitude.
std::string enDecimal(Naturel128 x);

// ---------------------------------------------------------------------------

constexpr Entier128 pgcd(Entier128 a, Entier128 b) {
  if (a < 0) a = -a;
  while (b != 0) {
    const Entier128 r = a % b;
    a = b;
    b = r < 0 ? -r : r;
  }
  return a;
}

constexpr void Rationnel::reduire() {
  // Beyond this magnitude a fraction counts as not fitting: ten times a
  // remainder still fits while its decimals are written.
  constexpr Entier128 LIMITE = Entier128{1} << 123;
  if (den_ == 0) return;
  if (den_ < 0) {
    num_ = -num_;
    den_ = -den_;
  }
  const Entier128 g = pgcd(num_, den_);
  if (g > 1) {
    num_ /= g;
    den_ /= g;
  }
  if (den_ >= LIMITE || num_ >= LIMITE || num_ <= -LIMITE) *this = deborde();
}

// A count as an exact fraction, n/1: a count below 2^64 always fits.
constexpr Rationnel entier(uint64_t n) {
  return Rationnel(static_cast<Entier128>(n));
}
