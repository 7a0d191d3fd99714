// tri-stats: what each sort does on the program's table, counted, and how
// long the program's own sort takes on it. Reading the command line,
// measuring, and the two forms of the report.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "comptes.hpp"

struct OptionsStats {
  bool csv = false;
  bool aide = false;
  std::string algorithmes = "ifr";  // the letters tri takes, in report order
  std::vector<int64_t> tailles;
};

// The usage line, without a newline.
inline constexpr char USAGE_STATS[] =
    "Usage: tri-stats [--csv] [-a lettres] taille...";

// Reads argv[1, argc): --csv, -a LETTRES (also -aLETTRES, -a=LETTRES,
// --algorithmes LETTRES and --algorithmes=LETTRES), -h or --help, then
// sizes, each in decimal digits only, from 1 to 2147483647
// (after "--", everything is a size). Returns the options, or what was wrong
// in French, for a message.
std::variant<OptionsStats, std::string> lireOptionsStats(
    int argc, const char* const* argv);

// Bytes a run of tri-stats needs at its peak for each element of its largest
// table: the program's table, the copy each sort works on, and merge sort's
// scratch when it is measured.
uint64_t octetsParElementStats(const std::string& algorithmes);

struct Mesure {
  char algorithme;
  int64_t taille;
  Comptes comptes;
  double secondes;  // CPU time of the program's own sort
};

// A sort as tri-stats measures it: its counted form and the program's own.
struct TriMesure {
  Comptes (*compter)(int64_t*, uint64_t);
  void (*trier)(int64_t*, uint64_t);
};

// The sort of the letter `algorithme`, among i, f and r.
TriMesure triMesure(char algorithme);

// Counts `tri` on a copy of table[0, taille), then times the uncounted sort
// on another copy of the same table, both in `travail` (resized as
// needed); table is left as it was.
Mesure mesurerAvec(const TriMesure& tri, char algorithme, const int64_t* table,
                   int64_t taille, std::vector<int64_t>& travail);

// mesurerAvec for the sort of the letter `algorithme`.
Mesure mesurer(char algorithme, const int64_t* table, int64_t taille,
               std::vector<int64_t>& travail);

// The report as CSV: a header line, then one line a measure.
std::string enCsv(const std::vector<Mesure>& mesures);

// The report as a table aligned in columns, with French headings.
std::string enTableau(const std::vector<Mesure>& mesures);
