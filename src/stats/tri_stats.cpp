// tri-stats: counts what each of tri's sorts does on the table tri would
// make, or on other orders of the same values, beside the standard library's
// sorts, and times the program's own sort on it.
//
// The driver parses the command line (its forms are in --help), reads a
// given file, checks the memory, runs what was asked and picks the exit
// status: what comes from outside is checked here, and the rooms below
// (src/stats/execution/ and the wings it uses) trust what they are given.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <variant>

#include "commun/arguments.hpp"
#include "commun/sortie.hpp"
#include "stats/commande/aide.hpp"
#include "stats/commande/options_stats.hpp"
#include "stats/execution/besoin.hpp"
#include "stats/execution/mesurer.hpp"
#include "stats/execution/tracer.hpp"

int main(int argc, char* argv[]) {
  const char* programme = nomProgramme(
      argc > 0 && argv[0] != nullptr ? argv[0] : nullptr, "tri-stats");

  const auto lu = lireOptionsStats(argc, argv);
  if (const auto* erreur = std::get_if<std::string>(&lu)) {
    std::fprintf(stderr, "%s: %s\n%s\n", programme, erreur->c_str(),
                 usageStats().c_str());
    return STATUT_ECHEC;
  }
  OptionsStats options = std::get<OptionsStats>(lu);
  SortieStandard sortie;
  // --help reads no table: its file may be absent, or standard input a
  // terminal that would wait.
  if (options.aide) {
    const std::string aide = aideStats();
    std::fwrite(aide.data(), 1, aide.size(), stdout);
    return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
  }
  if (!options.fichier.empty()) {
    if (const auto erreur = lireTableDuFichier(options)) {
      std::fprintf(stderr, "%s: %s\n", programme, erreur->c_str());
      return STATUT_ECHEC;
    }
  }
  if (!options.trace.empty()) {
    if (const auto refus = refusTrace(options, isatty(STDOUT_FILENO) == 1)) {
      std::fprintf(stderr, "%s: %s\n", programme, refus->c_str());
      return STATUT_ECHEC;
    }
    const std::string texte = traceDemandee(options);
    std::fwrite(texte.data(), 1, texte.size(), stdout);
    return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
  }

  if (const auto refus = refusMemoire(programme, options)) {
    std::fprintf(stderr, "%s\n", refus->c_str());
    return STATUT_ECHEC;
  }
  if (const auto annonce = annonceMesureLongue(options)) {
    std::fprintf(stderr, "%s: %s\n", programme, annonce->c_str());
  }
  if (!mesurer(programme, options, sortie)) return STATUT_ECHEC;
  return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
}
