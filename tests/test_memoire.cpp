// What a run needs and what the system can give: the decision that refuses a
// run before its table is allocated, from sources the test writes itself.

#include "commun/memoire.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the arithmetic that turns memory readings into a yes or no for a run, then the code that
// collects those readings. The first suites fill SourcesMemoire by hand and compare
// placeDisponible, tientDans, besoinMemoire and the two size functions with byte counts worked out
// beforehand, along with the French texts built from them. The last suite writes small file trees
// into a temporary folder, has lireSourcesMemoire read them as if that folder were the system's
// root, and passes the result to the same placeDisponible. An empty optional means that the room
// is unknown, which lets a run through instead of refusing it.
constexpr uint64_t MIO = uint64_t{1} << 20;
constexpr uint64_t GIO = uint64_t{1} << 30;

// Takes KiB, the unit of /proc/meminfo, so callers divide bytes by 1024: 20 * GIO / 1024 is
// 20971520 kB and has to come back as 20 GiB. MemTotal and MemFree are fixed at about 23 GiB, so
// reading the wrong line would give a different answer.
std::string meminfo(uint64_t disponibleKio) {
  return "MemTotal:       24680652 kB\nMemFree:        24159476 kB\n"
         "MemAvailable:   " +
         std::to_string(disponibleKio) + " kB\nBuffers:           21656 kB\n";
}

// One row of the table: sources as text already read, and the room expected from them in bytes.
// The rows use designated initialisers, so a source left out keeps its default and counts as not
// readable.
struct CasPlace {
  const char* nom;
  SourcesMemoire sources;
  // Empty when no source gave a figure, which is not the same as 0: a cgroup that uses 2000 of its
  // 1000 bytes gives 0, room that is known and used up.
  std::optional<uint64_t> place;
};

// GoogleTest finds this overload through the argument's namespace and shows the row's name in its
// messages; without it the row would be printed as raw bytes.
void PrintTo(const CasPlace& c, std::ostream* os) { *os << c.nom; }

class PlaceDisponible : public testing::TestWithParam<CasPlace> {};

// Each source leaves its limit less its usage, and the smallest remainder wins. In
// ancestor_cgroup_tighter, "max" sets no bound, 4000 - 1000 leaves 3000 and 8000 - 1000 leaves
// 7000, so the room is 3000.
TEST_P(PlaceDisponible, IsTheSmallestOfWhatEachSourceLeaves) {
  EXPECT_EQ(placeDisponible(GetParam().sources), GetParam().place);
}

