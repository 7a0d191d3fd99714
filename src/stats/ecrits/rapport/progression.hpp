// tri-stats on a terminal: the line that says which measure is running, kept
// to one row of the terminal, and a stopped, continued or interrupted run
// that leaves no line behind.
#pragma once

#include <signal.h>

#include <cstddef>
#include <cstdint>

// While alive, and when standard error is a terminal, says on standard error
// which measure is running if it takes more than `delaiMs`; the line is
// erased at the end. It is cut to the terminal's width, read at each
// drawing, and drawn only while the program is in the terminal's foreground
// (or where that cannot be told). Nothing of it reaches standard output.
class Progression {
 public:
  // With `tables` > 0 (--tables), the line also counts the row's tables
  // (see table()) and is drawn again every REDESSIN_TABLES_MS.
  Progression(const char* programme, char lettre, int64_t taille,
              const char* entree, long delaiMs, uint64_t tables = 0);
  ~Progression();
  Progression(const Progression&) = delete;
  Progression& operator=(const Progression&) = delete;

  // Table k (1 to `tables`) of the row is being measured.
  void table(uint64_t k);

 private:
  bool active_;
  uint64_t tables_;
  int debut_ = 0;  // the bytes of the line before its count of tables
  struct sigaction alarme_ {};  // SIGALRM's action before the line's
};

// How often a line that counts tables is drawn again.
inline constexpr long REDESSIN_TABLES_MS = 250;

// From now on, for each of these signals that was not ignored when the
// program started: each signal whose default action ends the program and
// that comes from outside it (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1,
// SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,
// SIGSTKFLT and the real-time ones) erases the progress line, if one
// shows, removes the file retirerSurSignal names, and ends the program as
// the signal asks (status 128 + N to a shell), what was written to
// standard output and flushed staying; SIGTSTP erases it and stops the
// program, SIGCONT draws it again, and SIGWINCH draws it again at the
// terminal's new width. The signals of a fault of the program keep their
// own action. SIGXFSZ is ignored, so that a write past the file-size limit
// fails as any other does.
void finirSurSignal();

// The file those signals remove before the program ends, an output left
// unfinished (-o's); none where `chemin` is null. The text must outlive the
// call that names another.
void retirerSurSignal(const char* chemin);

// While alive, the signals finirSurSignal takes wait (blocked), so that
// what is done meanwhile is not cut in two by one: -o's file made and
// named to retirerSurSignal.
class SignauxDeFinSuspendus {
 public:
  SignauxDeFinSuspendus();
  ~SignauxDeFinSuspendus();
  SignauxDeFinSuspendus(const SignauxDeFinSuspendus&) = delete;
  SignauxDeFinSuspendus& operator=(const SignauxDeFinSuspendus&) = delete;

 private:
  sigset_t avant_;
};

// Blocks the signals finirSurSignal takes until the program ends: from a
// run's last act on (-o's file named), its end is its exit status, and a
// signal that comes after it is dropped with the program.
void bloquerSignauxDeFin();

// The delay before the progress line shows: a second, or the milliseconds
// of TRI_STATS_PROGRESS_DELAY_MS (decimal digits), the tests' seam.
long delaiProgression();

// Copies into `sortie` the longest start of ligne[0, longueur) (UTF-8, each
// character one column) that takes at most `colonnes` columns, ending it
// with "…" where something was cut (nothing at all for 0 columns). Returns
// the bytes written, at most `longueur` + 3. Safe in a signal handler.
std::size_t couperLigne(const char* ligne, std::size_t longueur,
                        std::size_t colonnes, char* sortie);
