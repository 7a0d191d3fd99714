// End-to-end tests of the progress line and the signals: tri-stats run
// with its standard error on a terminal, in the foreground and the
// background, stopped, resized, continued, ended by a signal.
//
// The line shows after a second; these runs set
// TRI_STATS_PROGRESS_DELAY_MS=20 (the one seam the program reads from its
// environment, for tests) so that a short run shows it. Standard error is a
// pseudo-terminal of a set width (openpty with a window size), the program
// in a process group of its own in the test's session (a stop signal is
// discarded in an orphaned group), and every byte the terminal gets is
// compared: the line cut to the width, its redrawing on SIGWINCH and
// SIGCONT, its erasing on SIGTSTP and on each signal that ends the run, the
// count of tables on a run sized from the redraw period. One test runs it
// as a shell runs a job, in a session whose controlling terminal is the
// pseudo-terminal, in the foreground and then in the background, where it
// draws nothing. How a line is cut to a width is
// tests/stats/ecrits/rapport/test_progression.cpp's, as a table of widths.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "commun.hpp"
#include "processus.hpp"
#include "stats/ecrits/rapport/progression.hpp"

#include "tri_stats_e2e.hpp"

namespace {

using namespace tri_stats_e2e;

// On a terminal, a measure that takes longer than the progress delay says
// on standard error what is running, and erases the line when done;
// standard output gets the report only. The delay is brought down to 20 ms
// (TRI_STATS_PROGRESS_DELAY_MS), so that a short run shows it: insertion of
// that many elements takes a tenth of a second or more in any build.
constexpr const char LONGUE[] = "60000";
constexpr const char DELAI_COURT[] = "TRI_STATS_PROGRESS_DELAY_MS=20";
constexpr auto DELAI_LONGUE = std::chrono::minutes(2);
// What each drawing of the progress line begins with, and its erasing.
constexpr const char EFFACER[] = "\r\033[K";

// tri-stats started with its standard output on a pipe and its standard
// error on a terminal. The test keeps the terminal's other end open too:
// once the program has ended, what it wrote last is still read, where a
// closed terminal may report its end before the last bytes.
struct SurTerminal {
  pid_t pid;
  int sortie;   // the pipe's read end
  int maitre;   // the terminal, as the test reads it
  int esclave;  // the program's standard error, kept open here
};

struct Terminal {
  unsigned short colonnes = 0;  // the terminal's width; 0: no size known
  int ignore = 0;               // a signal the program starts ignoring
};

// Starts tri-stats with `argv` (argv[0] included), the progress delay
// brought down to DELAI_COURT, in a process group of its own in the test's
// session, so that a stop signal stops it (in a group without a parent in
// the session, an orphaned one, the system discards it). It dumps no core.
SurTerminal lancerAvecTerminal(const std::vector<const char*>& argv,
                               Terminal terminal = {}) {
  SurTerminal t{};
  int tube[2];
  winsize taille{};
  taille.ws_row = 24;
  taille.ws_col = terminal.colonnes;
  if (openpty(&t.maitre, &t.esclave, nullptr, nullptr,
              terminal.colonnes == 0 ? nullptr : &taille) != 0 ||
      pipe(tube) != 0) {
    std::abort();
  }
  t.pid = fork();
  if (t.pid < 0) std::abort();
  if (t.pid == 0) {
    setpgid(0, 0);
    const rlimit sansCore{0, 0};
    setrlimit(RLIMIT_CORE, &sansCore);
    if (terminal.ignore != 0) std::signal(terminal.ignore, SIG_IGN);
    dup2(tube[1], STDOUT_FILENO);
    dup2(t.esclave, STDERR_FILENO);
    close(tube[0]);
    close(tube[1]);
    close(t.maitre);
    close(t.esclave);
    putenv(const_cast<char*>(DELAI_COURT));
    std::vector<char*> args;
    for (const char* a : argv) args.push_back(const_cast<char*>(a));
    args.push_back(nullptr);
    execv(TRI_STATS_EXECUTABLE, args.data());
    _exit(127);
  }
  close(tube[1]);
  t.sortie = tube[0];
  return t;
}

// Reads `fd` into `texte` until it holds `motif` at `depuis` or after;
// false after `delai`.
bool lireJusqua(int fd, std::string& texte, const std::string& motif,
                std::chrono::milliseconds delai, std::size_t depuis = 0) {
  const auto limite = std::chrono::steady_clock::now() + delai;
  char tampon[4096];
  while (texte.find(motif, depuis) == std::string::npos) {
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        limite - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (reste.count() <= 0 ||
        poll(&p, 1, static_cast<int>(reste.count())) <= 0) {
      return false;
    }
    const ssize_t lu = read(fd, tampon, sizeof tampon);
    if (lu <= 0) return false;
    texte.append(tampon, static_cast<std::size_t>(lu));
  }
  return true;
}

// Reads `fd` into `texte` until it ends with `fin` and nothing more comes
// for a tenth of a second; false after `delai`. What a program wrote last,
// where each drawing of the line also begins with the erasing.
bool lireJusquaFin(int fd, std::string& texte, const std::string& fin,
                   std::chrono::milliseconds delai) {
  const auto limite = std::chrono::steady_clock::now() + delai;
  char tampon[4096];
  for (;;) {
    const bool finit =
        texte.size() >= fin.size() &&
        texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        limite - std::chrono::steady_clock::now());
    if (reste.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int attente = finit ? 100 : static_cast<int>(reste.count());
    if (poll(&p, 1, attente) <= 0) return finit;
    const ssize_t lu = read(fd, tampon, sizeof tampon);
    if (lu <= 0) return finit;
    texte.append(tampon, static_cast<std::size_t>(lu));
  }
}

// How a run on a terminal ended: the rest of its standard output, what its
// terminal got, read until the line's last erasing, its wait status.
struct Fin {
  std::string sortie;
  std::string erreurs;
  int etat = 0;
};

// Waits for a run on a terminal to end; `erreurs` holds what was read of
// its terminal so far.
Fin finDuTerminal(const SurTerminal& t, std::string erreurs = "") {
  Fin f;
  Resultat reste;
  processus::lireTout(t.sortie, -1, reste, DELAI_LONGUE);
  f.sortie = reste.sortie;
  waitpid(t.pid, &f.etat, 0);
  lireJusquaFin(t.maitre, erreurs, EFFACER, std::chrono::seconds(10));
  f.erreurs = erreurs;
  close(t.maitre);
  close(t.esclave);
  return f;
}

// Each row goes out as soon as its measure ends: the first size's is there
// while the second's still runs. A signal then ends the run as it asks,
// the rows already written stay, and the progress line is erased: each
// signal that ends a run from outside (SIGALRM, while the line lives, is
// its timer's).
TEST(TriStats, WritesEachRowAsItFinishesAndEndsAsASignalAsks) {
  const std::string ligne = "tri-stats: i sur 1000000 éléments (aleatoire)…";
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGUSR1, SIGUSR2,
                           SIGXCPU, SIGPROF, SIGRTMIN, SIGRTMAX}) {
    // Insertion of 10^6 elements takes minutes: the run is ended long
    // before.
    const SurTerminal t =
        lancerAvecTerminal({"tri-stats", "--csv", "-a", "i", "100", "1000000"});
    std::string sortie, erreurs;
    const bool premiere = lireJusqua(t.sortie, sortie, "\ni,aleatoire,100,",
                                     std::chrono::seconds(30));
    const bool progression =
        lireJusqua(t.maitre, erreurs, ligne, std::chrono::seconds(30));
    int etat = 0;
    EXPECT_EQ(waitpid(t.pid, &etat, WNOHANG), 0) << "the run ended by itself";
    kill(t.pid, signal);
    const Fin fin = finDuTerminal(t, erreurs);
    EXPECT_TRUE(premiere) << sortie;
    EXPECT_TRUE(progression) << erreurs;
    EXPECT_TRUE(WIFSIGNALED(fin.etat) && WTERMSIG(fin.etat) == signal)
        << strsignal(signal) << ": " << fin.etat;
    sortie += fin.sortie;
    EXPECT_EQ(std::count(sortie.begin(), sortie.end(), '\n'), 2) << sortie;
    EXPECT_EQ(sortie.rfind("algorithm,input,size,", 0), 0u) << sortie;
    EXPECT_EQ(fin.erreurs, EFFACER + ligne + EFFACER) << strsignal(signal);
  }
}

