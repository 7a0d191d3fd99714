// The memory check against the memory the programs really take: their peak
// against the need the check uses, and runs inside memory cgroups, where the
// kernel kills a process that goes over, with no message. Each cgroup is a
// child of the test process's own, made and removed by the test; where none
// can be made (not root, cgroup v2 without a delegated subtree, no writable
// memory hierarchy), those tests are skipped with a message. No process but
// the programs run is ever moved.
//
// The peaks: each program's, a run a test, within the need the check uses
// (--theorie on inputs of all-distinct values among them; the largest, a
// merge sort of 3.2*10^7 elements, takes 490 MiB). In cgroups: merge sorts
// around the limit sorted or refused, never killed; std::stable_sort
// (tri-stats -a t) refused in a 180 MiB cgroup where it once was killed;
// the size a refusal advises run at once in the same room, by tri and by
// tri-stats --theorie on all-distinct values, and with --cache, whose model
// is counted once whatever the size, in cgroups of 16 and 64 MiB and under
// address-space limits of 64 and 96 MiB (or no size advised where the model
// alone leaves no room); page cache counted as room (written and synced,
// written and left dirty on a disk, read twice so that it sits on the
// active list); the limit found from a new cgroup namespace. Under an
// address-space limit alone: the room a refusal reports and advises from is
// the limit less what the program has mapped, and -a t is refused where
// std::stable_sort's buffer would not fit, else counted with its whole
// buffer (a smaller one makes other comparisons).
//
// A given table of 1 GiB (256 MiB unoptimised) and of 300 MB, as a file, as
// standard input and through a pipe, is refused with its count in a
// 512 MiB cgroup and under a 512 MiB address-space limit, never killed (a
// file's peak, its values counted and none kept, under 32 MiB; the test
// prints each peak), and the table the refusal advises is measured in the
// same cgroup; /dev/zero is refused at its first byte. The widest traces
// (each form at its largest size on the 20-digit values that make its text
// the longest: 1000 for the text, the CSV and the page, 200 for the fine
// CSV, the strip and the GIF) end in a cgroup of the 64 MiB below which no
// room is looked at, and under an address-space limit of as much, as they
// end without either: their output compared by its length and hash, since
// the fine CSV of quick sort on 200 equal values is 350 MB.
//
// Unoptimised builds run the same cases scaled down by four. The big files
// are written in the temporary folder only where that is on a disk with
// twice their size free, and removed after.

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "algorithmes.hpp"
#include "commun.hpp"
#include "commun/detail/sources_systeme.hpp"
#include "commun/memoire.hpp"
#include "commun/place_systeme.hpp"
#include "messages.hpp"
#include "processus.hpp"
#include "stats/mesure/cache.hpp"

namespace {

// tri's bytes an element for its letter `typeAlgo`, as its driver takes
// them from the table of the sorts.
ParElement octetsDeTri(char typeAlgo) {
  return {octetsParElementTri(triDuProgramme(typeAlgo))};
}

using processus::Resultat;
using processus::Sortie;

constexpr uint64_t MIO = uint64_t{1} << 20;

Resultat lancer(const char* programme, const std::vector<std::string>& argv,
                const std::string& cgroup = "") {
  return processus::lancer(programme, argv, Sortie::Tube, {.cgroup = cgroup},
                           std::chrono::minutes(3));
}

// A memory cgroup with a limit, child of the one that holds this process,
// removed at the end of its scope.
class CgroupEnfant {
 public:
  // Made with `limite` bytes, or nothing, with the reason in `pourquoi`.
  static std::optional<CgroupEnfant> creer(uint64_t limite,
                                           std::string& pourquoi) {
    if (geteuid() != 0) {
      pourquoi = "not root: no memory cgroup can be made";
      return std::nullopt;
    }
    const auto dossiers = dossiersCgroup("/", getpid());
    if (dossiers.empty()) {
      pourquoi = "this process's memory cgroup cannot be found";
      return std::nullopt;
    }
    static int rang = 0;
    const DossierCgroup& parent = dossiers.front();
    CgroupEnfant c(parent.chemin + "/tri-essai-" + std::to_string(getpid()) +
                       "-" + std::to_string(++rang),
                   parent.v2);
    if (mkdir(c.chemin_.c_str(), 0755) != 0) {
      pourquoi = "cannot make a cgroup in " + parent.chemin + ": " +
                 std::strerror(errno);
      c.chemin_.clear();
      return std::nullopt;
    }
    const std::string fichier =
        c.chemin_ + (c.v2_ ? "/memory.max" : "/memory.limit_in_bytes");
    std::ofstream(fichier) << limite;
    std::ifstream relu(fichier);
    uint64_t lue = 0;
    if (!(relu >> lue) || lue != limite) {
      pourquoi = "the new cgroup takes no memory limit (" + fichier + ")";
      return std::nullopt;
    }
    return c;
  }

