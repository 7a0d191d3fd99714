// The room the system gives this process, on Linux: the physical memory it
// can still have (/proc/meminfo), the memory cgroups that hold it (found
// from /proc/self/cgroup and the mount table), and its own limits
// (RLIMIT_AS, RLIMIT_DATA against /proc/self/status). The readers take a
// root folder, so that tests can lay out the files of any system
// (detail/sources_systeme.hpp).

#include "place_systeme.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "detail/sources_systeme.hpp"

namespace {

// v1 writes "no limit" as the largest page-aligned 64-bit number; a limit
// this high limits nothing on any machine, and its usage need not be read.
constexpr uint64_t SANS_LIMITE_V1 = uint64_t{1} << 62;

// The number at the start of `texte` after blanks, or nothing.
std::optional<uint64_t> nombreEnTete(std::string_view texte) {
  while (!texte.empty() && (texte.front() == ' ' || texte.front() == '\t')) {
    texte.remove_prefix(1);
  }
  uint64_t valeur = 0;
  const auto [fin, erreur] =
      std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  if (erreur != std::errc() || fin == texte.data()) return std::nullopt;
  return valeur;
}

// The rest of the line of `texte` that starts with `cle` followed by
// `apres`, or nothing.
std::optional<std::string_view> ligneApres(std::string_view texte,
                                           std::string_view cle, char apres) {
  for (std::size_t debut = 0; debut < texte.size();) {
    std::size_t fin = texte.find('\n', debut);
    if (fin == std::string_view::npos) fin = texte.size();
    const std::string_view ligne = texte.substr(debut, fin - debut);
    if (ligne.size() > cle.size() && ligne.substr(0, cle.size()) == cle &&
        ligne[cle.size()] == apres) {
      return ligne.substr(cle.size() + 1);
    }
    debut = fin + 1;
  }
  return std::nullopt;
}

// The value in bytes of the line "cle: N kB" of a /proc text.
std::optional<uint64_t> champEnKio(std::string_view texte,
                                   std::string_view cle) {
  const auto reste = ligneApres(texte, cle, ':');
  if (!reste) return std::nullopt;
  const auto kio = nombreEnTete(*reste);
  if (!kio || *kio > UINT64_MAX / 1024) return std::nullopt;
  return *kio * 1024;
}

// The value of the line "cle N" of a memory.stat.
std::optional<uint64_t> champStat(std::string_view texte,
                                  std::string_view cle) {
  const auto reste = ligneApres(texte, cle, ' ');
  return reste ? nombreEnTete(*reste) : std::nullopt;
}

// The figure `cle` of a cgroup's memory.stat: for v1, its total_ figure
// where there is one, which counts the whole hierarchy below as v1's usage
// does; v2's figures count it already.
std::optional<uint64_t> champCgroup(const FichiersCgroup& c,
                                    const std::string& cle) {
  if (!c.v2) {
    if (const auto total = champStat(c.stat, "total_" + cle)) return total;
  }
  return champStat(c.stat, cle);
}

// The file cache the kernel takes back from a cgroup before it kills in it:
// its file pages, on either list (a page read twice moves to the active
// one, and is deactivated and reclaimed all the same), clean or dirty (the
// memory controller has dirty pages written back and waits for them rather
// than kill, and container runtimes count every inactive file page as
// reclaimable), less those already under writeback, which it cannot hurry.
// Nothing where the cgroup shows no file pages. The program's own code is
// among those pages: the margin of its need keeps room for it.
std::optional<uint64_t> cacheReclamable(const FichiersCgroup& c) {
  const auto actif = champCgroup(c, "active_file");
  const auto inactif = champCgroup(c, "inactive_file");
  if (!actif && !inactif) return std::nullopt;
  const uint64_t fichiers = actif.value_or(0) + inactif.value_or(0);
  const uint64_t enEcriture =
      champCgroup(c, c.v2 ? "file_writeback" : "writeback").value_or(0);
  return fichiers - std::min(fichiers, enEcriture);
}

// What is left under `limite` once `usage` is taken, never below 0.
uint64_t reste(uint64_t limite, std::optional<uint64_t> usage) {
  if (!usage) return limite;
  return *usage < limite ? limite - *usage : 0;
}

std::optional<std::string> lireFichier(const std::string& chemin) {
  std::ifstream f(chemin);
  if (!f) return std::nullopt;
  std::ostringstream texte;
  texte << f.rdbuf();
  if (f.bad()) return std::nullopt;
  return texte.str();
}

std::optional<uint64_t> limite(int ressource) {
  rlimit l{};
  if (getrlimit(ressource, &l) != 0 || l.rlim_cur == RLIM_INFINITY) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(l.rlim_cur);
}

// The pieces of `texte` between the separators, empty pieces left out.
std::vector<std::string> morceaux(std::string_view texte, char separateur) {
  std::vector<std::string> m;
  std::istringstream flux{std::string(texte)};
  for (std::string morceau; std::getline(flux, morceau, separateur);) {
    if (!morceau.empty()) m.push_back(morceau);
  }
  return m;
}

// A path of the mount table with its octal escapes ("\040" for a space)
// read back.
std::string sansEchappements(std::string_view chemin) {
  std::string clair;
  for (std::size_t k = 0; k < chemin.size(); ++k) {
    const auto octal = [&](std::size_t p) {
      return p < chemin.size() && chemin[p] >= '0' && chemin[p] <= '7';
    };
    if (chemin[k] == '\\' && octal(k + 1) && octal(k + 2) && octal(k + 3)) {
      clair +=
          static_cast<char>((chemin[k + 1] - '0') * 64 +
                            (chemin[k + 2] - '0') * 8 + (chemin[k + 3] - '0'));
      k += 3;
    } else {
      clair += chemin[k];
    }
  }
  return clair;
}

// A mounted cgroup hierarchy: from which of its folders (`racine`, as the
// process's cgroup namespace sees it) and where it is mounted.
struct Montage {
  std::string racine;
  std::string point;
};

// The mounts of the memory hierarchy of the kind asked, from the text of
// /proc/self/mountinfo: "ID PARENT DEV ROOT POINT OPTIONS [TAGS] - TYPE
// SOURCE SUPER-OPTIONS".
std::vector<Montage> montages(std::string_view mountinfo, bool v2) {
  std::vector<Montage> trouves;
  for (const std::string& ligne : morceaux(mountinfo, '\n')) {
    const std::vector<std::string> champs = morceaux(ligne, ' ');
    const auto tiret = std::find(champs.begin(), champs.end(), "-");
    if (champs.size() < 5 || champs.end() - tiret < 4) continue;
    const std::string& type = tiret[1];
    const std::vector<std::string> options = morceaux(tiret[3], ',');
    const bool memoire =
        std::find(options.begin(), options.end(), "memory") != options.end();
    if (v2 ? type == "cgroup2" : type == "cgroup" && memoire) {
      trouves.push_back(
          {sansEchappements(champs[3]), sansEchappements(champs[4])});
    }
  }
  return trouves;
}

// Whether the cgroup.procs file of `dossier` lists `pid`.
bool contient(const std::string& dossier, pid_t pid) {
  const auto procs = lireFichier(dossier + "/cgroup.procs");
  if (!procs) return false;
  const std::vector<std::string> pids = morceaux(*procs, '\n');
  return std::find(pids.begin(), pids.end(), std::to_string(pid)) != pids.end();
}

// The folder `profondeur` levels below `dossier` under which `suite` names a
// folder that lists `pid`, as that folder's path, or nothing.
std::optional<std::string> chercher(const std::string& dossier,
                                    std::size_t profondeur,
                                    const std::string& suite, pid_t pid) {
  if (profondeur == 0) {
    const std::string chemin = dossier + suite;
    return contient(chemin, pid) ? std::optional(chemin) : std::nullopt;
  }
  std::error_code erreur;
  for (const auto& entree :
       std::filesystem::directory_iterator(dossier, erreur)) {
    if (!entree.is_directory(erreur) || entree.is_symlink(erreur)) continue;
    if (auto trouve =
            chercher(entree.path().string(), profondeur - 1, suite, pid)) {
      return trouve;
    }
  }
  return std::nullopt;
}

// The folder of the cgroup `chemin` (as /proc/self/cgroup gives it) in the
// mount `m`, under `racine`, or nothing when the mount does not show it.
std::optional<std::string> dossierDans(const Montage& m,
                                       const std::string& chemin,
                                       std::string_view racine, pid_t pid) {
  const std::string point = std::string(racine) + m.point;
  // Inside a cgroup namespace whose root lies below the mount's root, the
  // mount's root reads "/.." once a level: the process's folder is then as
  // many levels down, the one that lists it.
  std::size_t niveaux = 0;
  std::string_view r = m.racine;
  while (r.substr(0, 3) == "/..") {
    ++niveaux;
    r.remove_prefix(3);
  }
  if (niveaux > 0) {
    if (!r.empty()) return std::nullopt;  // a sibling of the namespace's root
    return chercher(point, niveaux, chemin, pid);
  }
  const std::string base = m.racine == "/" ? "" : m.racine;
  if (chemin.compare(0, base.size(), base) != 0 ||
      (chemin.size() > base.size() && chemin[base.size()] != '/')) {
    return std::nullopt;  // the mount holds another part of the hierarchy
  }
  std::error_code erreur;
  const std::string dossier = point + chemin.substr(base.size());
  return std::filesystem::is_directory(dossier, erreur) ? std::optional(dossier)
                                                        : std::nullopt;
}

}  // namespace

