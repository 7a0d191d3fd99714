// What the system's room is read from, on Linux, and the readers' seams:
// each takes a root folder under which the system's files are read, so
// that tests lay out the files of any system. Internal to the memory check;
// the drivers use placePour (place_systeme.hpp).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// the file cache it can reclaim: active_file and inactive_file, clean or
// dirty, less what is under writeback), RLIMIT_AS less the address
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
