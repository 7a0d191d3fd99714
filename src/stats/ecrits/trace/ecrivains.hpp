// The writer of each form of a trace (stats/mesure/trace/formes_trace.hpp),
// one row a form, in the forms' order: what the trace's dispatch calls,
// and whether this build can write the form at all.
#pragma once

#include <string_view>
#include <vector>

#include "stats/mesure/trace/formes_trace.hpp"
#include "stats/mesure/trace/trace.hpp"
#include "trace_html.hpp"
#include "trace_texte.hpp"

// How a trace is drawn, whatever its form: each form reads what it shows.
struct Rendu {
  bool couleur = false;              // the text's: in the terminal's escapes
  Egales egales = Egales::sansRang;  // every form's ranks, where it has them
  Formulaire formulaire = Formulaire::replie;  // the page's form
};

struct Ecrivain {
  FormeTrace forme;
  // Writes `traces` to `ecrire`: one trace, or one to three of the same
  // input where the form shows several; drawn as `rendu` asks. Every
  // allocation is made before the first byte goes to `ecrire`.
  void (*ecrire)(const std::vector<Trace>& traces, const Rendu& rendu,
                 const Ecrire& ecrire);
  // Whether this build writes the form, and why not where it does not;
  // null where it always does.
  bool (*disponible)() = nullptr;
  std::string_view sans = "";
};

// The row of `f`.
const Ecrivain& ecrivain(FormeTrace f);
