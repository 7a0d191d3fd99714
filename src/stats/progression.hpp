// tri-stats on a terminal: the line that says which measure is running, and
// an interrupted run that ends as its signal asks, without leaving that line
// behind.
#pragma once

#include <cstdint>

// While alive, and when standard error is a terminal, says on standard error
// which measure is running if it takes more than `delaiMs`; the line is
// erased at the end. Nothing of it reaches standard output.
class Progression {
 public:
  Progression(const char* programme, char lettre, int64_t taille,
              const char* entree, long delaiMs);
  ~Progression();
  Progression(const Progression&) = delete;
  Progression& operator=(const Progression&) = delete;

 private:
  bool active_;
};

// From now on SIGINT and SIGTERM erase the progress line, if one shows, and
// end the program as the signal asks (status 128 + N to a shell); what was
// written to standard output and flushed stays.
void finirSurSignal();

// The delay before the progress line shows: a second, or the milliseconds
// of TRI_STATS_PROGRESS_DELAY_MS (decimal digits), the tests' seam.
long delaiProgression();
