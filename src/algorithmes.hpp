// The sorts both programs know, one row a letter: tri's three (i, f, r),
// then std::sort (s) and std::stable_sort (t) of the C++ library the
// program is built with, which tri-stats measures beside them. Whatever
// needs to know what a letter means reads it here: tri's heading, sort and
// memory; tri-stats' options, memory need, measures, expectations and
// trace; so that a new sort is one new row.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tris/comptes.hpp"

// A sort as tri-stats measures it.
struct TriMesure {
  Comptes (*compter)(int64_t*, uint64_t);  // sorts, and counts what it did
  void (*trier)(int64_t*, uint64_t);       // the sort itself, uncounted
  // Whether the counted run's time stands for the uncounted sort's: its
  // counting measured well within 3% (BM_compter* beside BM_tri*).
  bool tempsDuCompte;
  // Whether only the comparisons can be seen: a library sort's writes,
  // exchanges, scratch and depth happen out of sight.
  bool comparaisonsSeules;
  // Counts as compter does, following each element from its input
  // position (for --stabilite): the program's sorts sort A[0, n) carrying
  // the positions beside it; the library's sort the positions, compared by
  // their values in A, and leave A as it was.
  Suivi (*suivre)(int64_t*, uint64_t) = nullptr;
  // Counts as compter does, telling `acces` each element read and write
  // (for --cache); null for the library's sorts, whose accesses cannot be
  // seen.
  Comptes (*observer)(int64_t*, uint64_t, Acces& acces) = nullptr;
};

// Which algorithm a row runs, for the theory that expects its counts.
enum class Methode { insertion, fusion, rapide, bibliotheque };

struct Algorithme {
  char lettre;        // as tri, -a and --trace name it
  const char* nom;    // in words, "insertion", "std::sort"
  const char* titre;  // the heading of its trace: "Tri par insertion (i)"
  // tri's heading before it sorts, "Tri Insertion: "; null for the
  // library's sorts, which tri does not run.
  const char* entete;
  Methode methode;
  TriMesure mesure;
  // Sorts A[0, n) and returns its steps in the order the algorithm is
  // taught; null for the library's sorts, whose steps cannot be seen.
  std::vector<EtapeTracee> (*tracer)(int64_t* A, uint64_t n);
  // The sort's own scratch at its peak, in tables' worth: merge sort's last
  // merge and std::stable_sort's buffer take one, the others none.
  uint64_t brouillon;
  // Whether its comparisons grow as the square of the size on some of the
  // program's inputs (insertion sort; quick sort on sorted, constant and
  // few-valued inputs): a measure of it may be long, and is announced.
  bool quadratique;
};

// Every row, in the order of their letters: i, f, r, s, t.
std::span<const Algorithme> tableDesTris();

// The row of `lettre`, or null where no sort has this letter.
const Algorithme* chercherAlgorithme(char lettre);

// The row of `lettre`, which must be a letter of the table (the options
// have checked it); any other letter stops the program with the fault, as
// a broken precondition does, rather than reaching a sort it does not name.
const Algorithme& algorithme(char lettre);

// The row tri runs for its letter `typeAlgo`: one of the rows with a
// heading, tested i, then r, then f, as tri's dispatch always has; null for
// any other letter (the library's sorts too), for which tri sorts nothing.
const Algorithme* triDuProgramme(char typeAlgo);

// Bytes each element takes at the peak of a run of tri with the row `a`:
// the table and the sort's scratch; the table alone where `a` is null (a
// letter tri sorts nothing for).
uint64_t octetsParElementTri(const Algorithme* a);

// Bytes each element takes at the peak of a measure of `a` by tri-stats:
// the input table, the copy the sort works on, and the sort's scratch.
uint64_t octetsParElementMesure(const Algorithme& a);

// Which letters a list names.
enum class Lettres {
  toutes,   // every row's
  tracees,  // the rows whose steps can be seen (tracer is not null)
};

// The letters `quelles` names, as a French list: "i, f, r, s et t", or
// "i, f ou r" with `conjonction` "ou".
std::string lettresEnMots(Lettres quelles, std::string_view conjonction);
