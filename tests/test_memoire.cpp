// What a run needs and what the system can give: the decision that refuses a
// run before its table is allocated, from sources the test writes itself.

#include "memoire.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint64_t MIO = uint64_t{1} << 20;
constexpr uint64_t GIO = uint64_t{1} << 30;

std::string meminfo(uint64_t disponibleKio) {
  return "MemTotal:       24680652 kB\nMemFree:        24159476 kB\n"
         "MemAvailable:   " +
         std::to_string(disponibleKio) + " kB\nBuffers:           21656 kB\n";
}

struct CasPlace {
  const char* nom;
  SourcesMemoire sources;
  std::optional<uint64_t> place;
};

void PrintTo(const CasPlace& c, std::ostream* os) { *os << c.nom; }

class PlaceDisponible : public testing::TestWithParam<CasPlace> {};

TEST_P(PlaceDisponible, IsTheSmallestOfWhatEachSourceLeaves) {
  EXPECT_EQ(placeDisponible(GetParam().sources), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PlaceDisponible,
    testing::Values(
        CasPlace{.nom = "nothing_readable", .sources = {}, .place = {}},
        CasPlace{.nom = "physical_memory",
                 .sources = {.meminfo = meminfo(20 * GIO / 1024)},
                 .place = 20 * GIO},
        CasPlace{.nom = "meminfo_without_available_falls_back_to_sysconf",
                 .sources = {.meminfo = "MemTotal: 1000 kB\n",
                             .physiqueDisponible = 3 * GIO},
                 .place = 3 * GIO},
        CasPlace{.nom = "sysconf_only_where_meminfo_is_missing",
                 .sources = {.physiqueDisponible = 3 * GIO},
                 .place = 3 * GIO},
        CasPlace{.nom = "cgroup_tighter_than_the_machine",
                 .sources = {.meminfo = meminfo(20 * GIO / 1024),
                             .cgroups = {{"1073741824\n", "268435456\n"}}},
                 .place = 768 * MIO},
        CasPlace{.nom = "cgroup_without_limit",
                 .sources = {.meminfo = meminfo(20 * GIO / 1024),
                             .cgroups = {{"max\n", "268435456\n"}}},
                 .place = 20 * GIO},
        CasPlace{
            .nom = "cgroup_v1_without_limit",
            .sources = {.meminfo = meminfo(20 * GIO / 1024),
                        .cgroups = {{"9223372036854771712\n", "371429376\n"}}},
            .place = 20 * GIO},
        CasPlace{.nom = "cgroup_over_its_limit",
                 .sources = {.cgroups = {{"1000", "2000"}}},
                 .place = 0},
        CasPlace{.nom = "cgroup_usage_unreadable",
                 .sources = {.cgroups = {{"1000", ""}}},
                 .place = 1000},
        CasPlace{.nom = "ancestor_cgroup_tighter",
                 .sources = {.cgroups = {{"max", "5"},
                                         {"4000", "1000"},
                                         {"8000", "1000"}}},
                 .place = 3000},
        CasPlace{.nom = "address_limit_less_what_is_mapped",
                 .sources = {.meminfo = meminfo(20 * GIO / 1024),
                             .statut = "Name:\ttri\nVmSize:\t    2048 kB\n"
                                       "VmData:\t     100 kB\n",
                             .limiteAdresses = GIO},
                 .place = GIO - 2 * MIO},
        CasPlace{.nom = "address_limit_without_status",
                 .sources = {.limiteAdresses = GIO},
                 .place = GIO},
        CasPlace{
            .nom = "data_limit_less_the_data",
            .sources = {.statut = "VmSize:\t 9999999 kB\nVmData:\t    1024 "
                                  "kB\n",
                        .limiteDonnees = 100 * MIO},
            .place = 99 * MIO}),
    [](const auto& p) { return std::string(p.param.nom); });

struct CasDecision {
  const char* nom;
  char typeAlgo;
  int64_t taille;
  std::optional<uint64_t> place;
  bool tient;
};

void PrintTo(const CasDecision& c, std::ostream* os) { *os << c.nom; }

class TientDans : public testing::TestWithParam<CasDecision> {};

TEST_P(TientDans, RefusesExactlyTheRunsThatDoNotFit) {
  const CasDecision& c = GetParam();
  EXPECT_EQ(tientDans(octetsParElement(c.typeAlgo), c.taille, c.place),
            c.tient);
}

constexpr uint64_t DIX_MILLIONS_I = 80'000'000 + MARGE_PROGRAMME;

INSTANTIATE_TEST_SUITE_P(
    Runs, TientDans,
    testing::Values(
        CasDecision{"plenty_of_room", 'i', 10'000'000, 20 * GIO, true},
        CasDecision{"room_unknown", 'f', 2147483647, std::nullopt, true},
        CasDecision{"exactly_enough", 'i', 10'000'000, DIX_MILLIONS_I, true},
        CasDecision{"one_byte_short", 'i', 10'000'000, DIX_MILLIONS_I - 1,
                    false},
        CasDecision{"quick_sort_needs_the_table_only", 'r', 10'000'000,
                    DIX_MILLIONS_I, true},
        CasDecision{"merge_sort_needs_twice_the_table", 'f', 10'000'000,
                    DIX_MILLIONS_I, false},
        CasDecision{"merge_sort_with_its_scratch", 'f', 10'000'000,
                    160'000'000 + MARGE_PROGRAMME, true},
        CasDecision{"unknown_letter_needs_the_table", 'x', 10'000'000,
                    DIX_MILLIONS_I, true},
        CasDecision{"largest_size_beyond_the_machine", 'f', 2147483647,
                    24 * GIO, false},
        CasDecision{"largest_size_for_quick_sort", 'r', 2147483647, 17 * GIO,
                    true}),
    [](const auto& p) { return std::string(p.param.nom); });

TEST(BesoinMemoire, MergeSortNeedsTwiceWhatTheOthersNeedBesidesTheMargin) {
  for (const int64_t n : {int64_t{1}, int64_t{1000}, int64_t{2147483647}}) {
    const auto besoin = [n](char lettre) {
      return besoinMemoire(octetsParElement(lettre), n);
    };
    EXPECT_EQ(besoin('i'), 8 * static_cast<uint64_t>(n) + MARGE_PROGRAMME);
    EXPECT_EQ(besoin('r'), besoin('i'));
    EXPECT_EQ(besoin('x'), besoin('i'));
    EXPECT_EQ(besoin('f') - MARGE_PROGRAMME,
              2 * (besoin('i') - MARGE_PROGRAMME));
  }
}

TEST(TailleMaximale, IsTheLargestSizeThatFits) {
  for (const char lettre : {'i', 'r', 'f', 'x'}) {
    for (const uint64_t place :
         {MARGE_PROGRAMME + 15, 100 * MIO + 3, 23 * GIO + 12345}) {
      const ParElement octets = octetsParElement(lettre);
      const int64_t n = tailleMaximale(octets, place);
      EXPECT_TRUE(tientDans(octets, n, place)) << lettre << " " << place;
      EXPECT_FALSE(tientDans(octets, n + 1, place)) << lettre << " " << place;
    }
    EXPECT_EQ(tailleMaximale(octetsParElement(lettre), MARGE_PROGRAMME), 0);
    EXPECT_EQ(tailleMaximale(octetsParElement(lettre), 0), 0);
  }
}

TEST(MessageRefus, SaysWhatIsNeededWhatIsLeftAndWhatWouldFit) {
  EXPECT_EQ(messageRefus("tri", "une table de 1000 éléments", {8}, 1000, GIO),
            "tri: mémoire insuffisante pour une table de 1000 éléments : il "
            "faut 9 Mio, 1,0 Gio disponibles ; essayez une taille d'au plus "
            "133169152");
  EXPECT_EQ(messageRefus("tri", "x", {16}, 5, MIO),
            "tri: mémoire insuffisante pour x : il faut 9 Mio, 1 Mio "
            "disponibles ; libérez de la mémoire ou relevez les limites du "
            "processus");
}

TEST(OctetsLisibles, SaysMioBelowAGioAndGioWithOneDecimalAbove) {
  struct Cas {
    uint64_t octets;
    Arrondi arrondi;
    const char* texte;
  };
  const Cas tous[] = {
      {0, Arrondi::bas, "0 Mio"},
      {512 * MIO, Arrondi::haut, "512 Mio"},
      {512 * MIO + 1, Arrondi::haut, "513 Mio"},
      {512 * MIO + 1, Arrondi::bas, "512 Mio"},
      {GIO - 1, Arrondi::bas, "1023 Mio"},
      {GIO - 1, Arrondi::haut, "1,0 Gio"},
      {GIO, Arrondi::bas, "1,0 Gio"},
      {GIO + GIO / 2, Arrondi::bas, "1,5 Gio"},
      {32 * GIO + 8 * MIO, Arrondi::haut, "32,1 Gio"},
      {32 * GIO + 8 * MIO, Arrondi::bas, "32,0 Gio"},
      {UINT64_MAX, Arrondi::bas, "17179869183,9 Gio"},
  };
  for (const Cas& c : tous) {
    EXPECT_EQ(octetsLisibles(c.octets, c.arrondi), c.texte) << c.octets;
  }
}

TEST(DossiersCgroup, FollowTheProcessCgroupUpToTheRoot) {
  const auto dossiers = dossiersCgroup(
      "12:cpuset:/\n4:cpu,memory:/a/b\n0::/user.slice/session-2.scope\n");
  const std::vector<std::pair<std::string, bool>> attendus = {
      {"/sys/fs/cgroup/memory/a/b", false},
      {"/sys/fs/cgroup/memory/a", false},
      {"/sys/fs/cgroup/memory", false},
      {"/sys/fs/cgroup/user.slice/session-2.scope", true},
      {"/sys/fs/cgroup/user.slice", true},
      {"/sys/fs/cgroup", true},
  };
  ASSERT_EQ(dossiers.size(), attendus.size());
  for (std::size_t k = 0; k < attendus.size(); ++k) {
    EXPECT_EQ(dossiers[k].chemin, attendus[k].first);
    EXPECT_EQ(dossiers[k].v2, attendus[k].second);
  }
  EXPECT_TRUE(dossiersCgroup("").empty());
  EXPECT_TRUE(dossiersCgroup("3:cpuset:/x\nnot a line\n").empty());
}

}  // namespace
