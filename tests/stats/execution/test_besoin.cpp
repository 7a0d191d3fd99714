// The memory a run of tri-stats needs at its peak, from the table of the
// sorts and the options, and the size a refusal advises, the cache model
// counted once whatever the size.

#include "stats/execution/besoin.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "commun/memoire.hpp"
#include "stats/commande/options_stats.hpp"
#include "stats/mesure/cache.hpp"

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

// The cache model takes its bytes whatever the table's size: a refusal
// advises the same size whatever size was asked, and that size's need is
// the room less the refusal's reserve, with the model counted once. (Spread
// over the largest size asked, the model of 64M,64 was a byte an element
// at 2147483647: the advice then was 2038497 in 60 MiB, whose need was
// 80 MiB.)
TEST(RefusDansPlace, AdvisesTheSameSizeWhateverSizeWasAsked) {
  constexpr uint64_t MIO = uint64_t{1} << 20;
  const std::vector<std::vector<NiveauCache>> caches = {
      {},
      {{64 * MIO, 64, 0}},
      {{32 << 10, 64, 8}, {MIO, 64, 16}, {16 * MIO, 64, 0}},
  };
  for (const auto& cache : caches) {
    for (const uint64_t place : {60 * MIO, 92 * MIO, 512 * MIO}) {
      OptionsStats o;
      o.algorithmes = std::string(1, 'f');
      o.cache = cache;
      const auto conseil = [&](int64_t taille) {
        o.tailles = {taille};
        const std::string refus = refusDansPlace("tri-stats", o, place);
        const std::string cle = "essayez une taille d'au plus ";
        const std::size_t p = refus.find(cle);
        return p == std::string::npos
                   ? int64_t{0}
                   : std::atoll(refus.c_str() + p + cle.size());
      };
      const int64_t auPlus = conseil(2147483647);
      const uint64_t reserve = std::max(4 * MIO, place / 32);
      const ParElement besoin{24, octetsDuModele(cache)};
      EXPECT_EQ(auPlus, tailleMaximale(besoin, place - reserve))
          << cache.size() << " " << place;
      EXPECT_EQ(conseil(auPlus + 1), auPlus) << cache.size() << " " << place;
      EXPECT_EQ(conseil(10'000'000), auPlus) << cache.size() << " " << place;
    }
  }
}

}  // namespace
