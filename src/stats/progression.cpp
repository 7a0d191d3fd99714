// The progress line, written from a timer's signal handler, and the
// handlers of SIGINT and SIGTERM that erase it before the program ends.

#include "progression.hpp"

#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commun/arguments.hpp"

namespace {

// A measure taking longer than this shows a progress line.
constexpr long DELAI_PROGRESSION_MS = 1000;

constexpr char EFFACER[] = "\r\033[K";

// The progress line, written by the timer's signal: only what a signal
// handler may touch.
char ligneProgression[160];
volatile std::sig_atomic_t longueurProgression = 0;
volatile std::sig_atomic_t progressionAffichee = 0;

// Runs with SIGINT and SIGTERM blocked (see Progression), so that an
// interruption sees the line either not begun or written whole; the line
// counts as shown from before its first byte, so that it is erased
// whatever part of it reached the terminal.
extern "C" void afficherProgression(int) {
  progressionAffichee = 1;
  [[maybe_unused]] const ssize_t ecrit = write(
      STDERR_FILENO, ligneProgression,
      static_cast<std::size_t>(longueurProgression));
}

extern "C" void finir(int signal) {
  if (progressionAffichee != 0) {
    [[maybe_unused]] const ssize_t ecrit =
        write(STDERR_FILENO, EFFACER, sizeof EFFACER - 1);
  }
  // The default action, once this handler returns: the signal is blocked
  // until then.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

Progression::Progression(const char* programme, char lettre, int64_t taille,
                         const char* entree, long delaiMs)
    : active_(isatty(STDERR_FILENO) == 1) {
  if (!active_) return;
  const int n = std::snprintf(ligneProgression, sizeof ligneProgression,
                              "%s: %c sur %s (%s)…", programme, lettre,
                              nombreElements(taille).c_str(), entree);
  longueurProgression =
      std::clamp(n, 0, static_cast<int>(sizeof ligneProgression) - 1);
  progressionAffichee = 0;
  struct sigaction action {};
  action.sa_handler = afficherProgression;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaction(SIGALRM, &action, nullptr);
  itimerval delai{};
  delai.it_value.tv_sec = delaiMs / 1000;
  delai.it_value.tv_usec = delaiMs % 1000 * 1000;
  setitimer(ITIMER_REAL, &delai, nullptr);
}

Progression::~Progression() {
  if (!active_) return;
  const itimerval arret{};
  setitimer(ITIMER_REAL, &arret, nullptr);
  if (progressionAffichee != 0) std::fputs(EFFACER, stderr);
  progressionAffichee = 0;
}

void finirSurSignal() {
  std::signal(SIGINT, finir);
  std::signal(SIGTERM, finir);
}

long delaiProgression() {
  const char* texte = std::getenv("TRI_STATS_PROGRESS_DELAY_MS");
  if (texte == nullptr || *texte == '\0' || std::strlen(texte) > 6 ||
      !std::all_of(texte, texte + std::strlen(texte), estChiffre)) {
    return DELAI_PROGRESSION_MS;
  }
  return std::atol(texte);
}
