// The traced sorts as short pseudo-code in French, as this program runs
// them, and the kinds of fine step each line makes. The page shows the
// lines and the fine trace names them by number: both read these tables,
// so the code shown and the lines the trace names cannot drift apart.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "algorithmes.hpp"

// What a fine step does: compares two elements, writes one (a write the
// counts count), exchanges two (followed by its two writes), or enters or
// leaves a call of the recursive worker.
enum class Geste : uint8_t { comparaison, ecriture, echange, appel, retour };

// Where an element of a fine step is: in the table, in one of a merge's
// scratch tables, or held aside as insertion's key.
enum class Lieu : uint8_t { sans, table, ag, ad, cle };

// What a line of the code does that a fine step can name.
enum class Role : uint8_t {
  aucun,        // no fine step names it
  appel,        // the recursive worker's heading: a call entered
  retourCourt,  // fewer than two elements: the call returns at once
  retour,       // the worker's last line: the call returns after its work
  comparer,     // the comparison of the sort's inner loop
  decaler,      // insertion: a greater element moves up one position
  poser,        // insertion: the key is stored where it belongs
  copieG,       // merge: the left run copied into ag
  copieD,       // merge: the right run copied into ad
  prendDSeul,   // merge: ag is used up, ad's head goes
  prendGSeul,   // merge: ad is used up, ag's head goes
  prendG,       // merge: ag's head is less, it goes
  prendD,       // merge: ad's head is not greater, it goes
  echanger,     // quick sort: an element not greater than the pivot
  placerPivot,  // quick sort: the pivot exchanged into its place
};

// A line of a sort's code: its indentation in levels, its text, and what a
// fine step on it does.
struct LigneCode {
  uint8_t retrait;
  std::string_view texte;
  Role role;
};

// The code of the traced method `m` (not the library's sorts), line 1
// first.
std::span<const LigneCode> codeDuTri(Methode m);

// What a traced sort holds outside the table while it works, as the page
// draws it beside the bars.
enum class Brouillon : uint8_t {
  aucun,    // nothing: quick sort exchanges within the table
  cle,      // insertion's key, held aside while the greater ones move up
  moities,  // merge sort's two scratch tables, ag and ad
};

// A kind of question the page's prediction mode asks at a sort's fine
// steps: where an element lands.
enum class Question : uint8_t {
  arrivee,  // the position the element a step places lands at
  sortie,   // which head a merge's comparison sends to the table
  cote,     // on which side of the pivot a compared element goes
};

// A traced sort as the page shows it: its method and the method's name in
// the page's data, its code, what it holds aside, the questions it asks.
struct TriMontre {
  Methode methode;
  std::string_view nom;  // "insertion", "fusion", "rapide"
  std::span<const LigneCode> code;
  Brouillon brouillon;
  std::span<const Question> questions;
};

// The row of `m`, a traced method (not the library's sorts).
const TriMontre& triMontre(Methode m);

// The page's names of a scratch and of a question kind.
std::string_view nomBrouillon(Brouillon b);
std::string_view nomQuestion(Question q);

// The kinds of fine step, each sort's together.
enum class Genre : uint8_t {
  // Insertion sort.
  insComparer,
  insDecaler,
  insPoser,
  // Merge sort.
  fusAppel,
  fusRetourCourt,
  fusRetour,
  fusCopieG,
  fusCopieD,
  fusComparer,
  fusPrendDSeul,
  fusPrendGSeul,
  fusPrendG,
  fusPrendD,
  // Quick sort.
  rapAppel,
  rapRetourCourt,
  rapRetour,
  rapComparer,
  rapEchanger,
  rapEcrireI,  // the exchange's first write: A[i] <- A[j]
  rapEcrireJ,  // its second: A[j] <- the former A[i]
  rapPivot,
  rapPivotPlace,   // A[i] <- the pivot
  rapPivotEcrire,  // A[size - 1] <- the former A[i]
};

inline constexpr std::size_t VARIABLES_MAX = 4;

// A kind of fine step: itself (the table is checked to be in order), its sort,
// what it does, on which line (by role), where its two elements are (a
// comparison's two, a write's source and destination, an exchange's two
// positions), whether it places the step's element (the inserted key, the
// pivot), its caption for the page, and the names of the variables it shows, in
// the order of their values.
//
// A caption is French text with fields the page fills: {a} and {b} the two
// positions, {b+1} the one after b, {va} and {vb} the values read there,
// {ca} and {cb} the cells as the code names them ("A[3]", "ag[0]", "cle"),
// {first} and {size} the call's or the insertion's range. A comparison's
// caption is its question; the page writes the answer after it. Where a
// kind's two positions can be the same (an exchange of an element with
// itself), `legendeMemePlace` is said instead.
struct GenrePas {
  Genre genre;
  Methode methode;
  Geste geste;
  Role role;
  Lieu lieuA, lieuB;
  bool place;
  std::string_view legende;
  std::string_view legendeMemePlace;
  std::array<std::string_view, VARIABLES_MAX> variables;
};

// Every kind, in the order of Genre.
std::span<const GenrePas> genresDePas();

const GenrePas& genrePas(Genre g);

// The number of the line of `g`'s sort that `g` names, from 1.
uint32_t ligneDuGenre(Genre g);

// The number of variables `g` shows.
std::size_t nombreDeVariables(Genre g);

// Where a fine step's name is written: the fine CSV names it in English,
// the page's data in French, unaccented.
enum class NomsDesGestes { csv, page };

// What a fine step does, named for `pour`; a place's name, in both.
std::string_view nomGeste(Geste g, NomsDesGestes pour);
std::string_view nomLieu(Lieu l);
