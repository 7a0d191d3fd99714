// tri-stats --trace as aligned text and as CSV, and the words the SVG strip
// and the page share with them: the operations' names, the steps'
// captions, the escapes of XML and HTML.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/mesure/trace/trace.hpp"

// How a trace shows equal values: alike, or each with its rank among the
// equal values of the input, so that a sort that reverses two shows it.
enum class Egales { sansRang, avecRang };

// What the text form shows beside the steps.
struct OptionsTexte {
  // The placed element bold and what lies outside the range dim, in the
  // terminal's escapes.
  bool couleur = false;
  // With their rank, each value carries it as subscript digits: 27₁ 27₂.
  Egales egales = Egales::sansRang;
};

// As CSV: step,operation,first,middle,size,position,comparisons,writes,
// depth,table,origins, a first row for the input.
std::string traceCsv(const Trace& trace);

// Every fine step (stats/mesure/trace/pas.hpp) as CSV, a row each: step,
// coarse_step, operation (comparison, write, exchange, call, return), line
// (of the sort's code, stats/mesure/trace/pseudocode.hpp), a, a_where, a_value,
// b, b_where, b_value (a comparison's two elements, a write's source and
// destination, an exchange's two positions, where being table, ag, ad or
// cle, and the values read there: a write's a_value is the value written),
// answer (a comparison's, true or false), first, size, depth (the call, or
// the insertion's range), variables (name=value pairs separated by spaces)
// and table (the whole table after the row), a first row for the input.
// Precondition: the trace is of at most TRACE_DETAIL_MAX elements.
std::string traceDetailCsv(const Trace& trace);

// Where a trace written a piece at a time goes: each piece in turn.
using Ecrire = std::function<void(std::string_view)>;

// The same text given to `ecrire` a piece of about 64 KiB at a time, as it
// is made, so that it is never held whole: quick sort of 200 equal values
// of 20 digits writes 350 MB of it. Every allocation is made before the
// first piece, so that one that fails leaves nothing written.
// Precondition: as traceDetailCsv's.
void ecrireTraceDetailCsv(const Trace& trace, const Ecrire& ecrire);

// As aligned text, in French: its title (titreTrace), a line of positions, the
// input, a line a step (its label indented by depth, the table with the step's
// range in brackets and the placed element marked '*', its comparisons and
// writes), then the totals, as `options` asks.
std::string traceTexte(const Trace& trace, OptionsTexte options = {});

// The language of an operation's name: the CSV's columns are English, the
// text and the captions French.
enum class Langue { anglais, francais };

// The name of a step's operation in `langue`: "merge" or "fusion".
const char* nomOperation(Operation o, Langue langue);

// A step's caption in the strip and the page: "partition [6, 16) : 9
// comparaisons".
std::string legendeEtape(const EtapeTracee& e);

// A step's caption without its count: "partition [6, 16)", for the
// printed worksheet that leaves the count to find.
std::string intituleEtape(const EtapeTracee& e);

// The title of the traces of the sorts `tris` (rows of the table of
// sorts) on an input of n elements named `entree` in words (NomEntree's
// mots): "Tri par insertion (i), tri fusion (f) et tri rapide (r), entrée
// aléatoire, 24 éléments". Precondition: tris is not empty.
std::string titreTraces(const std::vector<const Algorithme*>& tris,
                        std::string_view entree, std::size_t n);

// The title of one trace: the text form's first line, the strip's and the
// GIF's title.
std::string titreTrace(const Trace& trace);

// `texte` with & < > " escaped, for XML and HTML text and attributes.
std::string echapperXml(const std::string& texte);