// Some figures worked out: 1073741824 - 268435456 is 768 MiB, less than the machine's 20 GiB. With
// reclaimable cache the usage shrinks first: 900 - 500 = 400 used of 1000 leaves 600. When the
// cache exceeds the usage (700 against 100) the usage counts as 0 and does not wrap round, so the
// whole 1000 is room. A missing usage also counts as 0. The address limit is set against VmSize,
// 2048 kB or 2 MiB, and the data limit against VmData, 1024 kB or 1 MiB.
INSTANTIATE_TEST_SUITE_P(
    Sources, PlaceDisponible,
    testing::Values(
        CasPlace{.nom = "nothing_readable", .sources = {}, .place = {}},
        CasPlace{.nom = "physical_memory",
                 .sources = {.meminfo = meminfo(20 * GIO / 1024)},
                 .place = 20 * GIO},
        // Without MemAvailable the physical room is unknown: free memory,
        // which leaves out the page cache, is no stand-in for it.
        CasPlace{.nom = "meminfo_without_available_is_unknown",
                 .sources = {.meminfo = "MemTotal: 1000 kB\nMemFree: 10 kB\n"},
                 .place = {}},
        CasPlace{.nom = "cgroup_tighter_than_the_machine",
                 .sources = {.meminfo = meminfo(20 * GIO / 1024),
                             .cgroups = {{.v2 = true,
                                          .limite = "1073741824\n",
                                          .usage = "268435456\n"}}},
                 .place = 768 * MIO},
        CasPlace{.nom = "cgroup_without_limit",
                 .sources = {.meminfo = meminfo(20 * GIO / 1024),
                             .cgroups = {{.v2 = true,
                                          .limite = "max\n",
                                          .usage = "268435456\n"}}},
                 .place = 20 * GIO},
        CasPlace{.nom = "cgroup_v1_without_limit",
                 .sources = {.meminfo = meminfo(20 * GIO / 1024),
                             .cgroups = {{.limite = "9223372036854771712\n",
                                          .usage = "371429376\n"}}},
                 .place = 20 * GIO},
        CasPlace{.nom = "cgroup_over_its_limit",
                 .sources = {.cgroups = {{.limite = "1000", .usage = "2000"}}},
                 .place = 0},
        CasPlace{.nom = "cgroup_usage_unreadable",
                 .sources = {.cgroups = {{.limite = "1000"}}},
                 .place = 1000},
        CasPlace{.nom = "ancestor_cgroup_tighter",
                 .sources = {.cgroups = {{.limite = "max", .usage = "5"},
                                         {.limite = "4000", .usage = "1000"},
                                         {.limite = "8000", .usage = "1000"}}},
                 .place = 3000},
        // The file cache a cgroup can reclaim is room: v1 counts it for the
        // whole hierarchy below (total_inactive_file), v2 in inactive_file.
        CasPlace{.nom = "cgroup_v1_page_cache_is_room",
                 .sources = {.cgroups = {{.limite = "1073741824",
                                          .usage = "1000341504",
                                          .stat = "cache 900000000\n"
                                                  "inactive_file 1000\n"
                                                  "total_inactive_file "
                                                  "838860800\n"}}},
                 .place = 1073741824 - (1000341504 - 838860800)},
        CasPlace{.nom = "cgroup_v1_local_cache_without_totals",
                 .sources = {.cgroups = {{.limite = "1000",
                                          .usage = "900",
                                          .stat = "inactive_file 500\n"}}},
                 .place = 600},
        CasPlace{.nom = "cgroup_v2_page_cache_is_room",
                 .sources = {.cgroups = {{.v2 = true,
                                          .limite = "1000\n",
                                          .usage = "900\n",
                                          .stat = "anon 100\nfile 800\n"
                                                  "active_file 100\n"
                                                  "inactive_file 700\n"}}},
                 .place = 800},
        CasPlace{.nom = "cache_larger_than_usage",
                 .sources = {.cgroups = {{.v2 = true,
                                          .limite = "1000",
                                          .usage = "100",
                                          .stat = "inactive_file 700\n"}}},
                 .place = 1000},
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

// The rows fill this struct by position, not by name, so the order of the fields is part of the
// table: moving one means changing each row.
struct CasDecision {
  const char* nom;
  char typeAlgo;
  int64_t taille;
  // std::nullopt stands for unknown room, and the run then goes ahead whatever its size: a refusal
  // needs a figure to rest on.
  std::optional<uint64_t> place;
  bool tient;
};

void PrintTo(const CasDecision& c, std::ostream* os) { *os << c.nom; }

class TientDans : public testing::TestWithParam<CasDecision> {};

// The need is found in two steps: octetsParElement turns the letter into a cost per element, then
// tientDans sets that cost times the size, plus the margin, against the room. A need equal to the
// room still fits.
TEST_P(TientDans, RefusesExactlyTheRunsThatDoNotFit) {
  const CasDecision& c = GetParam();
  EXPECT_EQ(tientDans(octetsParElement(c.typeAlgo), c.taille, c.place),
            c.tient);
}

// The exact need of ten million 8-byte elements sorted in place, margin included. As the room it
// is the smallest value accepted for 'i' and 'r'; one byte less is refused, and merge sort, at
// 160'000'000 bytes besides the margin, does not fit in it.
constexpr uint64_t DIX_MILLIONS_I = 80'000'000 + MARGE_PROGRAMME;

// The largest size, 2147483647, takes the products beyond 32 bits: at 16 bytes an element merge
// sort needs just under 32 GiB and is refused 24 GiB, while quick sort at 8 bytes needs just under
// 16 GiB plus the margin and fits in 17 GiB.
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
    // Fixes the need in absolute terms. The comparisons below only set letters against each other,
    // so an error shared by all of them would pass there.
    EXPECT_EQ(besoin('i'), 8 * static_cast<uint64_t>(n) + MARGE_PROGRAMME);
    EXPECT_EQ(besoin('r'), besoin('i'));
    EXPECT_EQ(besoin('x'), besoin('i'));
    // The margin is counted once for a run and is not doubled with the table, so it comes off both
    // sides first: for n = 1000 this compares 16000 with 2 * 8000.
    EXPECT_EQ(besoin('f') - MARGE_PROGRAMME,
              2 * (besoin('i') - MARGE_PROGRAMME));
  }
}

