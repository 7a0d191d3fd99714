// The three algorithms as a textbook writes them, counted one operation at a
// time, on elements tagged with their input position and compared by value
// alone: the independent counting and following that the program's counts
// and origins are checked against. Slow (no scans, no special paths), and
// meant to be.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tris/comptes.hpp"

namespace manuel {

// An element of the table and the position it had in the input.
struct Element {
  int64_t valeur;
  uint64_t origine;
};

inline std::vector<Element> etiqueter(const std::vector<int64_t>& table) {
  std::vector<Element> A;
  for (std::size_t k = 0; k < table.size(); ++k) A.push_back({table[k], k});
  return A;
}

inline std::vector<int64_t> valeurs(const std::vector<Element>& A) {
  std::vector<int64_t> v;
  for (const Element& x : A) v.push_back(x.valeur);
  return v;
}

// One step as the textbook algorithm makes it, in the order taught, with
// the whole table after it.
struct EtapeManuelle {
  std::string operation;  // insertion, merge or partition
  uint64_t first;
  std::optional<uint64_t> middle;
  uint64_t size;
  std::optional<uint64_t> position;
  uint64_t comparaisons, ecritures, profondeur;
  std::vector<int64_t> table;
  std::vector<uint64_t> origines;
};

// One fine step as the textbook algorithm makes it: what it does, and its
// two elements, where each is (table, ag, ad or cle) and its position there;
// for a call or a return, its range in a and b.
struct PasManuel {
  std::string operation;  // comparison, write, exchange, call or return
  std::string lieuA;
  uint64_t a;
  std::string lieuB;
  uint64_t b;
  uint64_t profondeur;  // calls and returns: their level, the top call 1

  bool operator==(const PasManuel&) const = default;
};

// What a run keeps beside its counts and the tagged table it leaves. Each
// record grows with the work, a fine step a comparison or write and a step
// its whole table: an insertion sort of 5000 draws among 50 values keeps
// 12 million fine steps and 5000 tables, a peak of 2.3 GB, so a run keeps
// only what its caller reads.
struct Releve {
  bool etapes = false;  // every step with the table after it
  bool pas = false;     // every fine step
};

struct Manuel {
  Releve releve;
  Comptes c;
  std::vector<PasManuel> pas;         // every fine step, in order, if kept
  uint64_t brouillon = 0;             // scratch in use now, in elements
  std::vector<EtapeManuelle> etapes;  // every step, as it ends, if kept
  Comptes avant;                      // the counts at the step before

  void noter(const char* operation, uint64_t first,
             std::optional<uint64_t> middle, uint64_t size,
             std::optional<uint64_t> position, uint64_t niveau,
             const std::vector<Element>& A) {
    if (!releve.etapes) {
      avant = c;
      return;
    }
    EtapeManuelle e{operation,
                    first,
                    middle,
                    size,
                    position,
                    c.comparaisons - avant.comparaisons,
                    c.ecritures - avant.ecritures,
                    niveau,
                    {},
                    {}};
    for (const Element& x : A) {
      e.table.push_back(x.valeur);
      e.origines.push_back(x.origine);
    }
    etapes.push_back(e);
    avant = c;
  }

  void profondeur(uint64_t niveau) {
    c.profondeur = std::max(c.profondeur, niveau);
  }

  void noterPas(const char* operation, const char* lieuA, uint64_t a,
                const char* lieuB, uint64_t b, uint64_t niveau = 0) {
    if (!releve.pas) return;
    pas.push_back({operation, lieuA, a, lieuB, b, niveau});
  }