// The line takes at most one row less its last column, whatever the
// terminal's width, so that its erasing takes all of it.
TEST(TriStats, ProgressLineFitsTheTerminalsWidth) {
  const std::pair<unsigned short, std::string> cas[] = {
      {0, "tri-stats: i sur 60000 éléments (valeurs:2147483647)…"},
      {80, "tri-stats: i sur 60000 éléments (valeurs:2147483647)…"},
      {40, "tri-stats: i sur 60000 éléments (valeu…"},
      {13, "tri-stats: …"},
      {1, ""},
  };
  for (const auto& [colonnes, ligne] : cas) {
    const SurTerminal t = lancerAvecTerminal(
        {"tri-stats", "--csv", "-a", "i", "-e", "valeurs:2147483647", LONGUE},
        {.colonnes = colonnes});
    const Fin fin = finDuTerminal(t);
    EXPECT_TRUE(WIFEXITED(fin.etat) && WEXITSTATUS(fin.etat) == 0) << fin.etat;
    EXPECT_EQ(fin.erreurs, EFFACER + ligne + EFFACER) << colonnes;
  }
}

// A resize draws the line again at the new width; a stop erases it before
// the program stops, and a continue draws it again.
TEST(TriStats, ProgressLineFollowsAResizeAStopAndAContinue) {
  const std::string entiere = "tri-stats: i sur 1000000 éléments (aleatoire)…";
  const std::string coupee = "tri-stats: i sur 1000000 élé…";
  const SurTerminal t = lancerAvecTerminal(
      {"tri-stats", "--csv", "-a", "i", "1000000"}, {.colonnes = 80});
  std::string erreurs;
  const auto attendre = std::chrono::seconds(30);
  ASSERT_TRUE(lireJusqua(t.maitre, erreurs, entiere, attendre)) << erreurs;

  // The terminal is not the program's controlling one: the test signals
  // the resize itself.
  const winsize etroite{
      .ws_row = 24, .ws_col = 30, .ws_xpixel = 0, .ws_ypixel = 0};
  ioctl(t.maitre, TIOCSWINSZ, &etroite);
  kill(t.pid, SIGWINCH);
  const bool redessinee =
      lireJusqua(t.maitre, erreurs, coupee, attendre, entiere.size());

  kill(t.pid, SIGTSTP);
  int etat = 0;
  waitpid(t.pid, &etat, WUNTRACED);
  const bool arretee = WIFSTOPPED(etat) && WSTOPSIG(etat) == SIGTSTP;
  const bool effacee = lireJusquaFin(t.maitre, erreurs, EFFACER, attendre);
  const std::size_t avantReprise = erreurs.size();
  kill(t.pid, SIGCONT);
  const bool reprise =
      lireJusqua(t.maitre, erreurs, coupee, attendre, avantReprise);

  kill(t.pid, SIGTERM);
  const Fin fin = finDuTerminal(t, erreurs);
  EXPECT_TRUE(redessinee) << erreurs;
  EXPECT_TRUE(arretee) << etat;
  EXPECT_TRUE(effacee) << erreurs;
  EXPECT_TRUE(reprise) << erreurs;
  EXPECT_TRUE(WIFSIGNALED(fin.etat) && WTERMSIG(fin.etat) == SIGTERM)
      << fin.etat;
  EXPECT_EQ(fin.erreurs, EFFACER + entiere + EFFACER + coupee + EFFACER +
                             EFFACER + coupee + EFFACER);
}

