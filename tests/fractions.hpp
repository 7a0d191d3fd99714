// Exact figures of any size for the tests: signed integers of 32-bit limbs,
// fractions of them (never reduced: the tests build them over the
// denominators their formulas have), and the three decimals rounded half
// up that the program writes, to hold its 128-bit fractions and long
// double figures against.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace fractions {

class Entier {
 public:
  Entier(int64_t v = 0) : negatif_(v < 0) {  // NOLINT: a number is one
    auto m = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v)
                   : static_cast<uint64_t>(v);
    for (; m != 0; m >>= 32) limbes_.push_back(static_cast<uint32_t>(m));
  }

  bool zero() const { return limbes_.empty(); }
  bool negatif() const { return negatif_; }

  friend Entier operator+(const Entier& a, const Entier& b) {
    if (a.negatif_ == b.negatif_) return signe(ajouter(a, b), a.negatif_);
    // Opposite signs: the larger magnitude less the smaller.
    if (comparer(a, b) >= 0) return signe(retirer(a, b), a.negatif_);
    return signe(retirer(b, a), b.negatif_);
  }
  friend Entier operator-(const Entier& a, Entier b) {
    b.negatif_ = !b.negatif_ && !b.zero();
    return a + b;
  }
  friend Entier operator*(const Entier& a, const Entier& b) {
    Entier r;
    if (a.zero() || b.zero()) return r;
    std::vector<uint64_t> p(a.limbes_.size() + b.limbes_.size() + 1, 0);
    for (std::size_t i = 0; i < a.limbes_.size(); ++i) {
      uint64_t retenue = 0;
      for (std::size_t j = 0; j < b.limbes_.size(); ++j) {
        const uint64_t t =
            p[i + j] + uint64_t{a.limbes_[i]} * b.limbes_[j] + retenue;
        p[i + j] = t & 0xffffffffu;
        retenue = t >> 32;
      }
      for (std::size_t k = i + b.limbes_.size(); retenue != 0; ++k) {
        const uint64_t t = p[k] + retenue;
        p[k] = t & 0xffffffffu;
        retenue = t >> 32;
      }
    }
    for (const uint64_t l : p) r.limbes_.push_back(static_cast<uint32_t>(l));
    r.normaliser();
    r.negatif_ = a.negatif_ != b.negatif_;
    return r;
  }
  Entier& operator+=(const Entier& b) { return *this = *this + b; }
  Entier& operator-=(const Entier& b) { return *this = *this - b; }
  Entier& operator*=(const Entier& b) { return *this = *this * b; }

  // The quotient rounded down of a non-negative a by a positive d.
  friend Entier quotient(const Entier& a, const Entier& d) {
    Entier q, reste;
    for (std::size_t bit = 32 * a.limbes_.size(); bit-- > 0;) {
      reste = reste + reste + Entier((a.limbes_[bit / 32] >> (bit % 32)) & 1);
      q = q + q;
      if (comparer(reste, d) >= 0) {
        reste = retirer(reste, d);
        q = q + Entier(1);
      }
    }
    return q;
  }

  // The value, for one that fits in 64 bits.
  uint64_t petit() const {
    uint64_t v = 0;
    for (std::size_t k = limbes_.size(); k-- > 0;) v = (v << 32) | limbes_[k];
    return v;
  }

  friend Entier puissance(Entier x, uint64_t e) {
    Entier r(1);
    for (; e > 0; e /= 2) {
      if (e % 2 == 1) r *= x;
      if (e > 1) x *= x;
    }
    return r;
  }

 private:
  static Entier signe(Entier r, bool negatif) {
    r.negatif_ = negatif && !r.zero();
    return r;
  }
  // Magnitudes.
  static int comparer(const Entier& a, const Entier& b) {
    if (a.limbes_.size() != b.limbes_.size()) {
      return a.limbes_.size() < b.limbes_.size() ? -1 : 1;
    }
    for (std::size_t k = a.limbes_.size(); k-- > 0;) {
      if (a.limbes_[k] != b.limbes_[k])
        return a.limbes_[k] < b.limbes_[k] ? -1 : 1;
    }
    return 0;
  }
  static Entier ajouter(const Entier& a, const Entier& b) {
    Entier r;
    uint64_t retenue = 0;
    for (std::size_t k = 0; k < std::max(a.limbes_.size(), b.limbes_.size());
         ++k) {
      retenue += (k < a.limbes_.size() ? a.limbes_[k] : 0u) +
                 uint64_t{k < b.limbes_.size() ? b.limbes_[k] : 0u};
      r.limbes_.push_back(static_cast<uint32_t>(retenue));
      retenue >>= 32;
    }
    if (retenue != 0) r.limbes_.push_back(static_cast<uint32_t>(retenue));
    return r;
  }
  // |a| - |b| for |a| >= |b|.
  static Entier retirer(const Entier& a, const Entier& b) {
    Entier r;
    int64_t emprunt = 0;
    for (std::size_t k = 0; k < a.limbes_.size(); ++k) {
      int64_t t = int64_t{a.limbes_[k]} - emprunt -
                  (k < b.limbes_.size() ? int64_t{b.limbes_[k]} : 0);
      emprunt = t < 0;
      if (t < 0) t += int64_t{1} << 32;
      r.limbes_.push_back(static_cast<uint32_t>(t));
    }
    r.normaliser();
    return r;
  }
  void normaliser() {
    while (!limbes_.empty() && limbes_.back() == 0) limbes_.pop_back();
    if (limbes_.empty()) negatif_ = false;
  }

  bool negatif_ = false;
  std::vector<uint32_t> limbes_;  // the magnitude, least significant first
};

Entier quotient(const Entier& a, const Entier& d);
Entier puissance(Entier x, uint64_t e);

// num / den, den > 0.
struct Fraction {
  Entier num;
  Entier den = 1;

  friend Fraction operator+(const Fraction& a, const Fraction& b) {
    return {a.num * b.den + b.num * a.den, a.den * b.den};
  }
  friend Fraction operator-(const Fraction& a, const Fraction& b) {
    return {a.num * b.den - b.num * a.den, a.den * b.den};
  }
  friend Fraction operator*(const Fraction& a, const Fraction& b) {
    return {a.num * b.num, a.den * b.den};
  }
};

// x, not negative, with three decimals rounded half up, as the program
// writes its figures: floor((2000 num + den) / (2 den)) thousandths.
inline std::string troisDecimales(const Fraction& x) {
  const Entier milliemes =
      quotient(x.num * Entier(2000) + x.den, x.den * Entier(2));
  // Its decimal digits, from the thousandths.
  std::string chiffres;
  Entier reste = milliemes;
  do {
    const Entier q = quotient(reste, Entier(10));
    chiffres += static_cast<char>('0' + (reste - q * Entier(10)).petit());
    reste = q;
  } while (!reste.zero());
  while (chiffres.size() < 4) chiffres += '0';
  std::reverse(chiffres.begin(), chiffres.end());
  const std::size_t point = chiffres.size() - 3;
  return chiffres.substr(0, point) + "." + chiffres.substr(point);
}

}  // namespace fractions