  void insertion(std::vector<Element>& A) {
    for (uint64_t i = 1; i < A.size(); ++i) {
      const Element cle = A[i];
      uint64_t j = i - 1;
      while (j != UINT64_MAX &&
             (++c.comparaisons, noterPas("comparison", "cle", 0, "table", j),
              cle.valeur < A[j].valeur)) {
        A[j + 1] = A[j];
        ++c.ecritures;
        noterPas("write", "table", j, "table", j + 1);
        --j;
      }
      A[j + 1] = cle;
      ++c.ecritures;
      noterPas("write", "cle", 0, "table", j + 1);
      noter("insertion", 0, i, i + 1, j + 1, 0, A);
    }
  }

  void fusion(std::vector<Element>& A, uint64_t first, uint64_t middle,
              uint64_t size) {
    const uint64_t n1 = middle - first, n2 = size - middle;
    std::vector<Element> ag(n1), ad(n2);
    c.allocations += 2;
    brouillon += n1 + n2;
    c.brouillonMax = std::max(c.brouillonMax, brouillon);
    for (uint64_t k = 0; k < n1; ++k, ++c.ecritures) {
      ag[k] = A[first + k];
      noterPas("write", "table", first + k, "ag", k);
    }
    for (uint64_t k = 0; k < n2; ++k, ++c.ecritures) {
      ad[k] = A[middle + k];
      noterPas("write", "table", middle + k, "ad", k);
    }
    uint64_t indg = 0, indd = 0;
    for (uint64_t i = first; i < size; ++i, ++c.ecritures) {
      const auto gauche = [&] {
        noterPas("write", "ag", indg, "table", i);
        A[i] = ag[indg++];
      };
      const auto droite = [&] {
        noterPas("write", "ad", indd, "table", i);
        A[i] = ad[indd++];
      };
      if (indg == n1) {
        droite();
      } else if (indd == n2) {
        gauche();
      } else if (++c.comparaisons,
                 noterPas("comparison", "ag", indg, "ad", indd),
                 ag[indg].valeur < ad[indd].valeur) {
        gauche();
      } else {
        droite();
      }
    }
    brouillon -= n1 + n2;
  }

  void sousTriFusion(std::vector<Element>& A, uint64_t first, uint64_t size,
                     uint64_t niveau) {
    profondeur(niveau);
    noterPas("call", "", first, "", size, niveau);
    if (!(first + 1 < size)) {
      noterPas("return", "", first, "", size, niveau);
      return;
    }
    const uint64_t middle = (first + size) / 2;
    sousTriFusion(A, first, middle, niveau + 1);
    sousTriFusion(A, middle, size, niveau + 1);
    fusion(A, first, middle, size);
    noter("merge", first, middle, size, std::nullopt, niveau, A);
    noterPas("return", "", first, "", size, niveau);
  }

  void permuter(std::vector<Element>& A, uint64_t i, uint64_t j) {
    noterPas("exchange", "table", i, "table", j);
    noterPas("write", "table", j, "table", i);
    noterPas("write", "table", i, "table", j);
    std::swap(A[i], A[j]);
    ++c.echanges;
    c.ecritures += 2;
  }

  uint64_t partition(std::vector<Element>& A, uint64_t first, uint64_t size) {
    const int64_t pivot = A[size - 1].valeur;
    uint64_t i = first;
    for (uint64_t j = first; j + 2 <= size; ++j) {
      ++c.comparaisons;
      noterPas("comparison", "table", j, "table", size - 1);
      if (A[j].valeur <= pivot) permuter(A, i++, j);
    }
    permuter(A, i, size - 1);
    return i;
  }

