// tri-stats --verifier: each result code given, as an argument or as a
// line of standard input, read, graded and its report written as soon as
// it is read; a code refused said on standard error, the others still
// graded. Standard input is read 64 KiB at a time, a line kept at a time
// and only up to the longest a code may be written in, so that any input
// is read within that.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commun/sortie.hpp"
#include "stats/mesure/exercice/code.hpp"

// The most of a line of standard input kept as a code: a code of
// CODE_MAX symbols with a hyphen between any two, and blanks around it.
inline constexpr std::size_t LIGNE_CODE_MAX = 2 * CODE_MAX + 8;

// A line of a text, as LignesDeCodes keeps it: without its newline, its
// first LIGNE_CODE_MAX bytes at most.
struct LigneLue {
  std::string debut;
  bool longue = false;  // more of it followed, not kept
};

// Lines of a text given a piece at a time, one kept at a time.
class LignesDeCodes {
 public:
  // Calls `ligne(const LigneLue&)` for each line `morceau` ends, in order;
  // a line it leaves open goes on in the next piece.
  template <typename Ligne>
  void lire(std::string_view morceau, Ligne&& ligne) {
    for (;;) {
      const std::size_t fin = morceau.find('\n');
      garder(morceau.substr(0, fin));
      if (fin == std::string_view::npos) return;
      ligne(ligne_);
      ligne_ = {};
      ouverte_ = false;
      morceau.remove_prefix(fin + 1);
    }
  }
  // The last line, where the text did not end with a newline; none where
  // it did (or was empty).
  std::optional<LigneLue> finir();

 private:
  // Adds `part` to the open line, as much as it keeps.
  void garder(std::string_view part);

  LigneLue ligne_;
  bool ouverte_ = false;  // a line begun and not yet ended
};

// Grades each of `codes` in order (those of --verifier: "-" for each line
// of standard input, at most one "-"), writing its report to standard
// output as soon as it is graded, with `csv`, as CSV after the heading,
// else as text. A code refused is said on standard error, after
// `programme`'s name, with its rank among the codes (from 1) and the code
// quoted. Returns whether every code was graded: false where one was
// refused or standard input could not be read (also said). A failed write
// stops the grading and is left in `sortie` for the driver to report. May
// throw std::bad_alloc.
bool noterCodes(const char* programme, std::span<const std::string> codes,
                bool csv, SortieStandard& sortie);
