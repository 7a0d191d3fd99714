// The trace's dispatch: the input made, each sort traced, the form the
// command line asked for written.

#include "tracer.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/ecrits/trace/trace_gif.hpp"
#include "stats/ecrits/trace/trace_html.hpp"
#include "stats/ecrits/trace/trace_svg.hpp"
#include "stats/ecrits/trace/trace_texte.hpp"
#include "stats/mesure/entrees/entrees.hpp"
#include "stats/mesure/trace/trace.hpp"

void ecrireTrace(const OptionsStats& options, std::FILE* sortie) {
  const auto n = static_cast<std::size_t>(options.tailles[0]);
  std::vector<int64_t> entree(n);
  remplirEntree(options.formes[0], entree.data(), options.tailles[0]);
  // One letter but for the page, as the command line checked.
  const std::vector<Trace> traces =
      tracerTous(options.trace, options.formes[0].nom, entree);
  const Egales egales = options.stabilite ? Egales::avecRang : Egales::sansRang;
  const auto toutEcrire = [sortie](std::string_view texte) {
    std::fwrite(texte.data(), 1, texte.size(), sortie);
  };
  if (options.html) {
    toutEcrire(traceHtml(
        partiesPage(traces, egales),
        options.pageSansTable ? Formulaire::ouvert : Formulaire::replie));
    return;
  }
  const Trace& t = traces.front();
  if (options.csv && options.detail) {
    ecrireTraceDetailCsv(t, toutEcrire);
  } else if (options.csv) {
    toutEcrire(traceCsv(t));
  } else if (options.svg) {
    toutEcrire(traceSvg(t, egales));
  } else if (options.gif) {
    toutEcrire(traceGif(t));
  } else {
    const bool couleur =
        isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
    toutEcrire(traceTexte(t, {.couleur = couleur, .egales = egales}));
  }
}

std::optional<std::string> refusTrace(const OptionsStats& options,
                                      bool terminal) {
  if (options.gif && !gifDisponible()) {
    return std::string(
        "--gif n'est pas disponible : ce tri-stats est construit sans giflib "
        "(libgif-dev)");
  }
  // What a picture or a page is, and the file a reader would keep it in.
  const auto pourUnFichier = [](const char* option, const char* quoi,
                                const char* exemple) {
    return std::string(option) + " écrit " + quoi +
           ", pas du texte pour un terminal : redirigez la sortie vers un "
           "fichier (> " +
           exemple + ") ou donnez -o " + exemple;
  };
  if (!terminal) return std::nullopt;
  if (options.gif) return pourUnFichier("--gif", "une image", "trace.gif");
  if (options.svg) return pourUnFichier("--svg", "une image SVG", "trace.svg");
  if (options.html) return pourUnFichier("--html", "une page", "page.html");
  return std::nullopt;
}
