// tri-stats: counts what each of tri's sorts does on the table tri would
// make, or on other orders of the same values, beside the standard library's
// sorts, and times the program's own sort on it.
//
// The driver parses the command line (its forms are in --help), sends
// standard output to -o's file, reads a given file, checks the memory, runs
// what was asked and picks the exit status: what comes from outside is
// checked here, and the rooms below (src/stats/execution/ and the wings it
// uses) trust what they are given.

#include <unistd.h>

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <variant>

#include "commun/arguments.hpp"
#include "commun/sortie.hpp"
#include "stats/commande/aide.hpp"
#include "stats/commande/options_stats.hpp"
#include "stats/commande/table_donnee.hpp"
#include "stats/ecrits/rapport/progression.hpp"
#include "stats/execution/besoin.hpp"
#include "stats/execution/fichier_sortie.hpp"
#include "stats/execution/mesurer.hpp"
#include "stats/execution/table_fichier.hpp"
#include "stats/execution/tracer.hpp"
#include "stats/execution/verifier.hpp"

namespace {

// Writes `ligne` and a newline on standard error; the exit status of a
// refusal.
int refuser(const std::string& ligne) {
  std::fprintf(stderr, "%s\n", ligne.c_str());
  return STATUT_ECHEC;
}

// Ends a run whose output is written: standard output flushed and checked,
// then -o's file named. The exit status.
int terminer(const char* programme, SortieStandard& sortie,
             std::optional<FichierSortie>& fichier) {
  if (!sortie.terminer(programme)) return STATUT_ECHEC;
  if (fichier) {
    if (const auto erreur = fichier->valider()) {
      return refuser(std::string(programme) + ": " + *erreur);
    }
  }
  return 0;
}

// The run once its options are read. `enCours` says what it is doing, for
// the message of an allocation that fails (main's).
int executer(const char* programme, OptionsStats& options,
             std::string& enCours) {
  // The signals that end a run erase the progress line and remove -o's
  // unfinished file; a write past the file-size limit is a failed write.
  finirSurSignal();
  // The file of -o is standard output from now on, and a run that fails
  // leaves nothing of it.
  std::optional<FichierSortie> fichier;
  if (!options.sortie.empty()) {
    std::optional<std::string> erreur;
    fichier.emplace(options.sortie, erreur);
    if (erreur) return refuser(std::string(programme) + ": " + *erreur);
  }
  SortieStandard sortie;
  // --help reads no table: its file may be absent, or standard input a
  // terminal that would wait.
  if (options.aide) {
    enCours = "écrire l'aide";
    const std::string aide = aideStats();
    std::fwrite(aide.data(), 1, aide.size(), stdout);
    return terminer(programme, sortie, fichier);
  }
  // Each code is graded and written as it is read; one refused is said,
  // the others still graded, and the run fails, leaving -o's file as it
  // was.
  if (options.verifier) {
    enCours = "noter les codes";
    if (!noterCodes(programme, options.codes, options.csv, sortie)) {
      sortie.terminer(programme);
      return STATUT_ECHEC;
    }
    return terminer(programme, sortie, fichier);
  }
  // A given file's table is read within the room its measure will have:
  // that check is the memory's.
  const bool fichierLu = !options.fichier.empty();
  if (fichierLu) {
    enCours = "lire " + nomFichier(options.fichier);
    if (const auto refus = lireTableDuFichier(programme, options)) {
      return refuser(*refus);
    }
  }
  if (!options.trace.empty()) {
    if (const auto refus = refusTrace(options, isatty(STDOUT_FILENO) == 1)) {
      return refuser(std::string(programme) + ": " + *refus);
    }
    enCours = "tracer " + nombreElements(options.tailles[0]);
    ecrireTrace(options, stdout);
    return terminer(programme, sortie, fichier);
  }

  enCours = "mesurer " + nombreElements(plusGrandeTaille(options));
  if (!fichierLu) {
    if (const auto refus = refusMemoire(programme, options)) {
      return refuser(*refus);
    }
  }
  if (const auto annonce = annonceMesureLongue(options)) {
    std::fprintf(stderr, "%s: %s\n", programme, annonce->c_str());
  }
  if (!mesurer(programme, options, sortie)) return STATUT_ECHEC;
  return terminer(programme, sortie, fichier);
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* programme = nomProgramme(
      argc > 0 && argv[0] != nullptr ? argv[0] : nullptr, "tri-stats");
  // What the run is doing, for the message of an allocation that fails:
  // the handler writes it as it is, allocating nothing, and nothing of
  // the output is written before it (the help and the report's tables are
  // made before their first byte goes out, and so is every trace or, for
  // the fine CSV written as it is made, all that it allocates).
  std::string enCours = "lire la ligne de commande";
  try {
    auto lu = lireOptionsStats(argc, argv);
    if (const auto* erreur = std::get_if<std::string>(&lu)) {
      std::fprintf(stderr, "%s: %s\n%s\n", programme, erreur->c_str(),
                   usageStats().c_str());
      return STATUT_ECHEC;
    }
    return executer(programme, std::get<OptionsStats>(lu), enCours);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: mémoire insuffisante pour %s\n", programme,
                 enCours.c_str());
    return STATUT_ECHEC;
  }
}
