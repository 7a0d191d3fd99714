// The process's memory, as the drivers manage it: what a run needs at its
// peak, what the system can give the process now, and the allocator's
// tuning that keeps the peak at what the need says.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Tunes the C library's allocator for merge sort's scratch, process-wide:
// every block comes from the heap, which is never trimmed, so each merge
// reuses pages an earlier one faulted in, and the heap never holds more than
// the table and the largest merge's scratch. Call once, before the first
// allocation of a table; the sorts are correct without it.
void reglerAllocateur();

// Bytes a run takes for each element of its table.
struct ParElement {
  uint64_t octets;
};

// For tri with the letter `typeAlgo`: the table's 8 bytes, and for merge
// sort ('f') as many again for the scratch of the last merge.
ParElement octetsParElement(char typeAlgo);

// Room a program of the project takes besides its tables: its code, its
// stack, the C library's buffers, the display's block, and the pages that
// the system charges to a process around what it asked for.
inline constexpr uint64_t MARGE_PROGRAMME = uint64_t{8} << 20;

// Below this need, no system file is read: any machine or container that can
// start the program has this much, and a run that still finds no memory is
// told so by its allocations, as they fail.
inline constexpr uint64_t SEUIL_VERIFICATION = uint64_t{64} << 20;

// Bytes a run of `taille` elements needs at its peak, at `octets` bytes an
// element: octets * taille + MARGE_PROGRAMME.
uint64_t besoinMemoire(ParElement octets, int64_t taille);

// Whether such a run fits in `place` bytes; where the room is not known, it
// is taken to fit.
bool tientDans(ParElement octets, int64_t taille,
               std::optional<uint64_t> place);

// The largest size whose run needs at most `place` bytes (0 when none does).
int64_t tailleMaximale(ParElement octets, uint64_t place);

// The size a refusal advises for `place` bytes: the largest that fits in
// what is left once a reserve of 1/32 of `place` (4 MiB at least) is set
// aside, so that the advice still fits when the room has moved a little by
// the time it is tried (a cgroup's usage is only exact to a few pages a
// processor).
int64_t tailleConseillee(ParElement octets, uint64_t place);

// The refusal of such a run, on one line: "<programme>: mémoire insuffisante
// pour <objet> : il faut X, Y disponibles ; essayez une taille d'au plus N".
std::string messageRefus(const char* programme, const std::string& objet,
                         ParElement octets, int64_t taille, uint64_t place);

// `octets` for a message, in Mio below 1 Gio (a whole number) and in Gio
// above (one decimal, with a decimal comma): "512 Mio", "22,6 Gio". Rounded
// up for a need and down for what is available, so that a refusal never
// shows a need that seems to fit.
enum class Arrondi { bas, haut };
std::string octetsLisibles(uint64_t octets, Arrondi arrondi);

// One memory cgroup's files, as they read ("max" or a number of bytes, with
// or without a trailing newline); empty where a file could not be read.
struct FichiersCgroup {
  bool v2 = false;
  std::string limite = {};  // memory.max (v2), memory.limit_in_bytes (v1)
  std::string usage = {};   // memory.current (v2), memory.usage_in_bytes (v1)
  std::string stat = {};    // memory.stat
};

// What the system says of the memory this process can have, each source
// absent where it could not be read.
struct SourcesMemoire {
  std::optional<std::string> meminfo = {};  // the text of /proc/meminfo
  // The memory cgroup of the process and each ancestor that can be seen.
  std::vector<FichiersCgroup> cgroups = {};
  std::optional<std::string> statut = {};       // the text of /proc/self/status
  std::optional<uint64_t> limiteAdresses = {};  // RLIMIT_AS, when not unlimited
  std::optional<uint64_t> limiteDonnees =
      {};  // RLIMIT_DATA, when not unlimited
};

// The room in bytes: the smallest of the available physical memory
// (MemAvailable), each cgroup's limit less its working set (its usage less
// the file cache it can reclaim, inactive_file), RLIMIT_AS less the address
// space in use (VmSize) and RLIMIT_DATA less the data in use (VmData).
// Absent when no source can be read: the room is then unknown, and nothing
// stands in for it.
std::optional<uint64_t> placeDisponible(const SourcesMemoire& sources);

// A folder of a memory cgroup that holds the process.
struct DossierCgroup {
  std::string chemin;
  bool v2;
};

// The folders of the memory cgroups that hold process `pid`, innermost
// first, each followed by its ancestors up to the root its hierarchy is
// mounted at. Found from the process's cgroup paths (/proc/self/cgroup) and
// the mount table (/proc/self/mountinfo), where each hierarchy is mounted
// and from which of its folders: inside a cgroup namespace the paths are
// relative to the namespace's root, and where that root lies below the
// mount's, the folder is the one that lists `pid`. All paths are under
// `racine`; without a mount table, the usual mount points are tried.
std::vector<DossierCgroup> dossiersCgroup(std::string_view racine, pid_t pid);

// Reads the sources of this system and of process `pid`, the files under
// `racine` (the system's own: "/"), the limits from the calling process.
// RLIMIT_AS and RLIMIT_DATA are read first and /proc/self/status only when
// one of them is set.
SourcesMemoire lireSourcesMemoire(std::string_view racine, pid_t pid);

// The room of this process for a run that needs `besoin` bytes: not looked
// for (absent) when the need is at most SEUIL_VERIFICATION, else
// placeDisponible of this system's sources.
std::optional<uint64_t> placePour(uint64_t besoin);
