// Standard output as the drivers watch it: a failed write is an error to
// report, with the reason of the first failure.
#pragma once

// Output is buffered, so a failure shows in the stream's error flag after
// the call that met it; verifier() keeps its reason then, before later calls
// change errno. Call it after each step that writes.
class SortieStandard {
 public:
  void verifier();
  // Whether a write has failed so far (as far as verifier() has seen).
  bool echec() const { return raison_ != 0; }
  // Writes what is left; true when every write went through, else reports
  // the first failure on standard error, after `programme`'s name.
  bool terminer(const char* programme);

 private:
  int raison_ = 0;  // errno of the first failure, -1 if it gave none
};