  CgroupEnfant(CgroupEnfant&& autre) noexcept
      : chemin_(std::move(autre.chemin_)), v2_(autre.v2_) {
    autre.chemin_.clear();
  }
  CgroupEnfant& operator=(CgroupEnfant&&) = delete;
  ~CgroupEnfant() {
    if (chemin_.empty()) return;
    // A cgroup whose last process has just ended may still be busy a moment.
    for (int essai = 0; essai < 100 && rmdir(chemin_.c_str()) != 0; ++essai) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::string procs() const { return chemin_ + "/cgroup.procs"; }
  // The figure `cle` of its memory.stat, or 0.
  uint64_t stat(const std::string& cle) const {
    std::ifstream f(chemin_ + "/memory.stat");
    std::string nom;
    for (uint64_t valeur = 0; f >> nom >> valeur;) {
      if (nom == cle) return valeur;
    }
    return 0;
  }

 private:
  CgroupEnfant(std::string chemin, bool v2)
      : chemin_(std::move(chemin)), v2_(v2) {}

  std::string chemin_;
  bool v2_;
};

#ifdef TRI_SANITIZED
#define SAUF_SOUS_SANITISEURS() \
  GTEST_SKIP() << "the sanitizers' own memory is not the program's"
#else
#define SAUF_SOUS_SANITISEURS() (void)0
#endif

#define AVEC_CGROUP(nom, limite)                            \
  std::string pourquoi;                                     \
  const auto nom = CgroupEnfant::creer((limite), pourquoi); \
  if (!nom) GTEST_SKIP() << pourquoi

// A test whose file is to leave page cache behind it is skipped where the
// temporary folder is not on a disk: tmpfs's pages are not file cache.
bool dossierTemporaireSurUnDisque() {
  struct statfs fs {};
  return statfs(testing::TempDir().c_str(), &fs) == 0 &&
         fs.f_type != TMPFS_MAGIC;
}

#define SUR_UN_DISQUE()                \
  if (!dossierTemporaireSurUnDisque()) \
  GTEST_SKIP() << testing::TempDir() << " is not on a disk"

// Optimised builds sort what the real limits take; others, much slower,
// the same runs scaled down by four.
#ifdef NDEBUG
constexpr int64_t ECHELLE = 1;
#else
constexpr int64_t ECHELLE = 4;
#endif

// The size a refusal advises ("... essayez une taille d'au plus N"), or 0.
int64_t tailleConseilleeDans(const std::string& message) {
  const std::string cle = messages::MEMOIRE_DISPONIBLE;
  const std::size_t p = message.find(cle);
  return p == std::string::npos ? 0
                                : std::atoll(message.c_str() + p + cle.size());
}

// The peak of each program, as the kernel counts it, within what the check
// asks for: the table, merge sort's scratch, tri-stats' copy, and the margin.
// A run a test, so that ctest runs them side by side (the longest, the
// measures of disorder, takes 14 s alone).
struct CasPic {
  const char* nom;
  const char* programme;
  std::vector<std::string> argv;
  ParElement octets;
  int64_t taille;
};

void PrintTo(const CasPic& c, std::ostream* os) { *os << c.nom; }

std::vector<CasPic> casPic() {
  const auto n = [](int64_t taille) {
    return std::to_string(taille / ECHELLE);
  };
  return {
      {"tri_f_1M",
       TRI_EXECUTABLE,
       {"tri", "f", n(1000000), "0"},
       octetsDeTri('f'),
       1000000 / ECHELLE},
      {"tri_f_10M",
       TRI_EXECUTABLE,
       {"tri", "f", n(10000000), "0"},
       octetsDeTri('f'),
       10000000 / ECHELLE},
      // Where merges below the allocator's mmap threshold and above it met,
      // the peak once rose 56 MB above the need.
      {"tri_f_32M",
       TRI_EXECUTABLE,
       {"tri", "f", n(32000000), "0"},
       octetsDeTri('f'),
       32000000 / ECHELLE},
      {"tri_x_32M",
       TRI_EXECUTABLE,
       {"tri", "x", "32000000", "0"},
       octetsDeTri('x'),
       32000000},
      {"stats_f_8M",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "-a", "f", n(8000000)},
       {24},
       8000000 / ECHELLE},
      // The inversion count's scratch is given back before the sorts take
      // theirs.
      {"stats_theorie_ft_decroissante_6M",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "--theorie", "-a", "ft", "-e", "decroissante", n(6000000)},
       {24},
       6000000 / ECHELLE},
      // std::stable_sort's buffer, a third table's worth at most.
      {"stats_t_8M",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "-a", "t", n(8000000)},
       {24},
       8000000 / ECHELLE},
      // The input positions the sorts carry, and their scratch.
      {"stats_stabilite_frst_permutation_4M",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "--stabilite", "-a", "frst", "-e", "permutation",
        n(4000000)},
       {32},
       4000000 / ECHELLE},
      // As many values as elements: their counts take no table of their
      // own (once 16 bytes an element more, in a growing vector).
      {"stats_theorie_s_valeurs_8M",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "--theorie", "-a", "s", "-e", "valeurs:2147483647",
        n(8000000)},
       {24},
       8000000 / ECHELLE},
      {"stats_theorie_s_permutation_8M",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "--theorie", "-a", "s", "-e", "permutation", n(8000000)},
       {24},
       8000000 / ECHELLE},
      // The measures of disorder: the stable permutation's positions, then
      // a scratch table, given back before the sorts take theirs.
      {"stats_desordre_fs_permutation_6M",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "--desordre", "-a", "fs", "-e", "permutation", n(6000000)},
       {24},
       6000000 / ECHELLE},
      // A model of 1M lines (fully associative, in a ring), its 24 MiB
      // counted once beside the table's bytes.
      {"stats_cache_f_1M",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "--cache", "64M,64", "-a", "f", n(1000000)},
       {24, octetsDuModele({{64 << 20, 64, 0}})},
       1000000 / ECHELLE},
      // And at a size where the model is most of the need.
      {"stats_cache_f_100K",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "--cache", "64M,64", "-a", "f", n(100000)},
       {24, octetsDuModele({{64 << 20, 64, 0}})},
       100000 / ECHELLE},
  };
}

class Peak : public testing::TestWithParam<CasPic> {};