// tri-stats run as a shell runs a job: the terminal is the controlling one
// of a session, and the program's process group is its foreground one or
// not (a job sent to the background). What the terminal got, and how the
// run ended.
Fin enTacheDeFond(const std::vector<const char*>& argv, bool premierPlan) {
  int maitre = -1, esclave = -1, tube[2], depart[2];
  if (openpty(&maitre, &esclave, nullptr, nullptr, nullptr) != 0 ||
      pipe(tube) != 0 || pipe(depart) != 0) {
    std::abort();
  }
  const pid_t meneur = fork();
  if (meneur < 0) std::abort();
  if (meneur == 0) {
    // The session's leader, as a shell: it waits for its job.
    close(maitre);
    close(tube[0]);
    if (setsid() < 0 || ioctl(esclave, TIOCSCTTY, 0) != 0) _exit(126);
    const pid_t tache = fork();
    if (tache == 0) {
      setpgid(0, 0);
      char go;
      close(depart[1]);
      if (read(depart[0], &go, 1) != 1) _exit(126);
      dup2(tube[1], STDOUT_FILENO);
      dup2(esclave, STDERR_FILENO);
      close(tube[1]);
      close(esclave);
      putenv(const_cast<char*>(DELAI_COURT));
      std::vector<char*> args;
      for (const char* a : argv) args.push_back(const_cast<char*>(a));
      args.push_back(nullptr);
      execv(TRI_STATS_EXECUTABLE, args.data());
      _exit(127);
    }
    setpgid(tache, tache);
    if (premierPlan && tcsetpgrp(esclave, tache) != 0) _exit(126);
    if (write(depart[1], "!", 1) != 1) _exit(126);
    close(tube[1]);
    int etat = 0;
    waitpid(tache, &etat, 0);
    _exit(WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat));
  }
  close(tube[1]);
  close(depart[0]);
  close(depart[1]);
  Fin f;
  Resultat reste;
  processus::lireTout(tube[0], -1, reste, DELAI_LONGUE);
  f.sortie = reste.sortie;
  waitpid(meneur, &f.etat, 0);
  // The session has ended: what it wrote is read until nothing more comes,
  // after the line's erasing where it drew one.
  lireJusquaFin(maitre, f.erreurs, premierPlan ? EFFACER : "",
                std::chrono::seconds(10));
  close(maitre);
  close(esclave);
  return f;
}

