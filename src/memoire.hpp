// The process's memory, as the driver manages it: what a run needs at its
// peak, what the system can give the process now, and the allocator's
// tuning for merge sort's scratch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Tunes the C library's allocator for merge sort's scratch, process-wide:
// freed scratch stays in the heap for the next merges instead of being given
// back to the system and faulted in again. Call once, before sorting; the
// sorts are correct without it.
void reglerAllocateur();

// Bytes a run of tri takes for each element with the letter `typeAlgo`: the
// table's 8, and for merge sort ('f') as many again for the scratch of the
// last merge.
struct ParElement {
  uint64_t octets;
};
ParElement octetsParElement(char typeAlgo);

// Room a program of the project takes besides its tables: its code, its
// stack, the C library's buffers, the display's block.
inline constexpr uint64_t MARGE_PROGRAMME = uint64_t{8} << 20;

// Bytes a run of `taille` elements needs at its peak, at `octets` bytes an
// element: octets * taille + MARGE_PROGRAMME.
uint64_t besoinMemoire(ParElement octets, int64_t taille);

// Whether such a run fits in `place` bytes; where the room is not known, it
// is taken to fit.
bool tientDans(ParElement octets, int64_t taille,
               std::optional<uint64_t> place);

// The largest size whose run needs at most `place` bytes (0 when none does).
int64_t tailleMaximale(ParElement octets, uint64_t place);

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

// A memory cgroup's limit and usage, as its files give them ("max" or a
// number of bytes, with or without a trailing newline).
struct FichiersCgroup {
  std::string limite = {};  // memory.max (v2) or memory.limit_in_bytes (v1)
  std::string usage = {};   // memory.current (v2) or memory.usage_in_bytes (v1)
};

// What the system says of the memory this process can have, each source
// absent where it could not be read.
struct SourcesMemoire {
  std::optional<std::string> meminfo = {};  // the text of /proc/meminfo
  // Available physical memory in bytes from sysconf, read where meminfo
  // has no MemAvailable.
  std::optional<uint64_t> physiqueDisponible = {};
  // The memory cgroup of the process and each of its ancestors.
  std::vector<FichiersCgroup> cgroups = {};
  std::optional<std::string> statut = {};       // the text of /proc/self/status
  std::optional<uint64_t> limiteAdresses = {};  // RLIMIT_AS, when not unlimited
  std::optional<uint64_t> limiteDonnees =
      {};  // RLIMIT_DATA, when not unlimited
};

// The room in bytes: the smallest of the available physical memory, each
// cgroup's limit less its usage, RLIMIT_AS less the address space in use
// (VmSize) and RLIMIT_DATA less the data in use (VmData). Absent when no
// source can be read.
std::optional<uint64_t> placeDisponible(const SourcesMemoire& sources);

// The folders of the memory cgroups that hold this process, innermost
// first, from the text of /proc/self/cgroup: v2's unified hierarchy under
// /sys/fs/cgroup, v1's memory controller under /sys/fs/cgroup/memory.
// `v2` tells which kind each folder's files are.
struct DossierCgroup {
  std::string chemin;
  bool v2;
};
std::vector<DossierCgroup> dossiersCgroup(std::string_view procSelfCgroup);

// Reads the sources of this system and this process.
SourcesMemoire lireSourcesMemoire();
