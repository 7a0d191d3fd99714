#include "memoire.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void reglerAllocateur() {
#if defined(__GLIBC__)
  // Scratch below 32 MiB, the largest threshold glibc accepts, comes from
  // the heap, and the heap is never trimmed: each merge then reuses pages
  // an earlier one faulted in. The peak stays that of the largest merge.
  // Measured: system time of `tri f 10000000 0` 0.21 s -> 0.09 s.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

namespace {

// Bytes an element of the table takes, and as many again in merge sort's
// scratch while the last merge runs.
constexpr uint64_t OCTETS_ELEMENT = sizeof(int64_t);

// The number at the start of `texte` after blanks, or nothing.
std::optional<uint64_t> nombre(std::string_view texte) {
  while (!texte.empty() && (texte.front() == ' ' || texte.front() == '\t')) {
    texte.remove_prefix(1);
  }
  uint64_t valeur = 0;
  const auto [fin, erreur] =
      std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  if (erreur != std::errc() || fin == texte.data()) return std::nullopt;
  return valeur;
}

// The value in bytes of the line "cle: N kB" of a /proc text.
std::optional<uint64_t> champEnKio(std::string_view texte,
                                   std::string_view cle) {
  for (std::size_t debut = 0; debut < texte.size();) {
    std::size_t fin = texte.find('\n', debut);
    if (fin == std::string_view::npos) fin = texte.size();
    const std::string_view ligne = texte.substr(debut, fin - debut);
    if (ligne.size() > cle.size() && ligne.substr(0, cle.size()) == cle &&
        ligne[cle.size()] == ':') {
      const auto kio = nombre(ligne.substr(cle.size() + 1));
      if (!kio || *kio > UINT64_MAX / 1024) return std::nullopt;
      return *kio * 1024;
    }
    debut = fin + 1;
  }
  return std::nullopt;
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

}  // namespace

ParElement octetsParElement(char typeAlgo) {
  return {typeAlgo == 'f' ? 2 * OCTETS_ELEMENT : OCTETS_ELEMENT};
}

uint64_t besoinMemoire(ParElement octets, int64_t taille) {
  return octets.octets * static_cast<uint64_t>(taille) + MARGE_PROGRAMME;
}

bool tientDans(ParElement octets, int64_t taille,
               std::optional<uint64_t> place) {
  return !place || besoinMemoire(octets, taille) <= *place;
}

int64_t tailleMaximale(ParElement octets, uint64_t place) {
  if (place <= MARGE_PROGRAMME) return 0;
  const uint64_t n = (place - MARGE_PROGRAMME) / octets.octets;
  return n > INT64_MAX ? INT64_MAX : static_cast<int64_t>(n);
}

std::string messageRefus(const char* programme, const std::string& objet,
                         ParElement octets, int64_t taille, uint64_t place) {
  const int64_t possible = tailleMaximale(octets, place);
  const std::string conseil =
      possible >= 1 ? "essayez une taille d'au plus " + std::to_string(possible)
                    : std::string(
                          "libérez de la mémoire ou relevez les limites du "
                          "processus");
  return std::string(programme) + ": mémoire insuffisante pour " + objet +
         " : il faut " +
         octetsLisibles(besoinMemoire(octets, taille), Arrondi::haut) + ", " +
         octetsLisibles(place, Arrondi::bas) + " disponibles ; " + conseil;
}

std::string octetsLisibles(uint64_t octets, Arrondi arrondi) {
  constexpr uint64_t MIO = uint64_t{1} << 20;
  constexpr uint64_t GIO = uint64_t{1} << 30;
  const bool haut = arrondi == Arrondi::haut;
  const uint64_t mio = octets / MIO + (haut && octets % MIO != 0);
  if (mio < 1024) return std::to_string(mio) + " Mio";
  // Tenths of a Gio, computed without overflowing 64 bits.
  const uint64_t fraction = octets % GIO * 10;
  const uint64_t dixiemes =
      octets / GIO * 10 + fraction / GIO + (haut && fraction % GIO != 0);
  return std::to_string(dixiemes / 10) + "," + std::to_string(dixiemes % 10) +
         " Gio";
}

std::optional<uint64_t> placeDisponible(const SourcesMemoire& sources) {
  std::optional<uint64_t> place;
  auto borner = [&place](uint64_t octets) {
    place = place ? std::min(*place, octets) : octets;
  };

  std::optional<uint64_t> physique;
  if (sources.meminfo) physique = champEnKio(*sources.meminfo, "MemAvailable");
  if (!physique) physique = sources.physiqueDisponible;
  if (physique) borner(*physique);

  for (const FichiersCgroup& c : sources.cgroups) {
    // "max", or a file that does not read as a number, sets no limit.
    if (const auto l = nombre(c.limite)) borner(reste(*l, nombre(c.usage)));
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

std::vector<DossierCgroup> dossiersCgroup(std::string_view procSelfCgroup) {
  std::vector<DossierCgroup> dossiers;
  std::istringstream lignes{std::string(procSelfCgroup)};
  for (std::string ligne; std::getline(lignes, ligne);) {
    // hierarchy-ID:controllers:path; v2's line is "0::path".
    const std::size_t a = ligne.find(':');
    const std::size_t b = a == std::string::npos ? a : ligne.find(':', a + 1);
    if (b == std::string::npos) continue;
    const std::string controleurs = ligne.substr(a + 1, b - a - 1);
    std::string chemin = ligne.substr(b + 1);
    const bool v2 = ligne.substr(0, a) == "0" && controleurs.empty();
    bool memoire = false;
    std::istringstream noms(controleurs);
    for (std::string nom; std::getline(noms, nom, ',');) {
      memoire = memoire || nom == "memory";
    }
    if (!v2 && !memoire) continue;
    const std::string racine = v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory";
    // The process's cgroup, then each ancestor up to the root: a limit set
    // on any of them holds.
    for (;;) {
      while (chemin.size() > 1 && chemin.back() == '/') chemin.pop_back();
      dossiers.push_back({chemin == "/" ? racine : racine + chemin, v2});
      if (chemin.empty() || chemin == "/") break;
      chemin.erase(chemin.rfind('/') == 0 ? 1 : chemin.rfind('/'));
    }
  }
  return dossiers;
}

SourcesMemoire lireSourcesMemoire() {
  SourcesMemoire s;
  s.meminfo = lireFichier("/proc/meminfo");
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long page = sysconf(_SC_PAGESIZE);
  if (pages > 0 && page > 0) {
    s.physiqueDisponible =
        static_cast<uint64_t>(pages) * static_cast<uint64_t>(page);
  }
  if (const auto cgroup = lireFichier("/proc/self/cgroup")) {
    for (const DossierCgroup& d : dossiersCgroup(*cgroup)) {
      const auto lim = lireFichier(
          d.chemin + (d.v2 ? "/memory.max" : "/memory.limit_in_bytes"));
      if (!lim) continue;
      const auto usage = lireFichier(
          d.chemin + (d.v2 ? "/memory.current" : "/memory.usage_in_bytes"));
      s.cgroups.push_back({*lim, usage.value_or("")});
    }
  }
  s.statut = lireFichier("/proc/self/status");
  s.limiteAdresses = limite(RLIMIT_AS);
  s.limiteDonnees = limite(RLIMIT_DATA);
  return s;
}