// Brackets the answer from both sides: n must fit and n + 1 must not. MARGE_PROGRAMME + 15 leaves
// 15 bytes, enough for one element of 8 bytes but none of 16, so for merge sort the answer is 0
// and a run of 0 elements still has to fit. With 23 GiB, the sorts at 8 bytes an element get a
// size above 2147483647: the result is not capped at the largest size of a run.
TEST(TailleMaximale, IsTheLargestSizeThatFits) {
  for (const char lettre : {'i', 'r', 'f', 'x'}) {
    for (const uint64_t place :
         {MARGE_PROGRAMME + 15, 100 * MIO + 3, 23 * GIO + 12345}) {
      const ParElement octets = octetsParElement(lettre);
      const int64_t n = tailleMaximale(octets, place);
      EXPECT_TRUE(tientDans(octets, n, place)) << lettre << " " << place;
      EXPECT_FALSE(tientDans(octets, n + 1, place)) << lettre << " " << place;
    }
    // Room equal to the margin leaves nothing for elements.
    EXPECT_EQ(tailleMaximale(octetsParElement(lettre), MARGE_PROGRAMME), 0);
    // Here the room is smaller than the margin. The amounts are unsigned, so subtracting without a
    // check would wrap round to a huge size instead of giving 0.
    EXPECT_EQ(tailleMaximale(octetsParElement(lettre), 0), 0);
  }
}

// The advice fits in the room less its reserve, so that it still fits when
// the room has shrunk a little by the time it is tried.
TEST(TailleConseillee, FitsWithAReserveOfAThirtySecondAtLeastFourMio) {
  const ParElement f = octetsParElement('f');
  for (const uint64_t place : {20 * MIO, 100 * MIO, 512 * MIO, 23 * GIO}) {
    // The two terms meet at 128 MiB, where 1/32 is 4 MiB. The rooms in the loop lie on both sides:
    // 20 and 100 MiB keep 4 MiB aside, 512 MiB keeps 16 and 23 GiB keeps 736.
    const uint64_t reserve = std::max(4 * MIO, place / 32);
    const int64_t n = tailleConseillee(f, place);
    // For 20 MiB: 4 MiB of reserve and 8 MiB of margin leave 8 MiB, which at 16 bytes an element
    // is 524288 elements.
    EXPECT_EQ(n, tailleMaximale(f, place - reserve)) << place;
    // Asks the decision itself as well, so that the advice agrees with what will accept or refuse
    // the run when the user tries it.
    EXPECT_TRUE(tientDans(f, n, place - reserve)) << place;
    EXPECT_FALSE(tientDans(f, n + 1, place - reserve)) << place;
  }
  // 4 MiB is all reserve, and the next line's room is the reserve plus the margin: in neither case
  // is there a byte left for an element.
  EXPECT_EQ(tailleConseillee(f, 4 * MIO), 0);
  EXPECT_EQ(tailleConseillee(f, MARGE_PROGRAMME + 4 * MIO), 0);
}

// {8} and {16} are costs per element given directly, without going through a letter. The need is
// rounded up for display: 1000 elements take 8000 bytes on top of the 8 MiB margin, and read as 9
// Mio.
TEST(MessageRefus, SaysWhatIsNeededWhatIsLeftAndWhatWouldFit) {
  // The advice leaves 1/32 of the room aside: (1 Gio - 32 Mio - 8 Mio) / 8.
  EXPECT_EQ(messageRefus("tri", "une table de 1000 éléments", {8}, 1000, GIO),
            "tri: mémoire insuffisante pour une table de 1000 éléments : il "
            "faut 9 Mio, 1,0 Gio disponibles ; essayez une taille d'au plus "
            "128974848");
  // With 1 MiB of room the reserve alone, at least 4 MiB, exceeds what there is. No size can be
  // advised, so the message ends with other ways out.
  EXPECT_EQ(messageRefus("tri", "x", {16}, 5, MIO),
            "tri: mémoire insuffisante pour x : il faut 9 Mio, 1 Mio "
            "disponibles ; libérez de la mémoire ou relevez les limites du "
            "processus");
}