TEST_P(Peak, StaysWithinTheNeedTheCheckUses) {
  SAUF_SOUS_SANITISEURS();
  const CasPic& c = GetParam();
  const Resultat r = lancer(c.programme, c.argv);
  ASSERT_EQ(r.statut, 0) << c.argv[1] << " " << c.argv[2] << r.erreurs;
  EXPECT_LE(static_cast<uint64_t>(r.kioMax) * 1024,
            besoinMemoire(c.octets, c.taille))
      << c.argv[0] << " " << c.argv[1] << " " << c.argv[2];
}

INSTANTIATE_TEST_SUITE_P(Runs, Peak, testing::ValuesIn(casPic()),
                         [](const auto& p) {
                           return std::string(p.param.nom);
                         });

// Under an address-space limit alone (ulimit -v), the room a refusal
// reports is the limit less what the program has mapped by its check (a
// few MiB), in its figure and in the size it advises; the whole limit would
// say the program could map what it already has.
TEST(AddressLimit, RoomIsTheLimitLessTheAddressSpaceInUse) {
  SAUF_SOUS_SANITISEURS();
  constexpr uint64_t LIMITE = 512 * MIO;
  // At most this much mapped by a program at its check, static or not.
  constexpr uint64_t CARTE_MAX = 32 * MIO;
  SourcesMemoire ailleurs = lireSourcesMemoire("/", getpid());
  if (ailleurs.limiteDonnees) GTEST_SKIP() << "a data limit is set too";
  ailleurs.limiteAdresses.reset();
  ailleurs.statut.reset();
  const auto place = placeDisponible(ailleurs);
  if (place && *place < 2 * LIMITE) {
    GTEST_SKIP() << "the machine or a cgroup leaves less than twice the limit";
  }
  struct Cas {
    const char* programme;
    std::vector<std::string> argv;
    ParElement octets;
  };
  const Cas tous[] = {
      {TRI_EXECUTABLE, {"tri", "f", "100000000", "0"}, octetsDeTri('f')},
      {TRI_STATS_EXECUTABLE, {"tri-stats", "100000000"}, {24}},
  };
  for (const Cas& c : tous) {
    const Resultat r = processus::lancer(c.programme, c.argv, Sortie::Tube,
                                         {.adresses = LIMITE});
    ASSERT_EQ(r.statut, 1) << r.erreurs;
    const std::size_t fin = r.erreurs.find(" Mio disponibles");
    ASSERT_NE(fin, std::string::npos) << r.erreurs;
    const uint64_t mio = std::strtoull(
        r.erreurs.c_str() + r.erreurs.rfind(' ', fin - 1) + 1, nullptr, 10);
    EXPECT_LT(mio * MIO, LIMITE) << r.erreurs;
    EXPECT_GE(mio * MIO, LIMITE - CARTE_MAX) << r.erreurs;
    // The figure is rounded down to whole MiB: the room lies in
    // [mio, mio + 1) MiB, and the advice follows from it.
    const int64_t conseil = tailleConseilleeDans(r.erreurs);
    EXPECT_GE(conseil, tailleConseillee(c.octets, mio * MIO)) << r.erreurs;
    EXPECT_LE(conseil, tailleConseillee(c.octets, (mio + 1) * MIO))
        << r.erreurs;
  }
}

// std::stable_sort takes a buffer of up to a table's worth, and makes other
// comparisons with a smaller one when that one cannot be had: under an
// address-space limit that leaves room for two tables and not for the
// buffer, tri-stats -a t is refused; with room for the three, it counts the
// comparisons an unconstrained std::stable_sort makes, never fewer.
TEST(AddressLimit, StableSortIsRefusedOrCountedWithItsWholeBuffer) {
  SAUF_SOUS_SANITISEURS();
  constexpr int64_t N = 4'000'000;
  // Beyond the tables: the program's margin, and what it maps by its check.
  constexpr uint64_t AUTOUR = MARGE_PROGRAMME + 8 * MIO;
  const std::vector<std::string> argv = {"tri-stats", "--csv", "-a", "t",
                                         std::to_string(N)};
  const Resultat refus =
      processus::lancer(TRI_STATS_EXECUTABLE, argv, Sortie::Tube,
                        {.adresses = 2 * sizeof(int64_t) * N + AUTOUR});
  EXPECT_EQ(refus.statut, 1) << refus.sortie;
  EXPECT_EQ(refus.sortie, "");
  EXPECT_TRUE(
      commun::correspond(refus.erreurs,
                         "tri-stats: mémoire insuffisante pour mesurer 4000000 "
                         "éléments : il faut # Mio, # Mio" +
                             std::string(messages::MEMOIRE_DISPONIBLE) + "#\n"))
      << refus.erreurs;

  const Resultat r =
      processus::lancer(TRI_STATS_EXECUTABLE, argv, Sortie::Tube,
                        {.adresses = 3 * sizeof(int64_t) * N + AUTOUR});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  const std::size_t debut = r.sortie.find("\nt,aleatoire,4000000,");
  ASSERT_NE(debut, std::string::npos) << r.sortie;
  const uint64_t comparaisons = std::strtoull(
      r.sortie.c_str() + debut + std::strlen("\nt,aleatoire,4000000,"), nullptr,
      10);
  EXPECT_EQ(comparaisons, commun::comparaisonsDeLaBibliotheque(
                              't', commun::tableDuProgramme(N)));
}

