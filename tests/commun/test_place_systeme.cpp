// The room the system gives: what each source leaves, from sources the test
// writes itself (the machine's available memory, each cgroup up the tree,
// its file cache on either list counted as room, clean or dirty, its pages
// under writeback not), and the readers on trees of files laid out under a
// root folder as systems have them: cgroup v1 and v2, nested, joint
// controllers, a cgroup namespace, no memory controller, no /proc.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commun/detail/sources_systeme.hpp"

namespace {

// The shift starts from a 64-bit one, so products such as 20 * GIO, which is 21474836480, are
// worked out in 64 bits and don't overflow an int.
constexpr uint64_t MIO = uint64_t{1} << 20;
constexpr uint64_t GIO = uint64_t{1} << 30;

// Builds the text of a /proc/meminfo in which the available figure alone varies. The total and
// free figures are fixed at about 23.5 GiB and 23.0 GiB, both above the 20 GiB the cases pass, so
// a reader that took the wrong line would find a different room and fail. The argument is in KiB,
// as the file's "kB" is: 20 * GIO / 1024 gives 20971520, with nothing lost in the division.
std::string meminfo(uint64_t disponibleKio) {
  return "MemTotal:       24680652 kB\nMemFree:        24159476 kB\n"
         "MemAvailable:   " +
         std::to_string(disponibleKio) + " kB\nBuffers:           21656 kB\n";
}

// One case of the calculation alone: the sources are given as text, so no file is read. The cases
// name their fields with designated initializers, which C++ accepts only in the order of
// declaration, so moving a field here means moving it in each case that names it.
struct CasPlace {
  // Also serves as the test's name, through the lambda at the end of the table. GoogleTest takes
  // only letters, digits and underscores there, and each name must be unique within its table.
  const char* nom;
  // A source left out stands for one that could not be read or does not apply. The texts are given
  // both with and without their final newline ("1000\n" and "1000"), and both have to parse.
  SourcesMemoire sources;
  // Empty means that the room is unknown, which is not the same as zero. A cgroup with a limit of
  // 1000 that uses 2000 leaves 0, not an unknown room and not the huge number an unsigned 1000 -
  // 2000 would wrap to.
  std::optional<uint64_t> place;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of CasPlace. Without it, a failure would show the parameter as raw bytes instead of its name.
void PrintTo(const CasPlace& c, std::ostream* os) { *os << c.nom; }

class PlaceDisponible : public testing::TestWithParam<CasPlace> {};

// The comparison is between optionals: an empty expectation matches only an empty result, so a
// case that expects an unknown room fails if the calculation answers 0.
TEST_P(PlaceDisponible, IsTheSmallestOfWhatEachSourceLeaves) {
  EXPECT_EQ(placeDisponible(GetParam().sources), GetParam().place);
}

// In the cgroup cases the room is limit - (usage - cache), where cache is the file pages on both
// lists less those under writeback. For v1 with 300 + 300 file pages and 50 under writeback, cache
// is 550, 900 - 550 = 350 stays in use, and 1000 - 350 = 650 is left. Dirty pages are not
// subtracted. Each difference stops at zero: 100 file pages with 300 under writeback give no
// cache, so 1000 - 900 = 100, and 700 of cache against a usage of 100 gives the whole limit, not
// more. Where v1 has total_ figures, they win over the local ones.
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
        // The file cache a cgroup can reclaim is room, on either list:
        // v1 counts it for the whole hierarchy below (total_inactive_file,
        // total_active_file), v2 in inactive_file and active_file.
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
                 .place = 900},
        // A file written, then read twice: its pages all on the active list.
        CasPlace{.nom = "cgroup_v1_active_page_cache_is_room",
                 .sources = {.cgroups = {{.limite = "536870912",
                                          .usage = "524288000",
                                          .stat = "active_file 0\n"
                                                  "inactive_file 0\n"
                                                  "total_inactive_file 0\n"
                                                  "total_active_file "
                                                  "520093696\n"}}},
                 .place = 536870912 - (524288000 - 520093696)},
        // Dirty pages are room: the kernel writes them back and reclaims
        // them before it kills. Pages already under writeback are not yet.
        CasPlace{.nom = "cgroup_v1_dirty_cache_is_room_writeback_is_not",
                 .sources = {.cgroups = {{.limite = "1000",
                                          .usage = "900",
                                          .stat = "total_inactive_file 300\n"
                                                  "total_active_file 300\n"
                                                  "total_dirty 100\n"
                                                  "total_writeback 50\n"}}},
                 .place = 650},
        CasPlace{.nom = "cgroup_v2_dirty_cache_is_room_writeback_is_not",
                 .sources = {.cgroups = {{.v2 = true,
                                          .limite = "1000",
                                          .usage = "900",
                                          .stat = "active_file 400\n"
                                                  "inactive_file 400\n"
                                                  "file_dirty 100\n"
                                                  "file_writeback 50\n"}}},
                 .place = 850},
        // v1's local figures where it gives no totals.
        CasPlace{.nom = "cgroup_v1_local_writeback_without_totals",
                 .sources = {.cgroups = {{.limite = "1000",
                                          .usage = "900",
                                          .stat = "inactive_file 500\n"
                                                  "dirty 400\n"
                                                  "writeback 200\n"}}},
                 .place = 400},
        CasPlace{.nom = "writeback_larger_than_the_file_pages",
                 .sources = {.cgroups = {{.v2 = true,
                                          .limite = "1000",
                                          .usage = "900",
                                          .stat = "inactive_file 100\n"
                                                  "file_writeback 300\n"}}},
                 .place = 100},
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

// ---------------------------------------------------------------------------
// The readers, on trees of files laid out as a system would have them.

// A system's files: each path, from the root, and its text.
using Arbre = std::vector<std::pair<std::string, std::string>>;

// A folder of its own for each tree, removed with it.
class ArbreTemporaire {
 public:
  // Lays the files out under a new folder. An empty list is valid and leaves an empty root, which
  // is how the "no_proc" case gets a system without any file.
  explicit ArbreTemporaire(const Arbre& fichiers) {
    // Not const, because mkdtemp replaces the six X in place: the buffer holds the real folder
    // name only after the call.
    std::string modele = testing::TempDir() + "/memoire-XXXXXX";
    // The folder has to be one that this object has just created, since the destructor deletes
    // everything below it. A constructor can't use ASSERT_*, which returns from the function, so a
    // failure ends the program before anything is written or removed.
    if (mkdtemp(modele.data()) == nullptr) std::abort();
    racine_ = modele;
    // Paths are relative to the root and carry no leading slash, as the join adds it:
    // "proc/meminfo" becomes racine_ + "/proc/meminfo".
    for (const auto& [chemin, texte] : fichiers) {
      const std::filesystem::path p = racine_ + "/" + chemin;
      // An output stream does not create missing folders: it would fail to open without throwing,
      // and the case would run on a tree that lacks the file. Folders that already exist are no
      // error, so files may share parents and come in any order.
      std::filesystem::create_directories(p.parent_path());
      // The stream is a temporary, destroyed at the end of the statement, so the text is flushed
      // and the file closed before a reader opens it.
      std::ofstream(p) << texte;
    }
  }
  // Runs at the end of the test body, also when an expectation has failed, so the tree must not be
  // read after its object is gone.
  ~ArbreTemporaire() { std::filesystem::remove_all(racine_); }
  // A copy would hold the same path, and the first of the two to be destroyed would delete the
  // other's files. Declaring the copy operations deleted also keeps the compiler from generating
  // moves.
  ArbreTemporaire(const ArbreTemporaire&) = delete;
  ArbreTemporaire& operator=(const ArbreTemporaire&) = delete;

