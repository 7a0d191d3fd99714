// The nearest name to a misspelt one: within a third of the name's
// characters and not one edit more, an exchange of two neighbours one edit,
// the first of the nearest where several are equally near. Each case kills
// a mutant of proche.cpp that the others let live.

#include "stats/commande/proche.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace {

struct CasProche {
  std::string_view mot;
  std::vector<std::string_view> noms;
  std::optional<std::string_view> proche;
};

TEST(PlusProche, IsWithinAThirdOfTheNameAndTheFirstOfTheNearest) {
  const CasProche tous[] = {
      // A third of "--csv" is one edit: one is near, two are not.
      {"--csx", {"--csv"}, "--csv"},
      {"--cxx", {"--csv"}, std::nullopt},
      // A third of "--theorie" is three edits.
      {"--thxxxie", {"--theorie"}, "--theorie"},
      {"--thxxxxe", {"--theorie"}, std::nullopt},
      // Two neighbours exchanged are one edit, not two.
      {"--cvs", {"--csv"}, "--csv"},
      {"--tehorie", {"--theorie"}, "--theorie"},
      // Equally near: the first listed, as the table of options lists
      // --tables before --table.
      {"--tablez", {"--tables", "--table"}, "--tables"},
      {"--tablez", {"--table", "--tables"}, "--table"},
      // The nearer wins wherever it is listed.
      {"--tabl", {"--tables", "--table"}, "--table"},
      // Accents are dropped from the word; a name of two characters only
      // matches itself.
      {"croissanté", {"croissante"}, "croissante"},
      {"-b", {"-a", "-e"}, std::nullopt},
      {"-a", {"-a", "-e"}, "-a"},
  };
  for (const CasProche& c : tous) {
    EXPECT_EQ(plusProche(c.mot, c.noms), c.proche) << c.mot;
  }
}

}  // namespace