// In a 512 MiB cgroup (128 MiB unoptimised), merge sorts around what fits each
// end as a sort or as a refusal with its message, never killed.
TEST(Cgroup, MergeSortsAreSortedOrRefusedNeverKilled) {
  SAUF_SOUS_SANITISEURS();
  AVEC_CGROUP(cgroup, 512 * MIO / ECHELLE);
  int tries = 0, refusees = 0;
  for (int64_t n = 20'000'000 / ECHELLE; n <= 34'000'000 / ECHELLE;
       n += 2'000'000 / ECHELLE) {
    const std::string taille = std::to_string(n);
    const Resultat r =
        lancer(TRI_EXECUTABLE, {"tri", "f", taille, "0"}, cgroup->procs());
    if (r.statut == 0) {
      ++tries;
      EXPECT_EQ(r.sortie,
                std::string(messages::RAND_DEF) + messages::ENTETE_FUSION);
    } else {
      ++refusees;
      EXPECT_EQ(r.statut, 1) << taille;
      EXPECT_EQ(r.sortie, "");
      EXPECT_TRUE(commun::correspond(
          r.erreurs, messages::MEMOIRE_TRI + taille +
                         messages::MEMOIRE_PAR_FUSION + "# Mio, # Mio" +
                         messages::MEMOIRE_DISPONIBLE + "#\n"))
          << r.erreurs;
    }
  }
  EXPECT_GT(tries, 0);
  EXPECT_GT(refusees, 0);
}

// In a 180 MiB cgroup (45 MiB unoptimised), std::stable_sort of 10^7
// elements (2.5 to 3 tables with its buffer, 200 to 240 MB) is refused with
// the message, never killed by the kernel part-way.
TEST(Cgroup, StableSortIsRefusedNotKilled) {
  SAUF_SOUS_SANITISEURS();
  AVEC_CGROUP(cgroup, 180 * MIO / ECHELLE);
  const std::string taille = std::to_string(10'000'000 / ECHELLE);
  const Resultat r = lancer(TRI_STATS_EXECUTABLE,
                            {"tri-stats", "-a", "t", taille}, cgroup->procs());
  EXPECT_EQ(r.statut, 1) << r.erreurs;
  EXPECT_EQ(r.sortie, "");
  EXPECT_TRUE(commun::correspond(
      r.erreurs, "tri-stats: mémoire insuffisante pour mesurer " + taille +
                     " éléments : il faut # Mio, # Mio" +
                     messages::MEMOIRE_DISPONIBLE + "#\n"))
      << r.erreurs;
}

// What a refusal advises runs when tried at once, in the same cgroup: the
// size goes between the arguments before and after it. A program a test,
// each in a cgroup of its own, so that ctest runs them side by side.
struct CasConseil {
  const char* nom;
  const char* programme;
  std::vector<std::string> avant;
  std::vector<std::string> apres;
  std::size_t lignes;  // of standard output
};

void PrintTo(const CasConseil& c, std::ostream* os) { *os << c.nom; }

const CasConseil CAS_CONSEIL[] = {
    {"tri_f", TRI_EXECUTABLE, {"tri", "f"}, {"0"}, 2},
    {"tri_x", TRI_EXECUTABLE, {"tri", "x"}, {"0"}, 1},
    // As many values as elements: --theorie counts them in the room its
    // need says.
    {"stats_theorie_valeurs",
     TRI_STATS_EXECUTABLE,
     {"tri-stats", "--csv", "--theorie", "-a", "s", "-e", "valeurs:2147483647"},
     {},
     2},
    {"stats_theorie_permutation",
     TRI_STATS_EXECUTABLE,
     {"tri-stats", "--csv", "--theorie", "-a", "s", "-e", "permutation"},
     {},
     2},
};

class TheAdvisedSize : public testing::TestWithParam<CasConseil> {};

TEST_P(TheAdvisedSize, RunsInTheSameCgroup) {
  SAUF_SOUS_SANITISEURS();
  AVEC_CGROUP(cgroup, 512 * MIO / ECHELLE);
  const CasConseil& c = GetParam();
  const auto avec = [&c](const std::string& taille) {
    std::vector<std::string> argv = c.avant;
    argv.push_back(taille);
    argv.insert(argv.end(), c.apres.begin(), c.apres.end());
    return argv;
  };
  const Resultat refus =
      lancer(c.programme, avec("2147483647"), cgroup->procs());
  ASSERT_EQ(refus.statut, 1) << refus.erreurs;
  const int64_t conseil = tailleConseilleeDans(refus.erreurs);
  ASSERT_GT(conseil, 0) << refus.erreurs;
  const Resultat r =
      lancer(c.programme, avec(std::to_string(conseil)), cgroup->procs());
  EXPECT_EQ(r.statut, 0) << c.avant.back() << " " << conseil << ": "
                         << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(static_cast<std::size_t>(
                std::count(r.sortie.begin(), r.sortie.end(), '\n')),
            c.lignes)
      << r.sortie;
}

INSTANTIATE_TEST_SUITE_P(Cgroup, TheAdvisedSize, testing::ValuesIn(CAS_CONSEIL),
                         [](const auto& p) {
                           return std::string(p.param.nom);
                         });

// With --cache, the model's bytes do not grow with the table and are
// counted once, whatever the size asked: the size a refusal at the largest
// size advises runs in the same room, a cgroup's or an address-space
// limit's, whether the model takes most of that room or little of it; and
// where the model alone leaves no room, the refusal advises none. (Counted
// as bytes an element of the largest size asked, a model of 24 MiB was
// about one byte an element at 2147483647: under a 64 MiB address-space
// limit the advice, 2038497, was itself refused, and in a 16 MiB cgroup the
// advice, 157450, needed 32 MiB and was killed.)
enum class Piece { cgroup, adresses };

