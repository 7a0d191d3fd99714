// What each sort does, counted: comparisons, element writes, exchanges,
// scratch and recursion depth, as the algorithm is taught. The counts come
// from the program's own sorts, through a seam that costs nothing when
// counting is off: the positions the tuned code reaches (how far a scan
// went, where a pivot landed, how much of each run a merge placed) give
// them without counting element by element.
#pragma once

#include <cstdint>
#include <vector>

struct Comptes {
  // Element comparisons: insertion's cle < A[j] tests; the merge's
  // ag[indg] < ad[indd] tests, made while both runs hold elements; quick
  // sort's A[j] <= pivot tests.
  uint64_t comparaisons = 0;
  // Stores of an element into the table or a scratch table: insertion's
  // shifts and its store of cle; the merge's copies into scratch and every
  // element written back; two per exchange in quick sort.
  uint64_t ecritures = 0;
  // Quick sort's exchanges, exchanges of an element with itself included.
  uint64_t echanges = 0;
  // Scratch tables allocated: two per merge.
  uint64_t allocations = 0;
  // The most scratch in use at once, in elements: the largest merge's.
  uint64_t brouillonMax = 0;
  // The deepest nesting of the recursive worker as taught, both parts
  // sorted by recursive calls: the top call is 1, and a call on a range of
  // fewer than two elements counts.
  uint64_t profondeur = 0;
};

// Each sorts A[0, n) as triInsertion, triFusion and triRapide do, leaving
// the same table, and returns what it did.
Comptes compterInsertion(int64_t* A, uint64_t n);
Comptes compterFusion(int64_t* A, uint64_t n);
Comptes compterRapide(int64_t* A, uint64_t n);

// The input position of an element: a table holds fewer than 2^32.
using Origine = uint32_t;

// What a sort did, and where each element of the sorted table came from:
// origines[k] is the input position of the element at k.
struct Suivi {
  Comptes comptes;
  std::vector<Origine> origines;
};

// Each sorts A[0, n) as compterInsertion, compterFusion and compterRapide
// do, following each element from its input position; 4 bytes an element,
// and 2 more of scratch for merge sort.
Suivi suivreInsertion(int64_t* A, uint64_t n);
Suivi suivreFusion(int64_t* A, uint64_t n);
Suivi suivreRapide(int64_t* A, uint64_t n);

// Where an element a sort reads or writes lies: in the table it sorts, or
// in one of the two scratch tables of the merge in progress, ag and ad.
enum class Tableau : uint8_t { table, gauche, droite };

enum class Sens : uint8_t { montant, descendant };

// The element reads and writes of a sort as the algorithm is taught, in the
// order the program's sort makes its steps, for a model of a cache: each
// comparison reads both its elements, a copy reads one and writes the
// other, an exchange reads both then writes both. A write is told as a read
// is, a touch of its element: a cache that allocates on writes and does
// not count write-backs sees which element is touched, and when, and
// nothing else. Touches that follow each other come in one call where they
// can, so that a long shift or scan is one call; each call says which
// touches it stands for.
class Acces {
 public:
  virtual ~Acces() = default;
  // A merge takes its scratch tables, ag of n1 elements then ad of n2,
  // before its copies into them; it gives them back (ag, then ad) once it
  // has written every element back.
  virtual void prendre(uint64_t n1, uint64_t n2) = 0;
  virtual void rendre() = 0;
  // t[k].
  virtual void toucher(Tableau t, uint64_t k) = 0;
  // t[debut], t[debut + 1], ..., t[fin - 1] (montant), or the same from
  // t[fin - 1] down to t[debut] (descendant); nothing when debut >= fin.
  virtual void parcourir(Tableau t, uint64_t debut, uint64_t fin,
                         Sens sens) = 0;
  // For m from 0 to k - 1: a[pa + m] then b[pb + m] (montant), or a[pa - m]
  // then b[pb - m] (descendant).
  virtual void alterner(Tableau a, uint64_t pa, Tableau b, uint64_t pb,
                        uint64_t k, Sens sens) = 0;
};

// Each sorts A[0, n) as compterInsertion, compterFusion and compterRapide
// do, returning the same counts, and tells `acces` each element read and
// write, derived from the positions the sort reports: an insertion's
// landing, a partition's first greater element and its exchanges, the run
// each merged element came from.
Comptes observerInsertion(int64_t* A, uint64_t n, Acces& acces);
Comptes observerFusion(int64_t* A, uint64_t n, Acces& acces);
Comptes observerRapide(int64_t* A, uint64_t n, Acces& acces);

// partition(A, first, size), leaving the same arrangement and returning the
// same position, with what it did added to `comptes`.
uint64_t compterPartition(int64_t* A, uint64_t first, uint64_t size,
                          Comptes& comptes);

// One step of a sort, as the algorithm is taught: the insertion of the
// element at index k into the sorted prefix ([0, k + 1), k in `middle`), a
// merge of [first, middle) and [middle, size), or a partition of
// [first, size).
enum class Operation { insertion, fusion, partition };

struct EtapeTracee {
  Operation operation;
  uint64_t first;
  uint64_t middle;  // the split of a merge; k for an insertion
  uint64_t size;
  uint64_t position;      // where the element landed, or the pivot (not merges)
  uint64_t comparaisons;  // of this step alone, counted as Comptes counts
  uint64_t ecritures;
  uint64_t profondeur;  // the taught call's level (top 1), 0 for insertion
  std::vector<int64_t> plage;  // [first, size) after the step
  // The input position of each element of plage.
  std::vector<uint64_t> origines;
};

// Each sorts A[0, n) as the program's sort does and returns its steps in
// the order the program makes them. Quick sort's order is not the taught
// one (it sorts the shorter part first); steps work on disjoint ranges or
// nested ones, so any order of them that keeps each range after the ranges
// that hold it gives the same tables.
std::vector<EtapeTracee> tracerInsertion(int64_t* A, uint64_t n);
std::vector<EtapeTracee> tracerFusion(int64_t* A, uint64_t n);
std::vector<EtapeTracee> tracerRapide(int64_t* A, uint64_t n);

// A step as the traced sorts give it, without the counts and the table: a
// few words a step, so that the steps of a large sort can be kept.
struct EtapeRelevee {
  Operation operation;
  uint64_t first;
  uint64_t middle;
  uint64_t size;
  uint64_t position;
};

// Each sorts A[0, n) as the program's sort does and returns the steps that
// tracerInsertion and tracerRapide return, in the same order, reduced to
// their ranges and positions: what the benchmark suite replays as each
// sort's floor. (Merge sort's steps depend on n alone.)
std::vector<EtapeRelevee> releverInsertion(int64_t* A, uint64_t n);
std::vector<EtapeRelevee> releverRapide(int64_t* A, uint64_t n);
