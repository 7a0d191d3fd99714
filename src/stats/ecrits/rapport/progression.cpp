// The progress line, drawn from signal handlers: the timer's draws it, a
// continue or a resize draws it again, each time cut to the terminal's width
// of that moment; a stop, and the signals that end the program, erase it
// first.

#include "progression.hpp"

#include <sys/ioctl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "commun/arguments.hpp"
#include "stats/ecrits/colonnes/alignement.hpp"

namespace {

// A measure taking longer than this shows a progress line.
constexpr long DELAI_PROGRESSION_MS = 1000;

// Back to the row's start, and the row cleared: the line never takes more
// than one row, so this erases all of it.
constexpr char EFFACER[] = "\r\033[K";
constexpr std::size_t LONGUEUR_EFFACER = sizeof EFFACER - 1;
constexpr char POINTS[] = "…";
constexpr std::size_t LONGUEUR_POINTS = sizeof POINTS - 1;

// The signals whose default action ends the program and that come from
// outside it: the terminal's keys and its hanging up, kill's, a reader
// gone, the limit of processor time, the timers', the power's, the
// coprocessor's stack, and the real-time ones (SIGRTMIN to SIGRTMAX, known
// only at run time: signauxPris). Those of a fault of the program itself
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS) keep their
// own action: a bug is no interruption, and its state stays as it was for
// the core dump and the sanitizers' reports. SIGXFSZ is ignored instead
// (finirSurSignal).
constexpr int SIGNAUX_FIN[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1, SIGUSR2,
    SIGPIPE,   SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// The line's own: a stop, a continue, a resize.
constexpr int SIGNAUX_LIGNE[] = {SIGTSTP, SIGCONT, SIGWINCH};

// Each signal that ends the program, SIGNAUX_FIN's and the real-time ones,
// given to `f` in turn.
template <typename F>
void pourChaqueSignalDeFin(F f) {
  for (const int n : SIGNAUX_FIN) f(n);
  for (int n = SIGRTMIN; n <= SIGRTMAX; ++n) f(n);
}

// The progress line, as the handlers see it: only what a signal handler may
// touch.
char ligneProgression[160];
volatile std::sig_atomic_t longueurProgression = 0;
// The delay has passed and the measure runs: the line is to show.
volatile std::sig_atomic_t progressionDue = 0;
// Some of the line may be on the terminal: set before its first byte is
// written, so that it is erased whatever part of it got there.
volatile std::sig_atomic_t progressionAffichee = 0;
// The file the ending signals remove, or null: a lock-free atomic, which a
// handler may read.
std::atomic<const char*> fichierARetirer = nullptr;
static_assert(std::atomic<const char*>::is_always_lock_free);

// Every signal the handlers take: each handler runs with all of them
// blocked, so that none sees the line half drawn or half erased.
sigset_t signauxPris() {
  sigset_t s;
  sigemptyset(&s);
  pourChaqueSignalDeFin([&s](int n) { sigaddset(&s, n); });
  for (const int n : SIGNAUX_LIGNE) sigaddset(&s, n);
  return s;
}

// A handler leaves errno as it found it, for the code it interrupted.
class GardeErrno {
 public:
  GardeErrno() : errno_(errno) {}
  ~GardeErrno() { errno = errno_; }
  GardeErrno(const GardeErrno&) = delete;
  GardeErrno& operator=(const GardeErrno&) = delete;

 private:
  int errno_;
};

void ecrireErreurs(const char* octets, std::size_t n) {
  while (n > 0) {
    const ssize_t ecrit = write(STDERR_FILENO, octets, n);
    if (ecrit < 0 && errno == EINTR) continue;
    if (ecrit <= 0) return;  // a terminal gone: nothing more to show
    octets += ecrit;
    n -= static_cast<std::size_t>(ecrit);
  }
}

// Whether the program may draw on the terminal: its process group is the
// terminal's foreground one, or that cannot be told (a terminal that is not
// the program's controlling one). A run sent to the background draws
// nothing over the shell's prompt.
bool auPremierPlan() {
  const pid_t groupe = tcgetpgrp(STDERR_FILENO);
  return groupe < 0 || groupe == getpgrp();
}

// The columns the line may take: one less than the terminal's width, so
// that the cursor never reaches the last column, where some terminals wrap
// at once; no limit where the width is unknown (0, as a terminal with no
// size says).
std::size_t colonnesDisponibles() {
  winsize taille{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &taille) != 0 || taille.ws_col == 0) {
    return SIZE_MAX;
  }
  return taille.ws_col - 1u;
}

