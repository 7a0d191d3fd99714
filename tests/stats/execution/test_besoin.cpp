// The memory a run of tri-stats needs at its peak, from the table of the
// sorts and the options.

#include "stats/execution/besoin.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stats/commande/options_stats.hpp"

namespace {

TEST(OctetsParElementStats, IsTheLargestRowsOrThreeTablesForTheTheory) {
  struct Cas {
    std::string lettres;
    bool theorie;
    uint64_t octets;
    bool stabilite = false;  // 8 more: the positions and their scratch
  };
  const Cas tous[] = {
      {"i", false, 16},         {"r", false, 16},       {"s", false, 16},
      {"ifr", false, 24},       {"t", false, 24},       {"isr", false, 16},
      {"i", true, 24},          {"ft", true, 24},       {"r", false, 24, true},
      {"ifr", false, 32, true}, {"ft", true, 32, true},
  };
  for (const Cas& c : tous) {
    OptionsStats o;
    o.algorithmes = c.lettres;
    o.theorie = c.theorie;
    o.stabilite = c.stabilite;
    EXPECT_EQ(octetsParElementStats(o), c.octets) << c.lettres;
  }
  // A given table is kept beside the input it is copied into.
  OptionsStats o;
  o.algorithmes = std::string(1, 'f');
  ASSERT_EQ(prendreTable(o, {2, 1}), std::nullopt);
  EXPECT_EQ(octetsParElementStats(o), 32u);
}

}  // namespace
