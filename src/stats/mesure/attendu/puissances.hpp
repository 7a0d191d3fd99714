// The piece every expected count on K values is made of: the mean of
// (V/K)^m for V drawn uniformly among 0, ..., K - 1,
//
//   F_m(K) = (1/K) sum_{v=0}^{K-1} (v/K)^m      (F_0 = 1, 0^0 being 1),
//
// exact as a fraction where it fits, else in long double: summed value by
// value where K is small beside m (its terms fall off as e^{-m u/K}), and
// from Faulhaber's formula where K is large (its terms fall off as
// (m / 2 pi K)^2 each), so that either costs a few dozen terms.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "rationnel.hpp"

// Bernoulli numbers B_0 to B_30 (B_1 = -1/2), numerator and denominator.
inline constexpr std::pair<int64_t, int64_t> BERNOULLI[] = {
    {1, 1},
    {-1, 2},
    {1, 6},
    {0, 1},
    {-1, 30},
    {0, 1},
    {1, 42},
    {0, 1},
    {-1, 30},
    {0, 1},
    {5, 66},
    {0, 1},
    {-691, 2730},
    {0, 1},
    {7, 6},
    {0, 1},
    {-3617, 510},
    {0, 1},
    {43867, 798},
    {0, 1},
    {-174611, 330},
    {0, 1},
    {854513, 138},
    {0, 1},
    {-236364091, 2730},
    {0, 1},
    {8553103, 6},
    {0, 1},
    {-23749461029, 870},
    {0, 1},
    {8615841276005, 14322}};
inline constexpr uint64_t BERNOULLI_MAX = std::size(BERNOULLI) - 1;

// F_0(K), ..., F_M(K) exactly (K >= 1), each marked where it does not fit
// (its denominator K^{m+1} past 2^123, or K > 4096 and m > BERNOULLI_MAX).
std::vector<Rationnel> moyennesPuissances(uint64_t M, uint64_t K);

// F_m(K) exactly, or marked.
Rationnel moyennePuissance(uint64_t m, uint64_t K);

// F_m(K) in long double (K >= 1), within a few parts in 10^18.
long double moyennePuissanceApprochee(uint64_t m, uint64_t K);

// F_m(K) - F_{m+1}(K) in long double, without the cancellation of the two
// (they are about 1/m, their difference about 1/m^2): from Faulhaber's
// formula term by term. Precondition: K > m + 1.
long double ecartPuissancesApproche(uint64_t m, uint64_t K);
