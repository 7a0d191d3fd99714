// The forms a trace is written in, one row each: the option that asks for
// it, the largest table it shows, how the messages name it, what it is for
// a reader who sends it to a terminal. The command line decodes the form
// from the options given, once, and its checks read the rows; the writers'
// table (ecrits/trace/ecrivains.hpp) has the writer of each form, apart,
// so that what reads a command line links no writer.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "limites_trace.hpp"

// In the order the command line names them when two are given together
// (--csv, --svg, --html, --gif).
enum class FormeTrace : uint8_t {
  texte,   // aligned text, the form without an option
  csv,     // CSV, a row a step
  svg,     // an SVG strip
  html,    // a page that plays one to three sorts
  gif,     // an animated GIF
  detail,  // the fine steps, as CSV
};

struct FormeDeTrace {
  FormeTrace forme;
  // The option that asks for it, "--svg"; empty for the text.
  std::string_view option;
  // The form whose option it refines and must be given with ("--csv
  // --detail"); its own form where it refines none.
  FormeTrace precise;
  // Whether its option also asks for the report in this form (--csv
  // without --trace).
  bool rapportAussi;
  int64_t limite;  // the largest table it shows (limites_trace.hpp)
  // Its words after a limit, "au plus 200 éléments en SVG"; empty where the
  // limit is the trace's own.
  std::string_view enMots;
  // What it writes where that is no text for a terminal, "une image SVG",
  // and the file a reader would keep it in, "trace.svg"; empty for text.
  std::string_view quoi, fichier;
  // Whether it shows up to three sorts side by side: every one whose steps
  // can be seen, where --trace names none.
  bool plusieurs;
  // Where it does not show the ranks of --stabilite, the forms to take
  // instead, "--svg ou --html"; empty where it shows them. The GIF's
  // palette holds a colour a value and no more; the fine rows name
  // positions and values, not the input's elements: a column of ranks would
  // change a format people parse, and the coarse CSV's origins already tell
  // equal values apart.
  std::string_view sansRangs;
  // The size of the table it shows where neither a size nor a table is
  // given; 0 where one must be.
  int64_t tableParDefaut;
};

// Every form, in the order of FormeTrace: a header's table, so that the
// writers' table holds itself to it as it compiles.
// clang-format off
inline constexpr FormeDeTrace FORMES_DE_TRACE[] = {
    // forme             option      precise            rapport limite            enMots        quoi             fichier      plusieurs sansRangs                         tableParDefaut
    {FormeTrace::texte,  "",         FormeTrace::texte, false,  TRACE_MAX,        "",           "",              "",          false,    "",                               0},
    {FormeTrace::csv,    "--csv",    FormeTrace::csv,   true,   TRACE_MAX,        "",           "",              "",          false,    "",                               0},
    {FormeTrace::svg,    "--svg",    FormeTrace::svg,   false,  TRACE_SVG_MAX,    " en SVG",    "une image SVG", "trace.svg", false,    "",                               0},
    {FormeTrace::html,   "--html",   FormeTrace::html,  false,  TRACE_MAX,        "",           "une page",      "page.html", true,     "",                               TRACE_PAGE_TAILLE},
    {FormeTrace::gif,    "--gif",    FormeTrace::gif,   false,  TRACE_GIF_MAX,    " en GIF",    "une image",     "trace.gif", false,    "--svg ou --html",                0},
    {FormeTrace::detail, "--detail", FormeTrace::csv,   false,  TRACE_DETAIL_MAX, " en détail", "",              "",          false,    "--html ou --csv sans --detail",  0},
};
// clang-format on

inline constexpr std::span<const FormeDeTrace> formesDeTrace() {
  return FORMES_DE_TRACE;
}

constexpr const FormeDeTrace& formeDeTrace(FormeTrace f) {
  return FORMES_DE_TRACE[static_cast<std::size_t>(f)];
}

// Each form in its place; a form that refines another refines one with an
// option of its own.
static_assert([] {
  for (std::size_t k = 0; k < std::size(FORMES_DE_TRACE); ++k) {
    const FormeDeTrace& f = FORMES_DE_TRACE[k];
    if (static_cast<std::size_t>(f.forme) != k) return false;
    if (f.precise != f.forme && formeDeTrace(f.precise).option.empty()) {
      return false;
    }
  }
  return true;
}());