struct CasConseilCache {
  const char* nom;
  std::vector<std::string> cache;  // the --cache options
  Piece piece;
  uint64_t limite;
  bool conseil;  // whether a size fits at all
};

void PrintTo(const CasConseilCache& c, std::ostream* os) { *os << c.nom; }

const CasConseilCache CAS_CONSEIL_CACHE[] = {
    {"model_64M_address_limit_64M",
     {"--cache", "64M,64"},
     Piece::adresses,
     64 * MIO,
     true},
    {"model_64M_cgroup_64M",
     {"--cache", "64M,64"},
     Piece::cgroup,
     64 * MIO,
     true},
    {"model_64M_cgroup_16M",
     {"--cache", "64M,64"},
     Piece::cgroup,
     16 * MIO,
     false},
    {"model_64K_cgroup_16M",
     {"--cache", "64K,64"},
     Piece::cgroup,
     16 * MIO,
     true},
    {"no_model_cgroup_16M", {}, Piece::cgroup, 16 * MIO, true},
    {"no_model_address_limit_64M", {}, Piece::adresses, 64 * MIO, true},
    // A level of 16 ways keeps its sets in a row, 8 bytes a line.
    {"model_16_ways_cgroup_64M",
     {"--cache", "32M,64,16"},
     Piece::cgroup,
     64 * MIO,
     true},
    {"three_levels_address_limit_96M",
     {"--cache", "32K,64,8", "--cache", "1M,64,16", "--cache", "16M,64"},
     Piece::adresses,
     96 * MIO,
     true},
};

class TheAdvisedSizeWithACacheModel
    : public testing::TestWithParam<CasConseilCache> {};

TEST_P(TheAdvisedSizeWithACacheModel, RunsInTheSameRoom) {
  SAUF_SOUS_SANITISEURS();
  const CasConseilCache& c = GetParam();
  std::string pourquoi;
  const auto cgroup = c.piece == Piece::cgroup
                          ? CgroupEnfant::creer(c.limite, pourquoi)
                          : std::nullopt;
  if (c.piece == Piece::cgroup && !cgroup) GTEST_SKIP() << pourquoi;
  processus::Limites limites;
  if (cgroup) {
    limites.cgroup = cgroup->procs();
  } else {
    limites.adresses = c.limite;
  }
  const auto avec = [&c](const std::string& taille) {
    std::vector<std::string> argv = {"tri-stats", "--csv", "-a", "f"};
    argv.insert(argv.end(), c.cache.begin(), c.cache.end());
    argv.push_back(taille);
    return argv;
  };
  const Resultat refus = processus::lancer(
      TRI_STATS_EXECUTABLE, avec("2147483647"), Sortie::Tube, limites);
  ASSERT_EQ(refus.statut, 1) << refus.erreurs;
  const int64_t conseil = tailleConseilleeDans(refus.erreurs);
  if (!c.conseil) {
    EXPECT_TRUE(refus.erreurs.ends_with(
        "libérez de la mémoire ou relevez les limites du processus\n"))
        << refus.erreurs;
    return;
  }
  ASSERT_GT(conseil, 0) << refus.erreurs;
  const Resultat r =
      processus::lancer(TRI_STATS_EXECUTABLE, avec(std::to_string(conseil)),
                        Sortie::Tube, limites, std::chrono::minutes(3));
  EXPECT_EQ(r.statut, 0) << conseil << ": " << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(std::count(r.sortie.begin(), r.sortie.end(), '\n'), 2) << r.sortie;
  std::cout << "advised " << conseil << ", peak " << r.kioMax << " KiB\n";
}

INSTANTIATE_TEST_SUITE_P(Rooms, TheAdvisedSizeWithACacheModel,
                         testing::ValuesIn(CAS_CONSEIL_CACHE),
                         [](const auto& p) {
                           return std::string(p.param.nom);
                         });

// In a cgroup namespace of its own, the program sees its cgroup as "/", and
// finds its limit all the same, through the mount table.
TEST(Cgroup, IsFoundFromANewCgroupNamespace) {
  SAUF_SOUS_SANITISEURS();
  if (access("/usr/bin/unshare", X_OK) != 0) {
    GTEST_SKIP() << "no /usr/bin/unshare";
  }
  AVEC_CGROUP(cgroup, 256 * MIO);
  const Resultat essai =
      lancer("/usr/bin/unshare", {"unshare", "-C", "/bin/true"});
  if (essai.statut != 0) {
    GTEST_SKIP() << "no cgroup namespace can be made: " << essai.erreurs;
  }
  const Resultat r = lancer(
      "/usr/bin/unshare",
      {"unshare", "-C", TRI_EXECUTABLE, "x", "40000000", "0"}, cgroup->procs());
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie, "");
  EXPECT_TRUE(commun::correspond(
      r.erreurs, messages::MEMOIRE_TABLE + std::string("40000000") +
                     " éléments : il faut # Mio, # Mio" +
                     messages::MEMOIRE_DISPONIBLE + "#\n"))
      << r.erreurs;
}