  void sousTriRapide(std::vector<Element>& A, uint64_t first, uint64_t size,
                     uint64_t niveau) {
    profondeur(niveau);
    noterPas("call", "", first, "", size, niveau);
    if (!(first + 1 < size)) {
      noterPas("return", "", first, "", size, niveau);
      return;
    }
    const uint64_t middle = partition(A, first, size);
    noter("partition", first, std::nullopt, size, middle, niveau, A);
    sousTriRapide(A, first, middle, niveau + 1);
    sousTriRapide(A, middle + 1, size, niveau + 1);
    noterPas("return", "", first, "", size, niveau);
  }
};

// The algorithm of `lettre` run on `table`'s elements, tagged, keeping
// what `releve` asks for beside the counts.
inline Manuel trier(char lettre, const std::vector<int64_t>& table,
                    std::vector<Element>& A, Releve releve = {}) {
  A = etiqueter(table);
  Manuel m;
  m.releve = releve;
  if (lettre == 'i') m.insertion(A);
  if (lettre == 'f') m.sousTriFusion(A, 0, A.size(), 1);
  if (lettre == 'r') m.sousTriRapide(A, 0, A.size(), 1);
  return m;
}

// The fine steps of each algorithm on a copy of `table`.
inline std::vector<PasManuel> pas(char lettre,
                                  const std::vector<int64_t>& table) {
  std::vector<Element> A;
  return trier(lettre, table, A, {.pas = true}).pas;
}

// Each algorithm counted on a copy of `table`.
inline Comptes compter(char lettre, const std::vector<int64_t>& table) {
  std::vector<Element> A;
  return trier(lettre, table, A).c;
}

// The steps of each algorithm on a copy of `table`.
inline std::vector<EtapeManuelle> etapes(char lettre,
                                         const std::vector<int64_t>& table) {
  std::vector<Element> A;
  return trier(lettre, table, A, {.etapes = true}).etapes;
}

// The sort of `lettre` replayed on `table`'s elements, tagged: the textbook
// algorithm (i, f, r), or the library's sort (s, t) compared by value
// alone.
inline std::vector<Element> rejouer(char lettre,
                                    const std::vector<int64_t>& table) {
  std::vector<Element> A = etiqueter(table);
  const auto moins = [](const Element& a, const Element& b) {
    return a.valeur < b.valeur;
  };
  if (lettre == 's') {
    std::sort(A.begin(), A.end(), moins);
  } else if (lettre == 't') {
    std::stable_sort(A.begin(), A.end(), moins);
  } else {
    trier(lettre, table, A);
  }
  return A;
}

// Pairs k < l of equal values with the later input position first, one by
// one.
inline uint64_t pairesInversees(const std::vector<Element>& triee) {
  uint64_t paires = 0;
  for (std::size_t k = 0; k < triee.size(); ++k) {
    for (std::size_t l = k + 1; l < triee.size(); ++l) {
      paires += triee[k].valeur == triee[l].valeur &&
                triee[k].origine > triee[l].origine;
    }
  }
  return paires;
}

// The trace of `tri-stats --trace lettre --csv` on `table`, as the textbook
// steps give it.
inline std::string traceCsv(char lettre, const std::vector<int64_t>& table) {
  const auto valeurs = [](const auto& t) {
    std::string texte;
    for (std::size_t k = 0; k < t.size(); ++k) {
      if (k > 0) texte += ' ';
      texte += std::to_string(t[k]);
    }
    return texte;
  };
  const auto option = [](std::optional<uint64_t> x) {
    return x ? std::to_string(*x) : std::string();
  };
  std::vector<uint64_t> positions;
  for (const Element& x : etiqueter(table)) positions.push_back(x.origine);
  std::string texte =
      "step,operation,first,middle,size,position,comparisons,writes,depth,"
      "table,origins\n0,input,,,,,0,0,0," +
      valeurs(table) + "," + valeurs(positions) + "\n";
  uint64_t k = 0;
  for (const EtapeManuelle& e : etapes(lettre, table)) {
    texte += std::to_string(++k) + "," + e.operation + "," +
             std::to_string(e.first) + "," + option(e.middle) + "," +
             std::to_string(e.size) + "," + option(e.position) + "," +
             std::to_string(e.comparaisons) + "," +
             std::to_string(e.ecritures) + "," + std::to_string(e.profondeur) +
             "," + valeurs(e.table) + "," + valeurs(e.origines) + "\n";
  }
  return texte;
}

}  // namespace manuel
