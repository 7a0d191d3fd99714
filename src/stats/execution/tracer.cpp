// The trace's dispatch: the input made, each sort traced, the form the
// command line asked for written.

#include "tracer.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "stats/ecrits/trace_gif.hpp"
#include "stats/ecrits/trace_html.hpp"
#include "stats/ecrits/trace_svg.hpp"
#include "stats/ecrits/trace_texte.hpp"
#include "stats/mesure/entrees.hpp"
#include "stats/mesure/trace.hpp"

std::string traceDemandee(const OptionsStats& options) {
  const auto n = static_cast<std::size_t>(options.tailles[0]);
  std::vector<int64_t> entree(n);
  remplirEntree(options.formes[0], entree.data(), options.tailles[0]);
  const Egales egales = options.stabilite ? Egales::avecRang : Egales::sansRang;
  if (options.html) {
    std::vector<Trace> traces;
    for (const char lettre : options.trace) {
      traces.push_back(tracer(lettre, options.formes[0].nom, entree));
    }
    return traceHtml(traces, egales);
  }
  const Trace t = tracer(options.trace[0], options.formes[0].nom, entree);
  if (options.csv) return options.detail ? traceDetailCsv(t) : traceCsv(t);
  if (options.svg) return traceSvg(t, egales);
  if (options.gif) return traceGif(t);
  const bool couleur =
      isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
  return traceTexte(t, {.couleur = couleur, .egales = egales});
}

std::optional<std::string> refusTrace(const OptionsStats& options,
                                      bool terminal) {
  if (!options.gif) return std::nullopt;
  if (!gifDisponible()) {
    return std::string(
        "--gif n'est pas disponible : ce tri-stats est construit sans giflib "
        "(libgif-dev)");
  }
  if (terminal) {
    return std::string(
        "--gif écrit une image, pas du texte pour un terminal : redirigez la "
        "sortie vers un fichier (> trace.gif)");
  }
  return std::nullopt;
}
