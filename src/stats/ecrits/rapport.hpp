// tri-stats' report, a row at a time: as CSV, or as a table whose column
// widths are fixed before the first measure, from the sizes and shapes
// asked, so that each row can be written as soon as its measure ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stats/mesure/mesures.hpp"

class Rapport {
 public:
  // For rows of sizes up to `plusGrande` and inputs among `entrees`, with
  // the columns of --theorie when `theorie`, those of --tables (the
  // number of tables, the comparisons' spread, and means for counts) when
  // `series`, and the reversed pairs of equal values after the depth when
  // `stabilite`.
  Rapport(bool csv, bool theorie, int64_t plusGrande,
          const std::vector<std::string>& entrees, bool series = false,
          bool stabilite = false);

  // The header line, newline included.
  std::string entete() const;

  // The line of one measure, newline included. Figures that cannot be seen
  // (a library sort's writes, say) are empty in CSV and "-" in the table.
  std::string ligne(const Mesure& m) const;

 private:
  std::string assembler(const std::vector<std::string>& cellules) const;

  bool csv_;
  bool theorie_;
  bool series_;
  bool stabilite_;
  std::vector<std::size_t> largeurs_;
};
