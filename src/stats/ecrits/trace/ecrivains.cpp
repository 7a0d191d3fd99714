// The trace's writers, one row a form, each calling its form's own writer.

#include "ecrivains.hpp"

#include <iterator>

#include "contrat.hpp"
#include "trace_gif.hpp"
#include "trace_html.hpp"
#include "trace_svg.hpp"

namespace {

using enum FormeTrace;

// The one trace of a form that shows one sort.
const Trace& seule(const std::vector<Trace>& traces) {
  TRI_PRECONDITION(traces.size() == 1);
  return traces.front();
}

constexpr Ecrivain ECRIVAINS[] = {
    {texte,
     [](const std::vector<Trace>& t, const Rendu& rendu, const Ecrire& ecrire) {
       ecrire(traceTexte(seule(t),
                         {.couleur = rendu.couleur, .egales = rendu.egales}));
     }},
    {csv, [](const std::vector<Trace>& t, const Rendu&,
             const Ecrire& ecrire) { ecrire(traceCsv(seule(t))); }},
    {svg,
     [](const std::vector<Trace>& t, const Rendu& rendu, const Ecrire& ecrire) {
       ecrire(traceSvg(seule(t), rendu.egales));
     }},
    {html,
     [](const std::vector<Trace>& t, const Rendu& rendu, const Ecrire& ecrire) {
       ecrire(traceHtml(partiesPage(t, rendu.egales), rendu.formulaire));
     }},
    {gif,
     [](const std::vector<Trace>& t, const Rendu&, const Ecrire& ecrire) {
       ecrire(traceGif(seule(t)));
     },
     gifDisponible, "ce tri-stats est construit sans giflib (libgif-dev)"},
    // The fine steps go out as they are made: they are the largest form.
    {detail,
     [](const std::vector<Trace>& t, const Rendu&, const Ecrire& ecrire) {
       ecrireTraceDetailCsv(seule(t), ecrire);
     }},
};

// A writer for every form, each in its form's place.
static_assert([] {
  if (std::size(ECRIVAINS) != std::size(FORMES_DE_TRACE)) return false;
  for (std::size_t k = 0; k < std::size(ECRIVAINS); ++k) {
    if (ECRIVAINS[k].forme != FORMES_DE_TRACE[k].forme) return false;
  }
  return true;
}());

}  // namespace

const Ecrivain& ecrivain(FormeTrace f) {
  return ECRIVAINS[static_cast<std::size_t>(f)];
}
