// tri-stats: counts what each of tri's sorts does on the table tri would
// make, and times the program's own sort on it.
//
//   tri-stats [--csv] [-a lettres] taille...
//
// The driver checks what comes from outside (arguments, memory, the writes
// to standard output) and shows a progress line on a terminal; measuring
// and the report's forms live in statistiques.cpp.

#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "arguments.hpp"
#include "memoire.hpp"
#include "sortie.hpp"
#include "statistiques.hpp"
#include "utils.hpp"

namespace {

// A measure taking longer than this shows a progress line.
constexpr long DELAI_PROGRESSION_MS = 1000;

// The tests' seam: TRI_STATS_PROGRESS_DELAY_MS, in decimal digits, sets
// another delay, so that they see the line on a short run.
long delaiProgression() {
  const char* texte = std::getenv("TRI_STATS_PROGRESS_DELAY_MS");
  if (texte == nullptr || *texte == '\0' || std::strlen(texte) > 6 ||
      !std::all_of(texte, texte + std::strlen(texte), estChiffre)) {
    return DELAI_PROGRESSION_MS;
  }
  return std::atol(texte);
}

// The progress line, written by the timer's signal: only what a signal
// handler may touch.
char ligneProgression[128];
volatile std::sig_atomic_t longueurProgression = 0;
volatile std::sig_atomic_t progressionAffichee = 0;

extern "C" void afficherProgression(int) {
  const auto n = static_cast<std::size_t>(longueurProgression);
  if (write(STDERR_FILENO, ligneProgression, n) == static_cast<ssize_t>(n)) {
    progressionAffichee = 1;
  }
}

// While alive, and when standard error is a terminal, says on standard error
// which measure is running if it takes more than `delaiMs`; the
// line is erased at the end. Nothing of it reaches standard output.
class Progression {
 public:
  Progression(const char* programme, char lettre, int64_t taille,
              long delaiMs)
      : active_(isatty(STDERR_FILENO) == 1) {
    if (!active_) return;
    const int n = std::snprintf(ligneProgression, sizeof ligneProgression,
                                "%s: %c sur %s…", programme, lettre,
                                nombreElements(taille).c_str());
    longueurProgression =
        std::clamp(n, 0, static_cast<int>(sizeof ligneProgression) - 1);
    progressionAffichee = 0;
    std::signal(SIGALRM, afficherProgression);
    itimerval delai{};
    delai.it_value.tv_sec = delaiMs / 1000;
    delai.it_value.tv_usec = delaiMs % 1000 * 1000;
    setitimer(ITIMER_REAL, &delai, nullptr);
  }
  ~Progression() {
    if (!active_) return;
    const itimerval arret{};
    setitimer(ITIMER_REAL, &arret, nullptr);
    if (progressionAffichee != 0) std::fputs("\r\033[K", stderr);
  }
  Progression(const Progression&) = delete;
  Progression& operator=(const Progression&) = delete;

 private:
  bool active_;
};

void aide() {
  std::printf(
      "%s\n\n"
      "Compte, pour chaque taille, ce que font les tris de tri (i : "
      "insertion,\n"
      "f : fusion, r : rapide) sur la table que tri trierait, et mesure le "
      "temps\n"
      "processeur du tri du programme.\n\n"
      "  --csv           en CSV plutôt qu'en tableau\n"
      "  -a, --algorithmes lettres\n"
      "                  les tris à mesurer, dans cet ordre (ifr par "
      "défaut)\n"
      "  -h, --help      cette aide\n",
      USAGE_STATS);
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* programme = nomProgramme(
      argc > 0 && argv[0] != nullptr ? argv[0] : nullptr, "tri-stats");

  const auto lu = lireOptionsStats(argc, argv);
  if (const auto* erreur = std::get_if<std::string>(&lu)) {
    std::fprintf(stderr, "%s: %s\n%s\n", programme, erreur->c_str(),
                 USAGE_STATS);
    return STATUT_ECHEC;
  }
  const OptionsStats& options = std::get<OptionsStats>(lu);
  if (options.aide) {
    aide();
    return SortieStandard().terminer(programme) ? 0 : STATUT_ECHEC;
  }

  const int64_t plusGrande =
      *std::max_element(options.tailles.begin(), options.tailles.end());
  const ParElement octets{octetsParElementStats(options.algorithmes)};
  const auto place = placePour(besoinMemoire(octets, plusGrande));
  if (!tientDans(octets, plusGrande, place)) {
    const std::string objet =
        "mesurer " + nombreElements(plusGrande);
    std::fprintf(
        stderr, "%s\n",
        messageRefus(programme, objet, octets, plusGrande, *place).c_str());
    return STATUT_ECHEC;
  }

  reglerAllocateur();
  const long delai = delaiProgression();
  std::vector<Mesure> mesures;
  try {
    // The table of every size is a prefix of the largest one's, as in tri.
    const std::unique_ptr<int64_t[]> table(
        new int64_t[static_cast<std::size_t>(plusGrande)]);
    remplirTab(table.get(), plusGrande, MAX);
    std::vector<int64_t> travail;
    travail.reserve(static_cast<std::size_t>(plusGrande));
    for (const int64_t taille : options.tailles) {
      for (const char lettre : options.algorithmes) {
        const Progression progression(programme, lettre, taille, delai);
        mesures.push_back(mesurer(lettre, table.get(), taille, travail));
      }
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: mémoire insuffisante pour mesurer %s\n",
                 programme, nombreElements(plusGrande).c_str());
    return STATUT_ECHEC;
  }

  const std::string rapport = options.csv ? enCsv(mesures) : enTableau(mesures);
  SortieStandard sortie;
  std::fwrite(rapport.data(), 1, rapport.size(), stdout);
  sortie.verifier();
  return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
}