// Sent to the background, a run draws nothing over the shell's prompt; in
// the foreground of the same terminal, it draws its line.
TEST(TriStats, DrawsTheProgressLineOnlyInTheForeground) {
  const std::vector<const char*> argv = {"tri-stats", "--csv", "-a", "i",
                                         LONGUE};
  const Fin devant = enTacheDeFond(argv, true);
  EXPECT_TRUE(WIFEXITED(devant.etat) && WEXITSTATUS(devant.etat) == 0)
      << devant.etat;
  EXPECT_EQ(devant.erreurs, EFFACER +
                                ("tri-stats: i sur " + std::string(LONGUE) +
                                 " éléments (aleatoire)…") +
                                EFFACER);
  const Fin derriere = enTacheDeFond(argv, false);
  EXPECT_TRUE(WIFEXITED(derriere.etat) && WEXITSTATUS(derriere.etat) == 0)
      << derriere.etat;
  EXPECT_EQ(derriere.erreurs, "");
  EXPECT_EQ(derriere.sortie.rfind("algorithm,", 0), 0u);
}

// A signal ignored when the program started stays ignored, as nohup asks
// of SIGHUP: the run goes on.
TEST(TriStats, ASignalIgnoredAtStartStaysIgnored) {
  const std::string ligne = "tri-stats: i sur 1000000 éléments (aleatoire)…";
  const SurTerminal t = lancerAvecTerminal(
      {"tri-stats", "--csv", "-a", "i", "1000000"}, {.ignore = SIGHUP});
  std::string erreurs;
  ASSERT_TRUE(lireJusqua(t.maitre, erreurs, ligne, std::chrono::seconds(30)));
  kill(t.pid, SIGHUP);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int etat = 0;
  EXPECT_EQ(waitpid(t.pid, &etat, WNOHANG), 0) << "ended by SIGHUP: " << etat;
  kill(t.pid, SIGTERM);
  const Fin fin = finDuTerminal(t, erreurs);
  EXPECT_TRUE(WIFSIGNALED(fin.etat) && WTERMSIG(fin.etat) == SIGTERM)
      << fin.etat;
  EXPECT_EQ(fin.erreurs, EFFACER + ligne + EFFACER);
}