// The file cache a cgroup holds is given back to it on demand: a table that
// fits once the cache is reclaimed runs, whether the file was written to
// the disk (synced) or is still waiting for it (dirty: the kernel writes it
// back, then reclaims it).
TEST(Cgroup, PageCacheCountsAsRoom) {
  SAUF_SOUS_SANITISEURS();
  const std::string fichier =
      testing::TempDir() + "/tri-cache-" + std::to_string(getpid());
  SUR_UN_DISQUE();
  for (const bool synchronise : {true, false}) {
    SCOPED_TRACE(synchronise ? "synced" : "dirty");
    AVEC_CGROUP(cgroup, 1024 * MIO);
    std::vector<std::string> dd = {"dd",    "if=/dev/zero", "of=" + fichier,
                                   "bs=1M", "count=800",    "status=none"};
    if (synchronise) dd.push_back("conv=fsync");
    const Resultat ecrit = lancer("/bin/dd", dd, cgroup->procs());
    ASSERT_EQ(ecrit.statut, 0) << ecrit.erreurs;
    const uint64_t sale =
        std::max(cgroup->stat("total_dirty"), cgroup->stat("file_dirty"));
    // 9*10^7 elements and the margin: 695 MiB, of the 1 GiB less 800 MiB
    // of cache.
    const Resultat r =
        lancer(TRI_EXECUTABLE, {"tri", "x", "90000000", "0"}, cgroup->procs());
    std::remove(fichier.c_str());
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, messages::RAND_DEF);
    if (!synchronise && sale < 600 * MIO) {
      GTEST_SKIP() << "the file was written back before the run: " << sale
                   << " bytes still dirty";
    }
  }
}

// Page cache read twice moves to the kernel's active list, and is reclaimed
// all the same before the kernel kills: a merge sort that fits once the
// cache is given back runs.
TEST(Cgroup, PageCacheReadTwiceCountsAsRoom) {
  SAUF_SOUS_SANITISEURS();
  const std::string fichier =
      testing::TempDir() + "/tri-cache-actif-" + std::to_string(getpid());
  SUR_UN_DISQUE();
  AVEC_CGROUP(cgroup, 512 * MIO / ECHELLE);
  const std::string mio = std::to_string(448 / ECHELLE);
  const Resultat ecrit = lancer("/bin/dd",
                                {"dd", "if=/dev/zero", "of=" + fichier, "bs=1M",
                                 "count=" + mio, "conv=fsync", "status=none"},
                                cgroup->procs());
  ASSERT_EQ(ecrit.statut, 0) << ecrit.erreurs;
  for (int lecture = 0; lecture < 2; ++lecture) {
    const Resultat lu =
        lancer("/bin/dd",
               {"dd", "if=" + fichier, "of=/dev/null", "bs=1M", "status=none"},
               cgroup->procs());
    ASSERT_EQ(lu.statut, 0) << lu.erreurs;
  }
  const uint64_t actif =
      std::max(cgroup->stat("total_active_file"), cgroup->stat("active_file"));
  // 15*10^6 elements, 16 bytes each and the margin: 237 MiB.
  const Resultat r = lancer(
      TRI_EXECUTABLE, {"tri", "f", std::to_string(15'000'000 / ECHELLE), "0"},
      cgroup->procs());
  std::remove(fichier.c_str());
  if (actif < 3 * 448 / ECHELLE * MIO / 4) {
    GTEST_SKIP() << "the file read twice stayed off the active list: " << actif
                 << " bytes there";
  }
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.sortie,
            std::string(messages::RAND_DEF) + messages::ENTETE_FUSION);
}

// A file of the test's own in its temporary folder, on a disk (a file of a
// gigabyte in tmpfs would be memory), of `lignes` times `ligne`; removed at
// the end of its scope. Not made, with the reason, where the folder is in
// memory or its disk has less than twice the file's size free.
class GrosFichier {
 public:
  GrosFichier(const std::string& nom, const std::string& ligne, uint64_t lignes,
              std::string& pourquoi)
      : chemin_(testing::TempDir() + "/" + nom + "-" +
                std::to_string(getpid())) {
    const uint64_t taille = ligne.size() * lignes;
    struct statvfs disque {};
    if (!dossierTemporaireSurUnDisque()) {
      pourquoi = testing::TempDir() + " is not on a disk";
    } else if (statvfs(testing::TempDir().c_str(), &disque) != 0 ||
               uint64_t{disque.f_bavail} * disque.f_frsize < 2 * taille) {
      pourquoi = testing::TempDir() + " has less than twice " +
                 std::to_string(taille) + " bytes free";
    } else {
      std::FILE* f = std::fopen(chemin_.c_str(), "w");
      std::string bloc;
      for (uint64_t k = 0; k < 8192 && k < lignes; ++k) bloc += ligne;
      const uint64_t parBloc = bloc.size() / ligne.size();
      for (uint64_t faites = 0; f != nullptr && faites < lignes;
           faites += parBloc) {
        const uint64_t n = std::min(parBloc, lignes - faites);
        std::fwrite(bloc.data(), 1, n * ligne.size(), f);
      }
      fait_ = f != nullptr && std::fclose(f) == 0;
      if (!fait_) pourquoi = "cannot write " + chemin_;
    }
  }
  ~GrosFichier() { std::remove(chemin_.c_str()); }
  GrosFichier(const GrosFichier&) = delete;
  GrosFichier& operator=(const GrosFichier&) = delete;
  bool fait() const { return fait_; }
  const std::string& chemin() const { return chemin_; }

 private:
  std::string chemin_;
  bool fait_ = false;
};

