// Standard output as the drivers watch it: a failed write is an error to
// report, with the reason of the first failure.
#pragma once

#include <string>

// The reason of a failed read or write, for a message, whose words are
// French around it: in French for the failures a user meets (no such file,
// no permission, a folder for a file, no space left, a reader gone, a
// closed or bad descriptor, an input/output error, a file or quota limit,
// a path through a file, too long a name, a loop of symbolic links), else
// the system's own text.
std::string raisonSysteme(int erreur);

// Output is buffered, so a failure shows in the stream's error flag after
// the call that met it; verifier() keeps its reason then, before later calls
// change errno. Call it after each step that writes.
class SortieStandard {
 public:
  void verifier();
  // Whether a write has failed so far (as far as verifier() has seen).
  bool echec() const { return raison_ != 0; }
  // Writes what is left; true when every write went through, else reports
  // the first failure on standard error, after `programme`'s name, with
  // its reason as raisonSysteme gives it.
  bool terminer(const char* programme);

 private:
  int raison_ = 0;  // errno of the first failure, -1 if it gave none
};