// The caller picks the direction of rounding, so that a need is not shown too small nor the room
// too large. The unit is chosen after rounding: GIO - 1 rounded up is 1024 MiB, which has to read
// as 1,0 Gio. 32 GiB and 8 MiB is about 32.008 GiB, hence 32,1 upwards and 32,0 downwards.
TEST(OctetsLisibles, SaysMioBelowAGioAndGioWithOneDecimalAbove) {
  struct Cas {
    uint64_t octets;
    Arrondi arrondi;
    const char* texte;
  };
  // UINT64_MAX is one byte short of 17179869184 GiB, so rounded down it ends in 183,9. It also
  // catches overflow: multiplying the bytes by ten to get the decimal would wrap round in 64 bits.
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

// ---------------------------------------------------------------------------
// The readers, on trees of files laid out as a system would have them.

// A system's files: each path, from the root, and its text.
using Arbre = std::vector<std::pair<std::string, std::string>>;

// A folder of its own for each tree, removed with it.
class ArbreTemporaire {
 public:
  explicit ArbreTemporaire(const Arbre& fichiers) {
    // mkdtemp replaces the six X's in place, so the template has to be a writable string and holds
    // the real folder name afterwards.
    std::string modele = testing::TempDir() + "/memoire-XXXXXX";
    // GoogleTest's ASSERT macros cannot be used in a constructor, so failing to make the folder
    // ends the whole test program.
    if (mkdtemp(modele.data()) == nullptr) std::abort();
    racine_ = modele;
    for (const auto& [chemin, texte] : fichiers) {
      const std::filesystem::path p = racine_ + "/" + chemin;
      // An ofstream does not create missing folders: without this the file would not be written,
      // and no error would show here.
      std::filesystem::create_directories(p.parent_path());
      // The stream is a temporary, closed at the end of the statement, so the text is on file
      // before anything reads the tree.
      std::ofstream(p) << texte;
    }
  }
  ~ArbreTemporaire() { std::filesystem::remove_all(racine_); }
  // A copy would name the same folder, and the first of the two to be destroyed would delete it
  // under the other.
  ArbreTemporaire(const ArbreTemporaire&) = delete;
  ArbreTemporaire& operator=(const ArbreTemporaire&) = delete;

  const std::string& racine() const { return racine_; }

 private:
  std::string racine_;
};

// Not the test's real process: it is the number that the tree of namespace_root_below_the_mount
// lists in p/q/cgroup.procs, and the two must stay equal for that folder to be found.
constexpr pid_t PID = 4242;

// A mount table line for a cgroup hierarchy: v1 ("cgroup", its controllers
// as options) or v2 ("cgroup2").
std::string montage(const std::string& racine, const std::string& point,
                    const std::string& type, const std::string& options) {
  // In this format the fields before the lone "-" describe the mount, and those after it the file
  // system: type, source, options. The caller's options are glued to "rw", so they bring their own
  // comma: ",memory" gives "rw,memory".
  return "36 32 0:33 " + racine + " " + point + " rw,relatime shared:9 - " +
         type + " cgroup rw" + options + "\n";
}

// 20 GiB is more than any cgroup limit set in the trees, so a row that expects 20 * GIO is one
// where no cgroup narrows the room.
const std::string MEMINFO = meminfo(20 * GIO / 1024);
// No leading slash, because the trees' paths are relative to the temporary root; the mount points,
// absolute in a mount table, add one.
const std::string V1 = "sys/fs/cgroup/memory";
// The largest signed 64-bit number rounded down to a page of 4096 bytes, which is how a v1
// hierarchy writes that it has no limit.
const std::string V1_SANS_LIMITE = "9223372036854771712\n";

struct CasArbre {
  const char* nom;
  Arbre fichiers;
  std::optional<uint64_t> place;
};

void PrintTo(const CasArbre& c, std::ostream* os) { *os << c.nom; }

class ReadsTheSystemsFiles : public testing::TestWithParam<CasArbre> {};

// Runs the reader and the computation together, so a row fails if the wrong file is picked as well
// as if the sum is wrong.
TEST_P(ReadsTheSystemsFiles, AndFindsTheRoomTheyLeave) {
  const ArbreTemporaire arbre(GetParam().fichiers);
  SourcesMemoire s = lireSourcesMemoire(arbre.racine(), PID);
  // The limits are the test process's own, not the tree's.
  s.limiteAdresses.reset();
  // Left in place, a limit set by the shell that launches the tests could be smaller than the
  // tree's room and would then become the answer.
  s.limiteDonnees.reset();
  EXPECT_EQ(placeDisponible(s), GetParam().place);
}

// Figures behind the rows: v1_joint_controllers leaves 512 - 100 = 412 MiB. In v1_and_v2_nested
// the v1 parent leaves 3 - 1 = 2 GiB and the v2 parent 2 - 1 = 1 GiB, the smaller. In
// namespace_root_below_the_mount p/q leaves 256 MiB but its parent 128 - 28 = 100 MiB; the limit
// of 1000 in p/autre must be ignored, as its list lacks 4242. In page_cache_in_the_cgroup 850 -
// 800 = 50 MiB are really used, leaving 974 of 1024. Without proc/self/cgroup no cgroup can be
// tied to the process, so its limit is not applied.
INSTANTIATE_TEST_SUITE_P(
    Trees, ReadsTheSystemsFiles,
    testing::Values(
        CasArbre{.nom = "no_proc", .fichiers = {}, .place = {}},
        CasArbre{.nom = "cgroup_files_but_no_proc",
                 .fichiers = {{V1 + "/memory.limit_in_bytes", "1000\n"}},
                 .place = {}},
        CasArbre{.nom = "machine_only",
                 .fichiers = {{"proc/meminfo", MEMINFO},
                              {"proc/self/cgroup", "0::/\n"}},
                 .place = 20 * GIO},
        // Controllers mounted together: the memory line names another too.
        CasArbre{
            .nom = "v1_joint_controllers",
            .fichiers =
                {{"proc/meminfo", MEMINFO},
                 {"proc/self/cgroup", "5:cpuset:/\n4:memory,cpu:/a\n0::/\n"},
                 {"proc/self/mountinfo",
                  montage("/", "/sys/fs/cgroup/memory,cpu", "cgroup",
                          ",memory,cpu") +
                      montage("/", "/sys/fs/cgroup/cpuset", "cgroup",
                              ",cpuset")},
                 {"sys/fs/cgroup/memory,cpu/a/memory.limit_in_bytes",
                  "536870912\n"},
                 {"sys/fs/cgroup/memory,cpu/a/memory.usage_in_bytes",
                  "104857600\n"},
                 {"sys/fs/cgroup/memory,cpu/memory.limit_in_bytes",
                  V1_SANS_LIMITE}},
            .place = 412 * MIO},
        // v1's limit is memory.limit_in_bytes: a memory.max beside it is not
        // its file. An ancestor's limit holds, in either hierarchy.
        CasArbre{
            .nom = "v1_and_v2_nested",
            .fichiers =
                {{"proc/meminfo", MEMINFO},
                 {"proc/self/cgroup", "4:memory:/a/b\n0::/x/y\n"},
                 {"proc/self/mountinfo",
                  montage("/", "/" + V1, "cgroup", ",memory") +
                      montage("/", "/sys/fs/cgroup/unified", "cgroup2", "")},
                 {V1 + "/a/b/memory.limit_in_bytes", V1_SANS_LIMITE},
                 {V1 + "/a/b/memory.max", "1000\n"},
                 {V1 + "/a/memory.limit_in_bytes", "3221225472\n"},
                 {V1 + "/a/memory.usage_in_bytes", "1073741824\n"},
                 {"sys/fs/cgroup/unified/x/y/memory.max", "max\n"},
                 {"sys/fs/cgroup/unified/x/memory.max", "2147483648\n"},
                 {"sys/fs/cgroup/unified/x/memory.current", "1073741824\n"}},
            .place = GIO},
        // In a cgroup namespace the process's path is "/", and the mount's
        // root lies two levels above the namespace's: the process's folder
        // is the one two levels down that lists it.
        CasArbre{
            .nom = "namespace_root_below_the_mount",
            .fichiers = {{"proc/meminfo", MEMINFO},
                         {"proc/self/cgroup", "4:memory:/\n"},
                         {"proc/self/mountinfo",
                          montage("/../..", "/" + V1, "cgroup", ",memory")},
                         {V1 + "/p/autre/cgroup.procs", "1\n77\n"},
                         {V1 + "/p/autre/memory.limit_in_bytes", "1000\n"},
                         {V1 + "/p/q/cgroup.procs", "1\n4242\n"},
                         {V1 + "/p/q/memory.limit_in_bytes", "268435456\n"},
                         {V1 + "/p/q/memory.usage_in_bytes", "0\n"},
                         {V1 + "/p/memory.limit_in_bytes", "134217728\n"},
                         {V1 + "/p/memory.usage_in_bytes", "29360128\n"}},
            .place = 100 * MIO},
        // A container's own cgroup mounted as its /sys/fs/cgroup.
        CasArbre{.nom = "namespace_root_mounted",
                 .fichiers = {{"proc/meminfo", MEMINFO},
                              {"proc/self/cgroup", "0::/\n"},
                              {"proc/self/mountinfo",
                               montage("/", "/sys/fs/cgroup", "cgroup2", "")},
                              {"sys/fs/cgroup/memory.max", "268435456\n"},
                              {"sys/fs/cgroup/memory.current", "0\n"}},
                 .place = 256 * MIO},
        CasArbre{.nom = "v1_own_cgroup_mounted",
                 .fichiers = {{"proc/meminfo", MEMINFO},
                              {"proc/self/cgroup", "4:memory:/docker/abc\n"},
                              {"proc/self/mountinfo",
                               montage("/docker/abc", "/" + V1, "cgroup",
                                       ",memory")},
                              {V1 + "/memory.limit_in_bytes", "536870912\n"}},
                 .place = 512 * MIO},
        CasArbre{.nom = "v2_max",
                 .fichiers = {{"proc/meminfo", MEMINFO},
                              {"proc/self/cgroup", "0::/s\n"},
                              {"proc/self/mountinfo",
                               montage("/", "/sys/fs/cgroup", "cgroup2", "")},
                              {"sys/fs/cgroup/s/memory.max", "max\n"},
                              {"sys/fs/cgroup/s/memory.current", "5000\n"}},
                 .place = 20 * GIO},
        CasArbre{.nom = "no_memory_controller",
                 .fichiers = {{"proc/meminfo", MEMINFO},
                              {"proc/self/cgroup", "3:cpu:/a\n"},
                              {"proc/self/mountinfo",
                               montage("/", "/sys/fs/cgroup/cpu", "cgroup",
                                       ",cpu")},
                              {"sys/fs/cgroup/cpu/a/memory.limit_in_bytes",
                               "1000\n"}},
                 .place = 20 * GIO},
        CasArbre{.nom = "no_mount_table_tries_the_usual_place",
                 .fichiers = {{"proc/meminfo", MEMINFO},
                              {"proc/self/cgroup", "4:memory:/a\n"},
                              {V1 + "/a/memory.limit_in_bytes", "536870912\n"},
                              {V1 + "/a/memory.usage_in_bytes", "0\n"}},
                 .place = 512 * MIO},
        // 800 MiB of page cache in a 1 GiB cgroup that uses 850 MiB: the
        // cache is reclaimable, so room.
        CasArbre{
            .nom = "page_cache_in_the_cgroup",
            .fichiers = {{"proc/meminfo", MEMINFO},
                         {"proc/self/cgroup", "4:memory:/c\n"},
                         {"proc/self/mountinfo",
                          montage("/", "/" + V1, "cgroup", ",memory")},
                         {V1 + "/c/memory.limit_in_bytes", "1073741824\n"},
                         {V1 + "/c/memory.usage_in_bytes", "891289600\n"},
                         {V1 + "/c/memory.stat",
                          "cache 849346560\nrss 41943040\n"
                          "inactive_file 838860800\n"
                          "total_inactive_file 838860800\n"}},
            .place = 974 * MIO}),
    [](const auto& p) { return std::string(p.param.nom); });

}  // namespace
