// tri-stats' command line: what to measure, on which inputs, in which form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "stats/mesure/entrees.hpp"

struct OptionsStats {
  bool csv = false;
  bool theorie = false;  // what each input holds, beside the counts
  // The pairs of equal values each sort leaves reversed; in a trace, each
  // value's rank among the equal values of the input.
  bool stabilite = false;
  bool aide = false;
  std::string algorithmes = "ifr";  // among ifrst, in report order
  std::vector<Forme> formes = {Forme{}};
  std::vector<int64_t> tailles = {};
  // --tables N: each row covers N tables (1 to TABLES_MAX) and shows means;
  // 0 where not given: one table, counts as they are.
  uint64_t tables = 0;
  std::string trace;  // --trace: the letters of the sorts to trace
  bool svg = false;   // --svg: the trace as an SVG strip
  bool html = false;  // --html: the traces as a page that plays them
  bool gif = false;   // --gif: the trace as an animated GIF
  // --fichier: the file that holds the table, "-" for standard input, read
  // by lireTableDuFichier once the command line is; empty without it.
  std::string fichier;
};

// The usage lines, each within 80 columns, without a last newline.
inline constexpr char USAGE_STATS[] =
    "Usage: tri-stats [--csv] [--theorie] [--stabilite] [--tables N]\n"
    "                 [-a lettres] [-e formes] taille...\n"
    "       tri-stats --trace lettre [--stabilite] [-e forme] [--csv | --svg] "
    "taille\n"
    "       tri-stats --trace lettre --gif [-e forme] taille\n"
    "       tri-stats --trace lettres --html [--stabilite] [-e forme] taille\n"
    "       (au lieu de -e et des tailles : --table valeurs ou --fichier "
    "chemin)";

// Reads argv[1, argc): --csv, --theorie, --stabilite, --tables N (N from 1
// to TABLES_MAX in decimal digits, not with --trace), -a LETTRES and
// -e FORMES (each also as -aLETTRES, -a=LETTRES, --algorithmes LETTRES,
// --algorithmes=LETTRES, and --entrees for -e), -h or --help, then sizes,
// each in decimal digits only, from 1 to 2147483647 (after "--",
// everything is a size); or --trace LETTRE (or --trace=LETTRE), one of i, f
// and r, with at most one shape, --csv, --svg, --html or --gif, and one
// size up to TRACE_MAX (TRACE_SVG_MAX with --svg, TRACE_GIF_MAX with
// --gif, which refuses --stabilite);
// with --html, LETTRES, one to three of those letters, each once. Instead of -e
// and the sizes,
// --table VALEURS (read by lireTable) or --fichier CHEMIN (left in
// `fichier` for the driver). Returns the options, or what was wrong in
// French, for a message.
std::variant<OptionsStats, std::string> lireOptionsStats(
    int argc, const char* const* argv);

// Makes `valeurs`, read from --fichier, the run's one input, named "table",
// and checks what depends on its size (a trace's limits). Returns what was
// wrong in French, or nothing.
std::optional<std::string> prendreTable(OptionsStats& options,
                                        std::vector<int64_t> valeurs);

// Reads the file of --fichier (`options.fichier`, "-" for standard input)
// and makes its table the run's one input, as prendreTable does. Returns
// what was wrong in French, for a message: the file unread (with the
// system's reason), a value refused, the memory short; or nothing.
std::optional<std::string> lireTableDuFichier(OptionsStats& options);

// A trace's checks on its one size: within its form's limit.
std::optional<std::string> verifierTailleTrace(const OptionsStats& options);
