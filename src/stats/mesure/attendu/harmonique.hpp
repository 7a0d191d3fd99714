// The harmonic numbers every expected count of insertion and quick sort is
// made of, exact as long as fractions of 128 bits hold them and in long
// double beyond: a room of their own below the sorts' expectations, which
// all read them.
#pragma once

#include <cstdint>

#include "rationnel.hpp"

// H_n = 1 + 1/2 + ... + 1/n: exact up to about n = 90, then in long double.
Attendu harmonique(uint64_t n);

// H_n in long double: summed from the smallest term where n is small, from
// its asymptotic expansion beyond.
long double harmoniqueApprochee(uint64_t n);