std::optional<uint64_t> placeDisponible(const SourcesMemoire& sources) {
  std::optional<uint64_t> place;
  auto borner = [&place](uint64_t octets) {
    place = place ? std::min(*place, octets) : octets;
  };

  if (sources.meminfo) {
    if (const auto physique = champEnKio(*sources.meminfo, "MemAvailable")) {
      borner(*physique);
    }
  }

  for (const FichiersCgroup& c : sources.cgroups) {
    // "max", or a file that does not read as a number, sets no limit.
    const auto l = nombreEnTete(c.limite);
    if (!l) continue;
    // The working set: the usage less the cache the kernel takes back.
    auto usage = nombreEnTete(c.usage);
    const auto cache = cacheReclamable(c);
    if (usage && cache) *usage -= std::min(*usage, *cache);
    borner(reste(*l, usage));
  }

  const std::string_view statut =
      sources.statut ? std::string_view(*sources.statut) : std::string_view();
  if (sources.limiteAdresses) {
    borner(reste(*sources.limiteAdresses, champEnKio(statut, "VmSize")));
  }
  if (sources.limiteDonnees) {
    borner(reste(*sources.limiteDonnees, champEnKio(statut, "VmData")));
  }
  return place;
}

std::vector<DossierCgroup> dossiersCgroup(std::string_view racine, pid_t pid) {
  const std::string base(racine == "/" ? "" : racine);
  const auto cgroup = lireFichier(base + "/proc/self/cgroup");
  if (!cgroup) return {};
  const auto mountinfo = lireFichier(base + "/proc/self/mountinfo");

  std::vector<DossierCgroup> dossiers;
  for (const std::string& ligne : morceaux(*cgroup, '\n')) {
    // hierarchy-ID:controllers:path; v2's line is "0::path".
    const std::size_t a = ligne.find(':');
    const std::size_t b = a == std::string::npos ? a : ligne.find(':', a + 1);
    if (b == std::string::npos) continue;
    const std::string controleurs = ligne.substr(a + 1, b - a - 1);
    const bool v2 = ligne.substr(0, a) == "0" && controleurs.empty();
    const std::vector<std::string> noms = morceaux(controleurs, ',');
    if (!v2 && std::find(noms.begin(), noms.end(), "memory") == noms.end()) {
      continue;
    }
    std::string chemin = ligne.substr(b + 1);
    while (!chemin.empty() && chemin.back() == '/') chemin.pop_back();

    // Without a mount table, the hierarchy is looked for where it is
    // usually mounted, from its root.
    const std::vector<Montage> candidats =
        mountinfo ? montages(*mountinfo, v2)
                  : std::vector<Montage>{
                        {"/", v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory"}};
    for (const Montage& m : candidats) {
      const auto dossier = dossierDans(m, chemin, base, pid);
      if (!dossier) continue;
      // The process's folder, then each ancestor up to the mount's root: a
      // limit set on any of them holds.
      const std::string point = base + m.point;
      for (std::string d = *dossier;; d.erase(d.rfind('/'))) {
        dossiers.push_back({d, v2});
        if (d.size() <= point.size()) break;
      }
      break;
    }
  }
  return dossiers;
}

SourcesMemoire lireSourcesMemoire(std::string_view racine, pid_t pid) {
  const std::string base(racine == "/" ? "" : racine);
  SourcesMemoire s;
  s.meminfo = lireFichier(base + "/proc/meminfo");
  for (const DossierCgroup& d : dossiersCgroup(racine, pid)) {
    FichiersCgroup c{.v2 = d.v2};
    const auto lim = lireFichier(
        d.chemin + (d.v2 ? "/memory.max" : "/memory.limit_in_bytes"));
    const auto octets = lim ? nombreEnTete(*lim) : std::nullopt;
    if (!octets || *octets >= SANS_LIMITE_V1) continue;  // no limit here
    c.limite = *lim;
    c.usage = lireFichier(d.chemin +
                          (d.v2 ? "/memory.current" : "/memory.usage_in_bytes"))
                  .value_or("");
    c.stat = lireFichier(d.chemin + "/memory.stat").value_or("");
    s.cgroups.push_back(c);
  }
  s.limiteAdresses = limite(RLIMIT_AS);
  s.limiteDonnees = limite(RLIMIT_DATA);
  if (s.limiteAdresses || s.limiteDonnees) {
    s.statut = lireFichier(base + "/proc/self/status");
  }
  return s;
}

std::optional<uint64_t> placePour(uint64_t besoin) {
  if (besoin <= SEUIL_VERIFICATION) return std::nullopt;
  return placeDuSysteme();
}

std::optional<uint64_t> placeDuSysteme() {
  return placeDisponible(lireSourcesMemoire("/", getpid()));
}