// With --tables the line counts the row's tables, drawn again every
// quarter second: each drawing says which table runs, never going back.
// The run is sized from the redraw period, on this machine: one table's
// time is measured first, and the row takes enough tables to last eight
// periods, so that four drawings or more happen however fast the machine
// (a fixed 3 tables of 60000, 0.26 s on a fast one, drew once).
TEST(TriStats, ProgressLineCountsTheTables) {
  const auto debut = std::chrono::steady_clock::now();
  const Resultat une = processus::lancer(
      TRI_STATS_EXECUTABLE,
      {"tri-stats", "--csv", "-a", "i", "--tables", "1", LONGUE}, Sortie::Tube,
      {}, DELAI_LONGUE);
  ASSERT_EQ(une.statut, 0) << une.erreurs;
  const auto table = std::chrono::steady_clock::now() - debut;
  const auto periode = std::chrono::milliseconds(REDESSIN_TABLES_MS);
  const long tables = std::clamp<long>(8 * periode / table + 1, 3, 1000);
  const std::string n = std::to_string(tables);
  const SurTerminal t = lancerAvecTerminal(
      {"tri-stats", "--csv", "-a", "i", "--tables", n.c_str(), LONGUE});
  const Fin fin = finDuTerminal(t);
  EXPECT_TRUE(WIFEXITED(fin.etat) && WEXITSTATUS(fin.etat) == 0);
  const std::string devant =
      "tri-stats: i sur " + std::string(LONGUE) + " éléments (aleatoire), ";
  std::vector<std::string> dessins;
  for (std::size_t k = 0; k < fin.erreurs.size();) {
    const std::size_t suivant = fin.erreurs.find(EFFACER, k + 1);
    const std::string dessin = fin.erreurs.substr(
        k, suivant == std::string::npos ? std::string::npos : suivant - k);
    ASSERT_EQ(dessin.rfind(EFFACER, 0), 0u) << fin.erreurs;
    if (dessin.size() > sizeof EFFACER - 1) {
      dessins.push_back(dessin.substr(sizeof EFFACER - 1));
    }
    k = suivant == std::string::npos ? fin.erreurs.size() : suivant;
  }
  ASSERT_GE(dessins.size(), 4u) << tables << " tables: " << fin.erreurs;
  EXPECT_EQ(dessins[0], devant + "table 1 sur " + n + "…");
  long avant = 1;
  for (const std::string& d : dessins) {
    EXPECT_TRUE(commun::correspond(d, devant + "table # sur " + n + "…")) << d;
    const long k = std::atol(d.c_str() + devant.size() + 6);
    EXPECT_TRUE(k >= avant && k <= tables) << d;
    avant = k;
  }
  EXPECT_TRUE(fin.erreurs.ends_with(EFFACER));
}

TEST(TriStats, ShowsProgressOnATerminalOnly) {
  const SurTerminal t =
      lancerAvecTerminal({"tri-stats", "--csv", "-a", "i", LONGUE});
  const Fin fin = finDuTerminal(t);
  EXPECT_TRUE(WIFEXITED(fin.etat) && WEXITSTATUS(fin.etat) == 0);
  EXPECT_EQ(fin.sortie.find("éléments"), std::string::npos);
  EXPECT_EQ(fin.sortie.rfind("algorithm,", 0), 0u);
  EXPECT_EQ(fin.erreurs, EFFACER +
                             ("tri-stats: i sur " + std::string(LONGUE) +
                              " éléments (aleatoire)…") +
                             EFFACER);

  // Not a terminal: nothing on standard error.
  putenv(const_cast<char*>(DELAI_COURT));
  const Resultat sansTerminal =
      processus::lancer(TRI_STATS_EXECUTABLE, {"tri-stats", "-a", "i", LONGUE},
                        Sortie::Tube, {}, DELAI_LONGUE);
  EXPECT_EQ(sansTerminal.erreurs, "");
}

}  // namespace
