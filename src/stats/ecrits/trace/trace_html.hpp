// tri-stats --trace --html: the traces as one page that plays them, and
// traces another table where the build carries the page's program.
#pragma once

#include <string>
#include <vector>

#include "parties_page.hpp"
#include "stats/mesure/trace/trace.hpp"
#include "trace_texte.hpp"

// How the page opens its form "Autre table": folded (a page of the table
// the command line gave), or open (a page written with no table, on the
// default one).
enum class Formulaire { replie, ouvert };

// As one self-contained HTML page that plays the traces of one to three
// sorts of the same input, step by step, forwards and back, a panel a
// sort: its style and script inline, its data the traces' own steps
// (partiesPage's), with its form "Autre table" folded.
// With their rank, equal values are shaded by their rank among the equal
// values of the input, so that a sort that reverses two shows it.
// Precondition: `traces` is not empty and every trace has the same input.
std::string traceHtml(const std::vector<Trace>& traces,
                      Egales egales = Egales::sansRang);

// The page around the parts `parties`, as partiesPage makes them, its form
// as `formulaire` says. Where this build carries the page's program
// (programmePage()), the page carries it in a script element of its own
// and its policy lets it compile WebAssembly ('wasm-unsafe-eval', and
// nothing more), so that its form traces other tables; else the form says
// that this build cannot.
std::string traceHtml(const PartiesPage& parties,
                      Formulaire formulaire = Formulaire::replie);
