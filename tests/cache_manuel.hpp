// An independent model of what a sort costs a cache, for the tests: a
// plain least-recently-used cache (a list a set, most recent first,
// searched one line at a time) and the algorithms as taught, each element
// read and written through it, their scratch placed as the manual page
// says.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "stats/mesure/cache.hpp"

namespace cache_manuel {

using Niveaux = std::vector<NiveauCache>;

class CacheNaif {
 public:
  explicit CacheNaif(const Niveaux& niveaux) {
    for (const NiveauCache& n : niveaux) {
      const uint64_t voies = n.voies == 0 ? n.taille / n.ligne : n.voies;
      const uint64_t ensembles = n.taille / n.ligne / voies;
      niveaux_.push_back(
          {n.ligne, voies, std::vector<std::list<uint64_t>>(ensembles), 0});
    }
  }

  // Each level in turn, until one holds the line.
  void acceder(uint64_t adresse) {
    for (Niveau& n : niveaux_) {
      const uint64_t ligne = adresse / n.ligne;
      auto& ensemble = n.ensembles[ligne % n.ensembles.size()];
      const auto trouvee = std::find(ensemble.begin(), ensemble.end(), ligne);
      if (trouvee != ensemble.end()) {
        ensemble.erase(trouvee);
        ensemble.push_front(ligne);
        return;
      }
      ++n.defauts;
      if (ensemble.size() == n.voies) ensemble.pop_back();
      ensemble.push_front(ligne);
    }
  }

  std::vector<uint64_t> defauts() const {
    std::vector<uint64_t> d;
    for (const Niveau& n : niveaux_) d.push_back(n.defauts);
    return d;
  }

 private:
  struct Niveau {
    uint64_t ligne, voies;
    std::vector<std::list<uint64_t>> ensembles;
    uint64_t defauts;
  };
  std::vector<Niveau> niveaux_;
};

// The algorithms as taught, each element read and written through the
// cache, at the addresses the manual page gives: the table from 0, the heap
// after it from the next multiple of 16, a merge's ag after a 16-byte
// header and ad after ag's elements, rounded up to 16, and another header.
class Manuel {
 public:
  Manuel(std::vector<int64_t> table, const Niveaux& niveaux)
      : A_(std::move(table)), cache_(niveaux) {}

  std::vector<uint64_t> trier(char lettre) {
    if (lettre == 'i') insertion();
    if (lettre == 'f') sousTriFusion(0, A_.size());
    if (lettre == 'r') sousTriRapide(0, A_.size());
    return cache_.defauts();
  }

  const std::vector<int64_t>& table() const { return A_; }

 private:
  int64_t lire(uint64_t base, const std::vector<int64_t>& t, uint64_t k) {
    cache_.acceder(base + 8 * k);
    return t[k];
  }
  void ecrire(uint64_t base, std::vector<int64_t>& t, uint64_t k, int64_t v) {
    cache_.acceder(base + 8 * k);
    t[k] = v;
  }
  int64_t lireA(uint64_t k) { return lire(0, A_, k); }
  void ecrireA(uint64_t k, int64_t v) { ecrire(0, A_, k, v); }

  void insertion() {
    for (uint64_t i = 1; i < A_.size(); ++i) {
      const int64_t cle = lireA(i);
      uint64_t j = i - 1;
      while (j != UINT64_MAX && cle < lireA(j)) {
        ecrireA(j + 1, lireA(j));
        --j;
      }
      ecrireA(j + 1, cle);
    }
  }

  void fusion(uint64_t first, uint64_t middle, uint64_t size) {
    const uint64_t n1 = middle - first, n2 = size - middle;
    const uint64_t tas = (8 * A_.size() + 15) / 16 * 16;
    const uint64_t g = tas + 16;
    const uint64_t d = g + (8 * n1 + 15) / 16 * 16 + 16;
    std::vector<int64_t> ag(n1), ad(n2);
    for (uint64_t k = 0; k < n1; ++k) ecrire(g, ag, k, lireA(first + k));
    for (uint64_t k = 0; k < n2; ++k) ecrire(d, ad, k, lireA(middle + k));
    uint64_t indg = 0, indd = 0;
    for (uint64_t i = first; i < size; ++i) {
      if (indg == n1) {
        ecrireA(i, lire(d, ad, indd++));
      } else if (indd == n2) {
        ecrireA(i, lire(g, ag, indg++));
      } else if (lire(g, ag, indg) < lire(d, ad, indd)) {
        ecrireA(i, lire(g, ag, indg++));
      } else {
        ecrireA(i, lire(d, ad, indd++));
      }
    }
  }

  void sousTriFusion(uint64_t first, uint64_t size) {
    if (!(first + 1 < size)) return;
    const uint64_t middle = (first + size) / 2;
    sousTriFusion(first, middle);
    sousTriFusion(middle, size);
    fusion(first, middle, size);
  }

  void permuter(uint64_t i, uint64_t j) {
    const int64_t inter = lireA(i);
    ecrireA(i, lireA(j));
    ecrireA(j, inter);
  }

  uint64_t partition(uint64_t first, uint64_t size) {
    const int64_t pivot = lireA(size - 1);
    uint64_t i = first;
    for (uint64_t j = first; j + 2 <= size; ++j) {
      if (lireA(j) <= pivot) permuter(i++, j);
    }
    permuter(i, size - 1);
    return i;
  }

  // The program's order: the shorter part first (the left one when both
  // are as long).
  void sousTriRapide(uint64_t first, uint64_t size) {
    if (!(first + 1 < size)) return;
    const uint64_t middle = partition(first, size);
    if (middle - first <= size - middle - 1) {
      sousTriRapide(first, middle);
      sousTriRapide(middle + 1, size);
    } else {
      sousTriRapide(middle + 1, size);
      sousTriRapide(first, middle);
    }
  }

  std::vector<int64_t> A_;
  CacheNaif cache_;
};

// The misses of each level when the algorithm of `lettre` sorts `table`.
inline std::vector<uint64_t> defauts(char lettre,
                                     const std::vector<int64_t>& table,
                                     const Niveaux& niveaux) {
  return Manuel(table, niveaux).trier(lettre);
}

}  // namespace cache_manuel