#define AVEC_FICHIER(nom, ligne, lignes)                      \
  std::string pourquoi_##nom;                                 \
  const GrosFichier nom(#nom, ligne, lignes, pourquoi_##nom); \
  if (!nom.fait()) GTEST_SKIP() << pourquoi_##nom

// 1 GiB of 8-byte values (256 MiB unoptimised), and 300 MB: more than a
// 512 MiB room can measure (128 MiB unoptimised).
constexpr uint64_t VALEURS_GIO = (uint64_t{1} << 27) / ECHELLE;
constexpr uint64_t VALEURS_300_MO = 37'500'000 / ECHELLE;
constexpr char VALEUR[] = "1234567\n";

// The refusal of a table of `n` values too large for the room: its need,
// the room, and the advice of a table that fits.
std::string refusTable(uint64_t n) {
  return "tri-stats: mémoire insuffisante pour mesurer " + std::to_string(n) +
         " éléments : il faut # ?io, # Mio disponibles ; essayez une table "
         "d'au plus # valeurs\n";
}

// The runs of a table larger than the room: a file, the same file as
// standard input, and a pipe, whose size is not known before it is read.
struct CasTableTropGrande {
  const char* quoi;
  const char* programme;
  std::vector<std::string> argv;
  std::string entree;
};

std::vector<CasTableTropGrande> tablesTropGrandes(const std::string& gros) {
  return {
      {"file",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "-a", "f", "--fichier", gros},
       ""},
      {"standard input",
       TRI_STATS_EXECUTABLE,
       {"tri-stats", "-a", "f", "--fichier", "-"},
       gros},
      {"pipe",
       "/bin/sh",
       {"sh", "-c",
        "cat '" + gros + "' | exec " + TRI_STATS_EXECUTABLE +
            " -a f --fichier -"},
       ""},
  };
}

// In a 512 MiB cgroup (128 MiB unoptimised), a given table of 1 GiB, or of
// 300 MB, is refused with its count and the advice of one that fits,
// never killed: a file before any value is kept (its peak is the
// program's own few MiB), a pipe once the values it gave cannot fit.
TEST(Cgroup, AGivenTableLargerThanTheRoomIsRefusedNeverKilled) {
  SAUF_SOUS_SANITISEURS();
  AVEC_CGROUP(cgroup, 512 * MIO / ECHELLE);
  AVEC_FICHIER(gros, VALEUR, VALEURS_GIO);
  for (const CasTableTropGrande& c : tablesTropGrandes(gros.chemin())) {
    const Resultat r =
        processus::lancer(c.programme, c.argv, Sortie::Tube,
                          {.cgroup = cgroup->procs(), .entree = c.entree},
                          std::chrono::minutes(3));
    EXPECT_EQ(r.statut, 1) << c.quoi;
    EXPECT_EQ(r.sortie, "") << c.quoi;
    EXPECT_TRUE(commun::correspond(r.erreurs, refusTable(VALEURS_GIO)))
        << c.quoi << ": " << r.erreurs;
    std::cout << "peak refusing " << VALEURS_GIO * 8 << " bytes of " << c.quoi
              << " in " << 512 / ECHELLE << " MiB: " << r.kioMax << " KiB\n";
    if (c.entree.empty() && c.programme == std::string(TRI_STATS_EXECUTABLE)) {
      EXPECT_LT(static_cast<uint64_t>(r.kioMax) * 1024, 32 * MIO) << c.quoi;
    }
  }
  AVEC_FICHIER(moyen, VALEUR, VALEURS_300_MO);
  const Resultat r = lancer(
      TRI_STATS_EXECUTABLE,
      {"tri-stats", "-a", "f", "--fichier", moyen.chemin()}, cgroup->procs());
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(commun::correspond(r.erreurs, refusTable(VALEURS_300_MO)))
      << r.erreurs;
  // A file without end whose first byte is no value.
  const Resultat zero =
      lancer(TRI_STATS_EXECUTABLE, {"tri-stats", "--fichier", "/dev/zero"},
             cgroup->procs());
  EXPECT_EQ(zero.statut, 1);
  EXPECT_EQ(zero.erreurs.rfind("tri-stats: dans '/dev/zero' : valeur "
                               "invalide '\\0\\0",
                               0),
            0u)
      << zero.erreurs;
}

// The table a refusal advises is measured, in the same cgroup.
TEST(Cgroup, TheTableAGivenTablesRefusalAdvisesIsMeasured) {
  SAUF_SOUS_SANITISEURS();
  AVEC_CGROUP(cgroup, 512 * MIO / ECHELLE);
  AVEC_FICHIER(gros, VALEUR, VALEURS_GIO);
  const Resultat refus = lancer(
      TRI_STATS_EXECUTABLE,
      {"tri-stats", "-a", "f", "--fichier", gros.chemin()}, cgroup->procs());
  const std::string cle = "essayez une table d'au plus ";
  const std::size_t p = refus.erreurs.find(cle);
  ASSERT_NE(p, std::string::npos) << refus.erreurs;
  const uint64_t conseil =
      std::strtoull(refus.erreurs.c_str() + p + cle.size(), nullptr, 10);
  ASSERT_GT(conseil, 0u);
  AVEC_FICHIER(conseille, VALEUR, conseil);
  const Resultat r =
      lancer(TRI_STATS_EXECUTABLE,
             {"tri-stats", "--csv", "-a", "f", "--fichier", conseille.chemin()},
             cgroup->procs());
  EXPECT_EQ(r.statut, 0) << conseil << ": " << r.erreurs;
  EXPECT_NE(r.sortie.find("\nf,table," + std::to_string(conseil) + ","),
            std::string::npos)
      << r.sortie;
}

