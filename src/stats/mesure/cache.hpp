// What a sort costs a data cache: every element read and write of the
// program's sorts (as the algorithm is taught, in the order the program
// makes its steps) through a model of a cache of one or more levels, each
// least recently used within its sets, allocating on writes and counting
// no write-back, each level seeing the misses of the one above. Exact and
// the same on every machine: the table starts on a line boundary, and each
// merge's scratch tables are placed by a model of the allocator. For
// tri-stats' --cache.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "limites.hpp"
#include "tris/comptes.hpp"

// One level: `taille` bytes in lines of `ligne` bytes, `voies` lines a set
// (0 where the level is fully associative: one set of all its lines).
struct NiveauCache {
  uint64_t taille = 0;
  uint64_t ligne = 0;
  uint64_t voies = 0;
};

// What is wrong with a level whose `ligne` and `voies` were read, below
// `dessus` (the level above it, if any): a line that is not a power of two
// from 8 to LIGNE_MAX bytes or is shorter than the line above, a size that
// is not a whole number of sets, more ways than lines; in French, for a
// message, or nothing.
std::optional<std::string> verifierNiveau(const NiveauCache& niveau,
                                          const NiveauCache* dessus);

// Bytes a model of these levels takes, whatever the table's size.
uint64_t octetsDuModele(const std::vector<NiveauCache>& niveaux);

// The model: levels that have been checked (verifierNiveau), at most
// NIVEAUX_CACHE_MAX of them holding at most LIGNES_MAX lines in all, empty
// at first.
class Cache {
 public:
  explicit Cache(const std::vector<NiveauCache>& niveaux);
  ~Cache();
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;

  // Every level empty, no miss counted.
  void vider();

  // The element of 8 bytes at `adresse` (a multiple of 8) is read or
  // written.
  void toucher(uint64_t adresse);

  // The elements at a then at b, `fois` times over.
  void alterner(uint64_t a, uint64_t b, uint64_t fois);

  // The misses of each level since it was emptied, the first level first.
  std::vector<uint64_t> defauts() const;

  // The first level's line, in bytes.
  uint64_t ligne() const;

 private:
  class Niveau;
  void propager(std::size_t niveau, uint64_t adresse);
  bool memeEnsemble(uint64_t a, uint64_t b) const;  // at the first level
  void alternerDepuis(std::size_t niveau, uint64_t a, uint64_t b,
                      uint64_t fois);

  std::vector<Niveau> niveaux_;
  // The first level's last line touched, and the one before it.
  uint64_t derniere_;
  uint64_t avantDerniere_;
};

// Where the model places a sort's tables, in bytes from the table's first
// element, the table's element k at 8 k: the heap goes on right after the
// table, whose block ends on a 16-byte boundary. A merge takes its two
// scratch tables at the top of the heap, ag's block and then ad's, each a
// 16-byte header and its elements rounded up to 16 bytes, and gives both
// back before the next merge takes its own: as glibc's malloc places blocks
// taken from the top of its heap and given back to it.
struct Placement {
  uint64_t table = 0;
  uint64_t gauche = 0;
  uint64_t droite = 0;
};
// The tables of a merge whose left run has n1 elements, in a table of n.
Placement placement(uint64_t n, uint64_t n1);

// The misses of each level of `cache` (emptied first) while `observer`
// sorts a copy of table[0, n) made in `travail`, telling each element read
// and write; table is left as it was.
std::vector<uint64_t> defautsDeCache(
    Comptes (*observer)(int64_t*, uint64_t, Acces&), const int64_t* table,
    uint64_t n, Cache& cache, std::vector<int64_t>& travail);
