// What a sort does with equal values: the pairs of them it leaves in the
// reverse of their input order, counted from where each element of the
// sorted table came from, and each element's rank among the equal values
// of the input, for the traces. For tri-stats' --stabilite.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tris/comptes.hpp"

// The pairs of equal values that a sort of entree[0, n) left in the reverse
// of their input order, from origines[0, n), the input position of each
// element of the sorted table: pairs k < l with entree[origines[k]] ==
// entree[origines[l]] and origines[k] > origines[l]. O(n log n); origines
// is left sorted within each run of equal values, and a scratch table of
// at most n / 2 positions is given back on return.
uint64_t pairesEgalesInversees(const int64_t* entree,
                               std::vector<Origine>& origines);

// The rank of each element of entree among the equal values of the input,
// counted from 1 in input order: 27 1 27 gives 1 1 2.
std::vector<uint64_t> rangsParmiLesEgales(const std::vector<int64_t>& entree);

// For one table of a trace and the input position of each of its elements:
// whether each element stands next to an equal one in the reverse of their
// input order.
std::vector<bool> horsOrdreDesEgales(const std::vector<int64_t>& table,
                                     const std::vector<uint64_t>& origines);

// `rang` in subscript digits (U+2080 to U+2089, one column each): 12 is
// "₁₂".
std::string indice(uint64_t rang);