// Under an address-space limit alone, the same tables are refused the same
// way: the room a process limit leaves is read as a cgroup's is.
TEST(AddressLimit, AGivenTableLargerThanTheRoomIsRefused) {
  SAUF_SOUS_SANITISEURS();
  AVEC_FICHIER(gros, VALEUR, VALEURS_GIO);
  for (const CasTableTropGrande& c : tablesTropGrandes(gros.chemin())) {
    const Resultat r =
        processus::lancer(c.programme, c.argv, Sortie::Tube,
                          {.adresses = 512 * MIO / ECHELLE, .entree = c.entree},
                          std::chrono::minutes(3));
    EXPECT_EQ(r.statut, 1) << c.quoi;
    EXPECT_EQ(r.sortie, "") << c.quoi;
    EXPECT_TRUE(commun::correspond(r.erreurs, refusTable(VALEURS_GIO)))
        << c.quoi << ": " << r.erreurs;
  }
}

// Out of memory, a cgroup kills rather than fail an allocation, and the
// room is looked at only for needs above SEUIL_VERIFICATION: the traces,
// whose tables are bounded, keep their peak below it. In a cgroup of that
// size, and under an address-space limit of that size, the widest of them
// end as they do without it: each form at its largest size on the values
// that make its text the longest (20 digits, each with its rank where the
// form shows ranks, equal values where the sort then makes the most
// steps). The fine CSV of quick sort on 200 equal values of 20 digits is
// 350 MB: once held whole, it peaked at 552 MB (87 MB on 200 equal values
// of two digits).
enum class Valeurs { croissantes, egales, decroissantes };

struct CasTraceLarge {
  const char* nom;
  std::vector<std::string> forme;
  int64_t taille;
  Valeurs valeurs;
};

void PrintTo(const CasTraceLarge& c, std::ostream* os) { *os << c.nom; }

const CasTraceLarge TRACES_LARGES[] = {
    {"i_csv", {"--trace", "i", "--csv"}, 1000, Valeurs::croissantes},
    {"f_csv", {"--trace", "f", "--csv"}, 1000, Valeurs::decroissantes},
    {"r_csv", {"--trace", "r", "--csv"}, 1000, Valeurs::croissantes},
    {"i_texte_rangs", {"--trace", "i", "--stabilite"}, 1000, Valeurs::egales},
    {"r_texte_rangs", {"--trace", "r", "--stabilite"}, 1000, Valeurs::egales},
    {"ifr_page_rangs",
     {"--trace", "ifr", "--html", "--stabilite"},
     1000,
     Valeurs::croissantes},
    // At the fine limit the page holds every fine step.
    {"ifr_page_fine_rangs",
     {"--trace", "ifr", "--html", "--stabilite"},
     200,
     Valeurs::egales},
    {"r_detail", {"--trace", "r", "--csv", "--detail"}, 200, Valeurs::egales},
    {"i_detail",
     {"--trace", "i", "--csv", "--detail"},
     200,
     Valeurs::decroissantes},
    {"f_detail", {"--trace", "f", "--csv", "--detail"}, 200, Valeurs::egales},
    {"r_svg_rangs",
     {"--trace", "r", "--svg", "--stabilite"},
     200,
     Valeurs::egales},
    {"i_gif", {"--trace", "i", "--gif"}, 200, Valeurs::decroissantes},
};

// The trace of `c` on its table of 20-digit values, in `limites`.
Resultat tracerLarge(const CasTraceLarge& c,
                     const processus::Limites& limites) {
  std::string valeurs;
  for (int64_t k = 0; k < c.taille; ++k) {
    const int64_t rang = c.valeurs == Valeurs::egales        ? 0
                         : c.valeurs == Valeurs::croissantes ? k
                                                             : c.taille - k;
    valeurs += std::to_string(INT64_MIN + rang * 9223372036854775) + "\n";
  }
  const std::string table = testing::TempDir() + "/tri-larges-" + c.nom + "-" +
                            std::to_string(getpid());
  std::ofstream(table) << valeurs;
  std::vector<std::string> argv = {"tri-stats", "--fichier", table};
  argv.insert(argv.end(), c.forme.begin(), c.forme.end());
  const Resultat r =
      processus::lancer(TRI_STATS_EXECUTABLE, argv, Sortie::Empreinte, limites,
                        std::chrono::minutes(3));
  std::remove(table.c_str());
  return r;
}

// The trace of `c` in `limites` ends as it does without them.
void tracerCommeSansLimite(const CasTraceLarge& c,
                           const processus::Limites& limites) {
  const Resultat libre = tracerLarge(c, {});
  if (libre.statut == 1 &&
      libre.erreurs.find("--gif n'est pas disponible") != std::string::npos) {
    GTEST_SKIP() << "this build has no giflib";
  }
  ASSERT_EQ(libre.statut, 0) << libre.erreurs;
  const Resultat r = tracerLarge(c, limites);
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(r.octets, libre.octets);
  EXPECT_EQ(r.empreinte, libre.empreinte);
  std::cout << "peak of " << c.nom << " (" << libre.octets
            << " bytes written): " << r.kioMax << " KiB\n";
}

class TheWidestTraces : public testing::TestWithParam<CasTraceLarge> {};

TEST_P(TheWidestTraces, EndInACgroupOfTheRoomBelowWhichNothingIsChecked) {
  SAUF_SOUS_SANITISEURS();
  AVEC_CGROUP(cgroup, SEUIL_VERIFICATION);
  tracerCommeSansLimite(GetParam(), {.cgroup = cgroup->procs()});
}

TEST_P(TheWidestTraces, EndUnderAnAddressLimitOfThatRoom) {
  SAUF_SOUS_SANITISEURS();
  tracerCommeSansLimite(GetParam(), {.adresses = SEUIL_VERIFICATION});
}

INSTANTIATE_TEST_SUITE_P(Traces, TheWidestTraces,
                         testing::ValuesIn(TRACES_LARGES), [](const auto& p) {
                           return std::string(p.param.nom);
                         });

}  // namespace