  // The reference is valid only as long as the object lives.
  const std::string& racine() const { return racine_; }

 private:
  // Ends without a slash, since the template ends with the X that mkdtemp replaces; paths are
  // joined to it with a "/".
  std::string racine_;
};

// No real process is meant: the number only has to match the text of a cgroup.procs file in the
// trees. In "namespace_root_below_the_mount" two folders list process 1, and only p/q lists 4242,
// so this is what tells them apart. Change it together with the literal in that case.
constexpr pid_t PID = 4242;

// A mount table line for a cgroup hierarchy: v1 ("cgroup", its controllers
// as options) or v2 ("cgroup2").
std::string montage(const std::string& racine, const std::string& point,
                    const std::string& type, const std::string& options) {
  // Follows the layout of /proc/self/mountinfo: the hierarchy's root, then the mount point, then
  // after the lone "-" the type, the source and the options of the file system. `options` is glued
  // to "rw", so it begins with a comma or is empty: ",memory,cpu" gives "rw,memory,cpu". `point`
  // is the path as the system sees it, with its leading slash and without the temporary root,
  // which the reader has to put in front itself.
  return "36 32 0:33 " + racine + " " + point + " rw,relatime shared:9 - " +
         type + " cgroup rw" + options + "\n";
}

// The machine's 20 GiB are the ceiling in the trees that use this text. A smaller expected room
// therefore proves that a cgroup's files were found and read, and an expected 20 GiB that no
// cgroup was tighter.
const std::string MEMINFO = meminfo(20 * GIO / 1024);
// Without a leading slash, as the paths of an Arbre are; the mount tables need "/" + V1.
const std::string V1 = "sys/fs/cgroup/memory";
// v1 has no word such as v2's "max": without a limit it shows a huge number, here 2^63 - 4096. It
// is far above the machine's room, so it must never decide the result.
const std::string V1_SANS_LIMITE = "9223372036854771712\n";

// One case of the whole path, from files to room. It differs from CasPlace in that finding the
// right files is under test as well.
struct CasArbre {
  const char* nom;
  // A file that is not listed does not exist in the tree, which is how a case expresses a missing
  // mount table or an unknown usage. Decoys are listed on purpose: the "memory.max" of 1000 bytes
  // in a v1 folder, or the limit under the cpu hierarchy, would give a room of 1000 if it were
  // read.
  Arbre fichiers;
  // The smallest room over the process's cgroup and its ancestors, in both hierarchies, and the
  // machine. In "namespace_root_below_the_mount", p/q leaves 256 MiB and its parent p leaves 128 -
  // 28 = 100 MiB, so 100 MiB is expected. Empty again means unknown.
  std::optional<uint64_t> place;
};

// Needed beside the overload for CasPlace, as each parameter type has its own printer.
void PrintTo(const CasArbre& c, std::ostream* os) { *os << c.nom; }

class ReadsTheSystemsFiles : public testing::TestWithParam<CasArbre> {};

// Chains the reader and the calculation, so a failure here while the Sources table passes points
// to how the files are found or read, not to the arithmetic.
TEST_P(ReadsTheSystemsFiles, AndFindsTheRoomTheyLeave) {
  // A named object, so that the folder exists until the test ends and not just while its root is
  // being passed.
  const ArbreTemporaire arbre(GetParam().fichiers);
  // Not const, because two of the fields are cleared before the calculation.
  SourcesMemoire s = lireSourcesMemoire(arbre.racine(), PID);
  // The limits are the test process's own, not the tree's.
  s.limiteAdresses.reset();
  // An unset limit drops out of the minimum, as in the Sources cases that give none. If it stayed,
  // a test run under a limit lower than a case's expected room would find that limit instead: the
  // trees hold no process status, and a limit without one counts in full.
  s.limiteDonnees.reset();
  EXPECT_EQ(placeDisponible(s), GetParam().place);
}

// The trees vary how a process's path maps to a folder. With a mount root of "/", path "/a" is the
// folder a below the mount point; when the mount root is the process's own path, "/docker/abc",
// the folder is the mount point itself; without a mount table the usual place is tried. Without
// /proc/self/cgroup a limit file alone counts for nothing. In "v1_and_v2_nested", v1's /a leaves 3
// - 1 = 2 GiB and v2's /x leaves 2 - 1 = 1 GiB, so 1 GiB wins. With page cache, 1024 - (850 - 800)
// = 974 MiB.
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
            .fichiers = {{"proc/meminfo", MEMINFO},
                         {"proc/self/cgroup",
                          "5:cpuset:/\n4:memory,cpu:/a\n0::/\n"},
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
        CasArbre{
            .nom = "no_memory_controller",
            .fichiers = {{"proc/meminfo", MEMINFO},
                         {"proc/self/cgroup", "3:cpu:/a\n"},
                         {"proc/self/mountinfo",
                          montage("/", "/sys/fs/cgroup/cpu", "cgroup", ",cpu")},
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
        CasArbre{.nom = "page_cache_in_the_cgroup",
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
                 .place = 974 * MIO},
        // The same cache read twice, so on the active list: room all the
        // same.
        CasArbre{.nom = "active_page_cache_in_the_cgroup",
                 .fichiers = {{"proc/meminfo", MEMINFO},
                              {"proc/self/cgroup", "4:memory:/c\n"},
                              {"proc/self/mountinfo",
                               montage("/", "/" + V1, "cgroup", ",memory")},
                              {V1 + "/c/memory.limit_in_bytes", "1073741824\n"},
                              {V1 + "/c/memory.usage_in_bytes", "891289600\n"},
                              {V1 + "/c/memory.stat",
                               "cache 849346560\nrss 41943040\n"
                               "active_file 838860800\ninactive_file 0\n"
                               "total_active_file 838860800\n"
                               "total_inactive_file 0\n"}},
                 .place = 974 * MIO}),
    [](const auto& p) { return std::string(p.param.nom); });

}  // namespace