// Draws the line over what its row holds, cut to the width of the moment,
// if it is to show.
void dessiner() {
  if (progressionDue == 0 || !auPremierPlan()) return;
  char sortie[LONGUEUR_EFFACER + sizeof ligneProgression + LONGUEUR_POINTS];
  std::memcpy(sortie, EFFACER, LONGUEUR_EFFACER);
  const std::size_t n = couperLigne(
      ligneProgression, static_cast<std::size_t>(longueurProgression),
      colonnesDisponibles(), sortie + LONGUEUR_EFFACER);
  progressionAffichee = 1;
  ecrireErreurs(sortie, LONGUEUR_EFFACER + n);
}

void effacer() {
  if (progressionAffichee == 0) return;
  ecrireErreurs(EFFACER, LONGUEUR_EFFACER);
  progressionAffichee = 0;
}

// The timer's signal: the delay has passed.
extern "C" void montrer(int) {
  const GardeErrno garde;
  progressionDue = 1;
  dessiner();
}

// SIGCONT and SIGWINCH.
extern "C" void redessiner(int) {
  const GardeErrno garde;
  dessiner();
}

// SIGTSTP: the line erased, then the program stopped by the signal's own
// action, here until a SIGCONT.
extern "C" void suspendre(int) {
  const GardeErrno garde;
  effacer();
  struct sigaction defaut {
  }, gestionnaire{};
  defaut.sa_handler = SIG_DFL;
  sigemptyset(&defaut.sa_mask);
  sigaction(SIGTSTP, &defaut, &gestionnaire);
  std::raise(SIGTSTP);  // pending: this handler blocks it
  sigset_t arret;
  sigemptyset(&arret);
  sigaddset(&arret, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &arret, nullptr);  // stops here
  sigaction(SIGTSTP, &gestionnaire, nullptr);
  // Continued: SIGCONT's handler draws the line once this one returns. In
  // an orphaned process group the stop is discarded and no SIGCONT comes.
  sigset_t enAttente;
  sigpending(&enAttente);
  if (sigismember(&enAttente, SIGCONT) != 1) dessiner();
}

// The signals that end the program: the line erased and the unfinished
// output removed, then the program ended by the signal's default action
// once this handler returns (the signal is blocked until then), so that
// its status still says which signal it was.
extern "C" void finir(int signal) {
  effacer();
  if (const char* chemin = fichierARetirer) unlink(chemin);
  struct sigaction defaut {};
  defaut.sa_handler = SIG_DFL;
  sigemptyset(&defaut.sa_mask);
  sigaction(signal, &defaut, nullptr);
  std::raise(signal);
}

