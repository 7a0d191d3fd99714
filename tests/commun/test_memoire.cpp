// What a run needs and what a room allows, as tables of cases: the decision
// that refuses a run before its table is allocated, the largest size that
// fits (bytes taken whatever the size set aside once), the advice and the
// refusal's words, worked out from rooms the test gives. The same check on
// real processes, in cgroups and under limits, is test_memoire_e2e.cpp's.

#include "commun/memoire.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "algorithmes.hpp"

namespace {

// tri's bytes an element for its letter `typeAlgo`, as its driver takes
// them from the table of the sorts.
ParElement octetsDeTri(char typeAlgo) {
  return {octetsParElementTri(triDuProgramme(typeAlgo))};
}

constexpr uint64_t MIO = uint64_t{1} << 20;
constexpr uint64_t GIO = uint64_t{1} << 30;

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
  EXPECT_EQ(tientDans(octetsDeTri(c.typeAlgo), c.taille, c.place), c.tient);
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
      return besoinMemoire(octetsDeTri(lettre), n);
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
      const ParElement octets = octetsDeTri(lettre);
      const int64_t n = tailleMaximale(octets, place);
      EXPECT_TRUE(tientDans(octets, n, place)) << lettre << " " << place;
      EXPECT_FALSE(tientDans(octets, n + 1, place)) << lettre << " " << place;
    }
    EXPECT_EQ(tailleMaximale(octetsDeTri(lettre), MARGE_PROGRAMME), 0);
    EXPECT_EQ(tailleMaximale(octetsDeTri(lettre), 0), 0);
  }
}

// Bytes taken whatever the size (tri-stats' cache model) are counted once:
// the largest size that fits is what the room holds once they are set
// aside, and none fits where they alone fill it.
TEST(TailleMaximale, SetsTheFixedBytesAsideOnce) {
  for (const uint64_t fixes : {uint64_t{1}, 24 * MIO, 4 * GIO}) {
    const ParElement octets{24, fixes};
    EXPECT_EQ(besoinMemoire(octets, 1000), 24000 + fixes + MARGE_PROGRAMME);
    for (const uint64_t place :
         {MARGE_PROGRAMME + fixes + 23, MARGE_PROGRAMME + fixes + 24, 60 * MIO,
          23 * GIO + 12345}) {
      const int64_t n = tailleMaximale(octets, place);
      if (n > 0) {
        EXPECT_TRUE(tientDans(octets, n, place)) << place;
      }
      EXPECT_FALSE(tientDans(octets, n + 1, place)) << place;
      // As many elements as the room holds beside the fixed bytes.
      const uint64_t reste =
          place > MARGE_PROGRAMME + fixes ? place - MARGE_PROGRAMME - fixes : 0;
      EXPECT_EQ(static_cast<uint64_t>(n), reste / 24) << place;
    }
    EXPECT_EQ(tailleMaximale(octets, MARGE_PROGRAMME + fixes), 0);
  }
  // The need the refusal shows counts them too.
  EXPECT_EQ(messageRefus("tri-stats", "x", {24, 24 * MIO}, 1000, 16 * MIO),
            "tri-stats: mémoire insuffisante pour x : il faut 33 Mio, 16 Mio "
            "disponibles ; libérez de la mémoire ou relevez les limites du "
            "processus");
}

// The advice fits in the room less its reserve, so that it still fits when
// the room has shrunk a little by the time it is tried.
TEST(TailleConseillee, FitsWithAReserveOfAThirtySecondAtLeastFourMio) {
  const ParElement f = octetsDeTri('f');
  for (const uint64_t place : {20 * MIO, 100 * MIO, 512 * MIO, 23 * GIO}) {
    const uint64_t reserve = std::max(4 * MIO, place / 32);
    const int64_t n = tailleConseillee(f, place);
    EXPECT_EQ(n, tailleMaximale(f, place - reserve)) << place;
    EXPECT_TRUE(tientDans(f, n, place - reserve)) << place;
    EXPECT_FALSE(tientDans(f, n + 1, place - reserve)) << place;
  }
  EXPECT_EQ(tailleConseillee(f, 4 * MIO), 0);
  EXPECT_EQ(tailleConseillee(f, MARGE_PROGRAMME + 4 * MIO), 0);
}

TEST(MessageRefus, SaysWhatIsNeededWhatIsLeftAndWhatWouldFit) {
  // The advice leaves 1/32 of the room aside: (1 Gio - 32 Mio - 8 Mio) / 8.
  EXPECT_EQ(messageRefus("tri", "une table de 1000 éléments", {8}, 1000, GIO),
            "tri: mémoire insuffisante pour une table de 1000 éléments : il "
            "faut 9 Mio, 1,0 Gio disponibles ; essayez une taille d'au plus "
            "128974848");
  EXPECT_EQ(messageRefus("tri", "x", {16}, 5, MIO),
            "tri: mémoire insuffisante pour x : il faut 9 Mio, 1 Mio "
            "disponibles ; libérez de la mémoire ou relevez les limites du "
            "processus");
  // A table the user gave is advised in values, not as a size.
  EXPECT_EQ(messageRefus("tri-stats", "mesurer 1000 éléments", {8}, 1000, GIO,
                         Conseil::table),
            "tri-stats: mémoire insuffisante pour mesurer 1000 éléments : il "
            "faut 9 Mio, 1,0 Gio disponibles ; essayez une table d'au plus "
            "128974848 valeurs");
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

}  // namespace
