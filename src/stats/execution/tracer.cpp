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

#include "stats/commande/formes.hpp"
#include "stats/ecrits/trace/ecrivains.hpp"
#include "stats/mesure/entrees/entrees.hpp"
#include "stats/mesure/trace/formes_trace.hpp"
#include "stats/mesure/trace/trace.hpp"

void ecrireTrace(const OptionsStats& options, std::FILE* sortie) {
  const auto n = static_cast<std::size_t>(options.tailles[0]);
  std::vector<int64_t> entree(n);
  remplirEntree(options.formes[0], entree.data(), options.tailles[0]);
  // One letter but for the page, as the command line checked.
  const std::vector<Trace> traces =
      tracerTous(options.trace,
                 {options.formes[0].nom, nomEnMots(options.formes[0])}, entree);
  const Rendu rendu = {
      .couleur =
          isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr,
      .egales = options.stabilite ? Egales::avecRang : Egales::sansRang,
      .formulaire =
          options.pageSansTable ? Formulaire::ouvert : Formulaire::replie};
  ecrivain(options.formeTrace)
      .ecrire(traces, rendu, [sortie](std::string_view texte) {
        std::fwrite(texte.data(), 1, texte.size(), sortie);
      });
}

std::optional<std::string> refusTrace(const OptionsStats& options,
                                      bool terminal) {
  const FormeDeTrace& f = formeDeTrace(options.formeTrace);
  const Ecrivain& e = ecrivain(options.formeTrace);
  if (e.disponible != nullptr && !e.disponible()) {
    return std::string(f.option) +
           " n'est pas disponible : " + std::string(e.sans);
  }
  // A picture or a page, and the file a reader would keep it in.
  if (!terminal || f.quoi.empty()) return std::nullopt;
  return std::string(f.option) + " écrit " + std::string(f.quoi) +
         ", pas du texte pour un terminal : redirigez la sortie vers un "
         "fichier (> " +
         std::string(f.fichier) + ") ou donnez -o " + std::string(f.fichier);
}
