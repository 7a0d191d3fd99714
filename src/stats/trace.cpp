// tri-stats --trace as steps in the taught order, the tables they leave,
// and the text and CSV forms; the SVG strip is in trace_svg.cpp.

#include "trace.hpp"

#include <algorithm>
#include <string_view>

#include "algorithmes.hpp"

namespace {

// Characters of a UTF-8 text, for alignment.
std::size_t largeur(std::string_view texte) {
  // A continuation byte has the form 10xxxxxx, so masking with 0xC0 skips it and counts only the
  // first byte of a character: "entrée" is 7 bytes but 6 wide.
  return static_cast<std::size_t>(std::count_if(
      texte.begin(), texte.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string aGauche(const std::string& texte, std::size_t l) {
  // The test comes before the subtraction because both widths are unsigned: a text wider than l
  // would wrap to a huge count instead of giving no padding.
  return texte + std::string(l > largeur(texte) ? l - largeur(texte) : 0, ' ');
}

std::string aDroite(const std::string& texte, std::size_t l) {
  return std::string(l > largeur(texte) ? l - largeur(texte) : 0, ' ') + texte;
}

std::string sansBlancsFinaux(std::string ligne) {
  while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
  return ligne;
}

// The text label of a step: its operation and range, indented two spaces a
// level below the top call for the recursive sorts.
std::string etiquette(const EtapeTracee& e) {
  // Depth 1, the top call, gets no indent and depth 3 gets four spaces; the test keeps a depth of
  // 0 from going below zero.
  const std::string retrait(
      e.profondeur > 1 ? 2 * static_cast<std::size_t>(e.profondeur - 1) : 0,
      ' ');
  const std::string f = std::to_string(e.first);
  const std::string s = std::to_string(e.size);
  switch (e.operation) {
    case Operation::insertion:
      return "insertion [" + f + ", " + s + ")";
    case Operation::fusion:
      return retrait + "fusion [" + f + ", " + std::to_string(e.middle) +
             ", " + s + ")";
    case Operation::partition:
      return retrait + "partition [" + f + ", " + s + ")";
  }
  return "";
}

constexpr char GRAS[] = "\033[1m";
constexpr char PALE[] = "\033[2m";
constexpr char NORMAL[] = "\033[0m";

}  // namespace

const char* nomOperation(Operation o, bool csv) {
  switch (o) {
    case Operation::insertion:
      return "insertion";
    case Operation::fusion:
      return csv ? "merge" : "fusion";
    case Operation::partition:
      return "partition";
  }
  return "";
}

Trace tracer(char lettre, const std::string& nomEntree,
             const std::vector<int64_t>& entree) {
  // The sort runs on this copy, so `entree` goes into the trace still in its starting order, which
  // tables() needs as its base.
  std::vector<int64_t> A = entree;
  return {lettre, nomEntree, entree, algorithme(lettre).tracer(A.data(), A.size())};
}

// Replays the trace: element 0 is the input and element k + 1 the table after step k, so there is
// always one table more than there are steps.
std::vector<std::vector<int64_t>> tables(const Trace& trace) {
  std::vector<std::vector<int64_t>> t{trace.depart};
  std::vector<int64_t> table = trace.depart;
  for (const EtapeTracee& e : trace.etapes) {
    // A step holds only its own range, laid over what earlier steps left, so steps must be applied
    // in order. From {3, 1, 2}, a step with first 0 and range {1, 3} gives {1, 3, 2}. The range
    // must fit between `first` and the table's end.
    std::copy(e.plage.begin(), e.plage.end(),
              table.begin() + static_cast<std::ptrdiff_t>(e.first));
    t.push_back(table);
  }
  return t;
}

// The same replay as tables(), on starting positions instead of values, beginning with each
// position as its own origin; this tells equal values apart.
std::vector<std::vector<uint64_t>> origines(const Trace& trace) {
  std::vector<uint64_t> o(trace.depart.size());
  for (std::size_t k = 0; k < o.size(); ++k) o[k] = k;
  std::vector<std::vector<uint64_t>> t{o};
  for (const EtapeTracee& e : trace.etapes) {
    std::copy(e.origines.begin(), e.origines.end(),
              o.begin() + static_cast<std::ptrdiff_t>(e.first));
    t.push_back(o);
  }
  return t;
}

std::string traceCsv(const Trace& trace) {
  const auto t = tables(trace);
  const auto o = origines(trace);
  // Generic because it serves both signed values and unsigned origins. Spaces separate the numbers
  // so that a whole table stays one CSV field.
  const auto valeurs = [](const auto& table) {
    std::string texte;
    for (std::size_t k = 0; k < table.size(); ++k) {
      if (k > 0) texte += ' ';
      texte += std::to_string(table[k]);
    }
    return texte;
  };
  // Row 0 is the input: first, middle, size and position stay empty, and the three counters are 0.
  std::string texte =
      "step,operation,first,middle,size,position,comparisons,writes,depth,"
      "table,origins\n0,input,,,,,0,0,0," +
      valeurs(t[0]) + "," + valeurs(o[0]) + "\n";
  for (std::size_t k = 0; k < trace.etapes.size(); ++k) {
    const EtapeTracee& e = trace.etapes[k];
    const bool fusion = e.operation == Operation::fusion;
    const bool partition = e.operation == Operation::partition;
    // A partition has no middle and a merge no placed position, so those fields are left empty; an
    // insertion fills both.
    texte += std::to_string(k + 1) + "," + nomOperation(e.operation, true) +
             "," + std::to_string(e.first) + "," +
             (partition ? "" : std::to_string(e.middle)) + "," +
             std::to_string(e.size) + "," +
             (fusion ? "" : std::to_string(e.position)) + "," +
             std::to_string(e.comparaisons) + "," +
             std::to_string(e.ecritures) + "," + std::to_string(e.profondeur) +
             "," + valeurs(t[k + 1]) + "," + valeurs(o[k + 1]) + "\n";
  }
  return texte;
}

std::string traceTexte(const Trace& trace, bool couleur) {
  const auto t = tables(trace);
  const std::size_t n = trace.depart.size();

  // Every cell as wide as the widest value or position.
  std::size_t w = std::to_string(n - 1).size();
  // Measuring the starting table is enough as long as steps only rearrange its values.
  for (const int64_t v : trace.depart) w = std::max(w, std::to_string(v).size());
  std::size_t l = std::max(largeur("positions"), largeur("entrée"));
  uint64_t comparaisons = 0, ecritures = 0;
  // Totals are summed before anything is printed, since the total row, at least as wide as any
  // single step's count, sets the width of the counter columns.
  for (const EtapeTracee& e : trace.etapes) {
    l = std::max(l, largeur(etiquette(e)));
    comparaisons += e.comparaisons;
    ecritures += e.ecritures;
  }
  const std::size_t lc =
      std::max(largeur("comparaisons"), std::to_string(comparaisons).size());
  const std::size_t le =
      std::max(largeur("écritures"), std::to_string(ecritures).size());

  // A table as cells: a separator ('[' where the range starts, ']' after it
  // ends), a mark ('*' on the placed element), the value on the right.
  const auto ligneTable = [&](const std::vector<int64_t>& table,
                              const EtapeTracee* e) {
    std::string texte;
    // Runs one turn past the last cell so that a range ending at n still gets its ']', then leaves
    // before reading table[n]. With three one-digit values, range [0, 3) and position 1 placed,
    // the result is "[ 1 *2  3]".
    for (std::size_t k = 0; k <= n; ++k) {
      const bool debut = e != nullptr && k == e->first;
      // `size` is the index just after the range, not its length.
      const bool fin = e != nullptr && k == e->size;
      texte += debut ? '[' : fin ? ']' : ' ';
      if (k == n) break;
      const bool place = e != nullptr && e->operation != Operation::fusion &&
                         k == e->position;
      const bool dehors = e != nullptr && (k < e->first || k >= e->size);
      texte += place ? '*' : ' ';
      // Padded before the colour codes are added, because largeur() would count the bytes of those
      // codes as visible characters.
      const std::string v = aDroite(std::to_string(table[k]), w);
      if (couleur && (place || dehors)) {
        texte += (place ? GRAS : PALE) + v + NORMAL;
      } else {
        texte += v;
      }
    }
    return texte;
  };
  const auto ligne = [&](const std::string& etiq, const std::string& table,
                         const std::string& c, const std::string& e) {
    // Trimming matters for the input row, whose two empty counters would otherwise leave a tail of
    // blanks.
    return sansBlancsFinaux(aGauche(etiq, l) + " " + table + "  " +
                            aDroite(c, lc) + "  " + aDroite(e, le)) +
           "\n";
  };

  std::string positions;
  for (std::size_t k = 0; k < n; ++k) {
    // The two spaces stand for the separator and the mark of a table cell, and the single one
    // after the loop for the closing separator, so each number sits over its column.
    positions += "  " + aDroite(std::to_string(k), w);
  }
  positions += ' ';
  // As wide as a table row, so that the totals fall under the counter columns.
  const std::string vide(positions.size(), ' ');
  std::string texte = ligne("positions", positions, "comparaisons", "écritures");
  texte += ligne("entrée", ligneTable(t[0], nullptr), "", "");
  for (std::size_t k = 0; k < trace.etapes.size(); ++k) {
    const EtapeTracee& e = trace.etapes[k];
    texte += ligne(etiquette(e), ligneTable(t[k + 1], &e),
                   std::to_string(e.comparaisons), std::to_string(e.ecritures));
  }
  texte += ligne("total", vide, std::to_string(comparaisons),
                 std::to_string(ecritures));
  return texte;
}
