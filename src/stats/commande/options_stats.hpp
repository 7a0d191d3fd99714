// tri-stats' command line: what to measure, on which inputs, in which form.
// The face the run reads; behind it, the table of options with their
// handlers (table_options.cpp), the reader that matches the arguments
// against it (lecteur.cpp) and the checks across options
// (verifications.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stats/mesure/cache.hpp"
#include "stats/mesure/entrees/entrees.hpp"
#include "stats/mesure/trace/formes_trace.hpp"

struct OptionsStats {
  bool csv = false;       // the report in CSV
  bool theorie = false;   // what each input holds, beside the counts
  bool desordre = false;  // the measures of disorder of each input
  // --cache, once a level: the cache model each program sort's element
  // reads and writes go through, its first level first; none without it.
  std::vector<NiveauCache> cache = {};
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
  // The form the trace is written in, by the options that ask for one
  // (--csv, --svg, --html, --gif, --csv --detail).
  FormeTrace formeTrace = FormeTrace::texte;
  // --html with no size nor table: the page of TRACE_PAGE_TAILLE elements,
  // its form "Autre table" open.
  bool pageSansTable = false;
  // -o: the file that takes what goes to standard output, once the run has
  // succeeded; empty without it.
  std::string sortie;
  // --fichier: the file that holds the table, "-" for standard input, read
  // by the run (execution/table_fichier.hpp) once the command line is;
  // empty without it.
  std::string fichier;
  // --verifier: the exercises' result codes to grade, as given, "-" for
  // the lines of standard input (at most once); the command line's other
  // arguments are codes then, not sizes.
  bool verifier = false;
  std::vector<std::string> codes = {};
};

// What the reading gathers: the options, and what the checks after it
// need (lecture.hpp, the reading's own).
struct Lecture;

// What an option takes after its name.
enum class Argument {
  aucun,   // a flag: "--csv"
  valeur,  // "-a X", "-aX", "-a=X", "--algorithmes X", "--algorithmes=X"
};

// How an option stands in one form of the usage line: absent (null), or
// with its value's name there ("" for a flag, "forme" where the form takes
// one shape); optional, unless it names the form.
struct Place {
  const char* valeur = nullptr;
  bool requise = false;
};

// The forms of the usage line an option stands in: the measures, a trace,
// a trace as a GIF, its fine steps, a page, the grading of result codes,
// and the note of what may stand instead of -e and the sizes.
struct Usage {
  Place mesures = {};
  Place trace = {};
  Place gif = {};
  Place detail = {};
  Place page = {};
  Place verifier = {};
  bool auLieuDesEntrees = false;
  // The option this one is the alternative of, in one bracket: "--csv"
  // for "[--csv | --svg]".
  const char* ouBien = nullptr;
};

// What the arguments that are no option are: sizes, or with --verifier
// the codes it grades.
enum class Operandes { tailles, codes };

// An option of the command line: its names, what it takes, what it does to
// the reading, and how the help and the usage line show it.
struct Option {
  std::string_view court;   // "-a", or empty where it has no short name
  std::string_view longue;  // "--algorithmes"
  Argument argument;
  const char* attendu;  // its value in words, for a missing one: "des lettres"
  // Applies it, with its value (empty for a flag): what was wrong, in
  // French, or nothing.
  std::optional<std::string> (*appliquer)(Lecture& lu, std::string_view valeur);
  const char* valeur;  // its value's name in the help: "lettres"; "" for a flag
  // Its help, in French, a line (within 62 columns) a '\n'.
  const char* aide;
  Usage usage;
  // What its help lists after its own lines (-e's shapes), or null.
  std::string (*aideSuite)() = nullptr;
  // What the command line's other arguments are where it is given.
  Operandes operandes = Operandes::tailles;
};

// Every option, in the order of the help and the manual page; an argument
// is matched against them in this order.
std::span<const Option> tableDesOptions();

// Reads argv[1, argc): --csv, --theorie, --stabilite, --tables N (N from 1
// to TABLES_MAX in decimal digits, not with --trace), -a LETTRES and
// -e FORMES (each also as -aLETTRES, -a=LETTRES, --algorithmes LETTRES,
// --algorithmes=LETTRES, and --entrees for -e), -h or --help, then sizes,
// each in decimal digits only, from 1 to 2147483647 (after "--",
// everything is a size); or --trace LETTRE (or --trace=LETTRE), one of i, f
// and r, with at most one shape, at most one form's option (--csv, --svg,
// --html or --gif, and --detail with --csv) and one size up to that form's
// limit (formes_trace.hpp), --stabilite where the form goes with it; with
// the form that shows several sorts (--html), LETTRES, one to three of
// those letters, each once, or without --trace every sort whose steps can
// be seen, and without a size nor a table TRACE_PAGE_TAILLE elements, the
// page opening on its form (pageSansTable). Instead of -e and the sizes,
// --table VALEURS (read by lireTable) or --fichier CHEMIN (left in
// `fichier` for the driver). Or --verifier, with --csv and -o alone, and
// result codes instead of sizes, as given ("-" once at most). Returns the
// options, or what was wrong in French, for a message.
std::variant<OptionsStats, std::string> lireOptionsStats(
    int argc, const char* const* argv);

// Makes `valeurs` (at most TAILLE_MAX, as LecteurTable reads them), read
// from --fichier, the run's one input, named "table", and checks what
// depends on its size (a trace's limits). Returns what was
// wrong in French, or nothing.
std::optional<std::string> prendreTable(OptionsStats& options,
                                        std::vector<int64_t> valeurs);

// A trace's checks on its one size: within its form's limit.
std::optional<std::string> verifierTailleTrace(const OptionsStats& options);
