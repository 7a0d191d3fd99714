// The three algorithms as a textbook writes them, counted one operation at a
// time: the independent counting that the program's counts are checked
// against. Slow (no scans, no special paths), and meant to be.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "comptes.hpp"

namespace manuel {

struct Manuel {
  Comptes c;
  uint64_t brouillon = 0;  // scratch in use now, in elements

  void profondeur(uint64_t niveau) {
    c.profondeur = std::max(c.profondeur, niveau);
  }

  void insertion(std::vector<int64_t>& A) {
    for (uint64_t i = 1; i < A.size(); ++i) {
      const int64_t cle = A[i];
      uint64_t j = i - 1;
      while (j != UINT64_MAX && (++c.comparaisons, cle < A[j])) {
        A[j + 1] = A[j];
        ++c.ecritures;
        --j;
      }
      A[j + 1] = cle;
      ++c.ecritures;
    }
  }

  void fusion(std::vector<int64_t>& A, uint64_t first, uint64_t middle,
              uint64_t size) {
    const uint64_t n1 = middle - first, n2 = size - middle;
    std::vector<int64_t> ag(n1), ad(n2);
    c.allocations += 2;
    brouillon += n1 + n2;
    c.brouillonMax = std::max(c.brouillonMax, brouillon);
    for (uint64_t k = 0; k < n1; ++k, ++c.ecritures) ag[k] = A[first + k];
    for (uint64_t k = 0; k < n2; ++k, ++c.ecritures) ad[k] = A[middle + k];
    uint64_t indg = 0, indd = 0;
    for (uint64_t i = first; i < size; ++i, ++c.ecritures) {
      if (indg == n1) {
        A[i] = ad[indd++];
      } else if (indd == n2) {
        A[i] = ag[indg++];
      } else if (++c.comparaisons, ag[indg] < ad[indd]) {
        A[i] = ag[indg++];
      } else {
        A[i] = ad[indd++];
      }
    }
    brouillon -= n1 + n2;
  }

  void sousTriFusion(std::vector<int64_t>& A, uint64_t first, uint64_t size,
                     uint64_t niveau) {
    profondeur(niveau);
    if (!(first + 1 < size)) return;
    const uint64_t middle = (first + size) / 2;
    sousTriFusion(A, first, middle, niveau + 1);
    sousTriFusion(A, middle, size, niveau + 1);
    fusion(A, first, middle, size);
  }

  void permuter(std::vector<int64_t>& A, uint64_t i, uint64_t j) {
    std::swap(A[i], A[j]);
    ++c.echanges;
    c.ecritures += 2;
  }

  uint64_t partition(std::vector<int64_t>& A, uint64_t first, uint64_t size) {
    const int64_t pivot = A[size - 1];
    uint64_t i = first;
    for (uint64_t j = first; j + 2 <= size; ++j) {
      if (++c.comparaisons, A[j] <= pivot) permuter(A, i++, j);
    }
    permuter(A, i, size - 1);
    return i;
  }

  void sousTriRapide(std::vector<int64_t>& A, uint64_t first, uint64_t size,
                     uint64_t niveau) {
    profondeur(niveau);
    if (!(first + 1 < size)) return;
    const uint64_t middle = partition(A, first, size);
    sousTriRapide(A, first, middle, niveau + 1);
    sousTriRapide(A, middle + 1, size, niveau + 1);
  }
};

// Each algorithm counted on a copy of `table`.
inline Comptes compter(char lettre, std::vector<int64_t> table) {
  Manuel m;
  if (lettre == 'i') m.insertion(table);
  if (lettre == 'f') m.sousTriFusion(table, 0, table.size(), 1);
  if (lettre == 'r') m.sousTriRapide(table, 0, table.size(), 1);
  return m.c;
}

}  // namespace manuel