// Installs `gestionnaire` for `signal`, unless the signal was ignored when
// the program started (nohup ignores SIGHUP, a shell without job control
// SIGINT and SIGQUIT for a background job): ignored it stays.
void prendre(int signal, void (*gestionnaire)(int)) {
  struct sigaction avant {};
  if (sigaction(signal, nullptr, &avant) != 0 || avant.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = gestionnaire;
  action.sa_mask = signauxPris();
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

std::size_t couperLigne(const char* ligne, std::size_t longueur,
                        std::size_t colonnes, char* sortie) {
  if (largeur(std::string_view(ligne, longueur)) <= colonnes) {
    std::memcpy(sortie, ligne, longueur);
    return longueur;
  }
  if (colonnes == 0) return 0;
  // The first colonnes - 1 characters, each with its continuation bytes.
  std::size_t fin = 0;
  for (std::size_t gardes = 0; fin < longueur; ++fin) {
    if (commenceCaractere(ligne[fin]) && gardes++ == colonnes - 1) break;
  }
  std::memcpy(sortie, ligne, fin);
  std::memcpy(sortie + fin, POINTS, LONGUEUR_POINTS);
  return fin + LONGUEUR_POINTS;
}

Progression::Progression(const char* programme, char lettre, int64_t taille,
                         const char* entree, long delaiMs, uint64_t tables)
    : active_(isatty(STDERR_FILENO) == 1), tables_(tables) {
  if (!active_) return;
  // Nothing is due until the timer's signal: the handlers leave the line
  // alone while it is written here.
  const int n = std::snprintf(ligneProgression, sizeof ligneProgression,
                              "%s: %c sur %s (%s)…", programme, lettre,
                              nombreElements(taille).c_str(), entree);
  longueurProgression =
      std::clamp(n, 0, static_cast<int>(sizeof ligneProgression) - 1);
  // A line cut short has no room left for the count.
  debut_ = n == longueurProgression
               ? longueurProgression - static_cast<int>(sizeof "…" - 1)
               : -1;
  if (tables_ > 0) table(1);
  // The timer's signal is the line's while it lives (one sent from outside
  // meanwhile only draws it early), and ends the program again after.
  struct sigaction action {};
  action.sa_handler = montrer;
  action.sa_mask = signauxPris();
  action.sa_flags = SA_RESTART;
  sigaction(SIGALRM, &action, &alarme_);
  // The delay has passed when the timer's signal comes.
  progressionDue = 0;
  itimerval delai{};
  delai.it_value.tv_sec = delaiMs / 1000;
  delai.it_value.tv_usec = delaiMs % 1000 * 1000;
  if (tables_ > 0) delai.it_interval.tv_usec = REDESSIN_TABLES_MS * 1000;
  setitimer(ITIMER_REAL, &delai, nullptr);
}

void Progression::table(uint64_t k) {
  if (!active_ || debut_ < 0) return;
  // The handlers draw the line: none runs while it changes.
  const sigset_t signaux = signauxPris();
  sigset_t avant;
  sigprocmask(SIG_BLOCK, &signaux, &avant);
  const auto place = sizeof ligneProgression - static_cast<std::size_t>(debut_);
  const int n =
      std::snprintf(ligneProgression + debut_, place, ", table %llu sur %llu…",
                    static_cast<unsigned long long>(k),
                    static_cast<unsigned long long>(tables_));
  longueurProgression =
      std::clamp(debut_ + n, 0, static_cast<int>(sizeof ligneProgression) - 1);
  sigprocmask(SIG_SETMASK, &avant, nullptr);
}

Progression::~Progression() {
  if (!active_) return;
  // No handler runs between the timer's end and the line's: a signal that
  // comes meanwhile finds nothing due, nothing shown.
  const sigset_t signaux = signauxPris();
  sigset_t avant;
  sigprocmask(SIG_BLOCK, &signaux, &avant);
  const itimerval arret{};
  setitimer(ITIMER_REAL, &arret, nullptr);
  progressionDue = 0;
  effacer();
  // A timer's signal still pending is dropped (an action set to ignore
  // discards it), so that the action taken back does not end the program
  // for it.
  struct sigaction ignorer {};
  ignorer.sa_handler = SIG_IGN;
  sigaction(SIGALRM, &ignorer, nullptr);
  sigaction(SIGALRM, &alarme_, nullptr);
  sigprocmask(SIG_SETMASK, &avant, nullptr);
}

void retirerSurSignal(const char* chemin) { fichierARetirer = chemin; }

void finirSurSignal() {
  pourChaqueSignalDeFin([](int signal) { prendre(signal, finir); });
  prendre(SIGTSTP, suspendre);
  prendre(SIGCONT, redessiner);
  prendre(SIGWINCH, redessiner);
  // A write past the file-size limit fails (EFBIG) and is said as any
  // failed write is, instead of ending the program with no word.
  std::signal(SIGXFSZ, SIG_IGN);
}

SignauxDeFinSuspendus::SignauxDeFinSuspendus() {
  const sigset_t signaux = signauxPris();
  sigprocmask(SIG_BLOCK, &signaux, &avant_);
}

SignauxDeFinSuspendus::~SignauxDeFinSuspendus() {
  sigprocmask(SIG_SETMASK, &avant_, nullptr);
}

void bloquerSignauxDeFin() {
  const sigset_t signaux = signauxPris();
  sigprocmask(SIG_BLOCK, &signaux, nullptr);
}

long delaiProgression() {
  const char* texte = std::getenv("TRI_STATS_PROGRESS_DELAY_MS");
  // At most six digits: a delay of up to a quarter of an hour.
  const auto ms = texte != nullptr && std::strlen(texte) <= 6
                      ? lireDecimal(texte)
                      : std::nullopt;
  return ms ? static_cast<long>(*ms) : DELAI_PROGRESSION_MS;
}
