// tri-stats' report, a row at a time: as CSV, or as a table whose column
// widths are fixed before the first measure, from the sizes and shapes
// asked, so that each row can be written as soon as its measure ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stats/mesure/mesures.hpp"

// What the report shows, and the rows it makes room for.
struct OptionsRapport {
  bool csv = false;  // CSV, or a table of fixed widths
  // The columns of --theorie: what each input holds, what theory expects.
  bool theorie = false;
  // The columns of --desordre: the input's measures of disorder.
  bool desordre = false;
  // The columns of --cache: each level's misses, for this many levels
  // (at most NIVEAUX_CACHE_MAX).
  std::size_t niveauxCache = 0;
  // The columns of --tables: the number of tables, the comparisons'
  // spread; counts shown as means.
  bool series = false;
  // The reversed pairs of equal values, after the depth.
  bool stabilite = false;
  int64_t plusGrande = 1;            // the largest size of the rows
  std::vector<std::string> entrees;  // the inputs' names, as written
};

class Rapport {
 public:
  explicit Rapport(OptionsRapport options);

  // The header line, newline included.
  std::string entete() const;

  // The line of one measure, newline included. Figures that cannot be seen
  // (a library sort's writes, say) are empty in CSV and "-" in the table.
  std::string ligne(const Mesure& m) const;

 private:
  std::string assembler(const std::vector<std::string>& cellules) const;

  OptionsRapport options_;
  std::vector<std::size_t> largeurs_;
};
