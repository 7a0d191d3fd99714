// End-to-end tests of what is checked before a measure starts: the memory
// a run needs against what the process may have, the refusal's advice (run
// under the same process limit), the warning of a long measure. Under
// address-space and data limits from 10 to 40 MiB, a measure writes its
// whole report or nothing; and the runs that run out of memory (a trace, a
// page, a given table, the help) under process limits from the least the
// program starts in with its arguments (4 MiB at the least) to 32 MiB end
// whole, or with "mémoire insuffisante" and nothing written, never an
// abort. The runs under limits are skipped in the sanitizer build, whose
// shadow memory exceeds them. Runs in memory cgroups are
// tests/e2e/test_memoire_e2e.cpp's.

#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commun.hpp"
#include "processus.hpp"

#include "tri_stats_e2e.hpp"

namespace {

using namespace tri_stats_e2e;

// Memory's advice, and how long insertion sort would take at that size.
TEST(TriStats, RefusesASizeThatCannotFitAsTriDoes) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  const Resultat r = lancer({"tri-stats", "10", "100000000"}, Sortie::Tube,
                            {.adresses = rlim_t{512} << 20});
  EXPECT_EQ(r.sortie, "");
  EXPECT_TRUE(commun::correspond(
      r.erreurs,
      "tri-stats: mémoire insuffisante pour mesurer 100000000 éléments : il "
      "faut 2,3 Gio, # Mio disponibles ; essayez une taille d'au plus # ; i "
      "y prendrait environ # h\n"))
      << r.erreurs;
  EXPECT_EQ(r.statut, 1);
}

// The limits of the process a run is tried under: an address-space limit
// or a data limit of `octets`.
std::vector<std::pair<const char*, processus::Limites>> limitesDe(
    rlim_t octets) {
  return {{"RLIMIT_AS", {.adresses = octets}},
          {"RLIMIT_DATA", {.donnees = octets}}};
}

// What a refusal advises under a limit of the process runs under it, with
// every value distinct, whose counts --theorie takes in its need.
TEST(TriStats, TheAdvisedSizeRunsUnderAProcessLimit) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  const std::vector<std::string> argv = {
      "tri-stats", "--csv", "--theorie", "-a", "s", "-e", "valeurs:2147483647"};
  for (const auto& [nom, limites] : limitesDe(rlim_t{128} << 20)) {
    auto avec = argv;
    avec.push_back("2147483647");
    const Resultat refus = lancer(avec, Sortie::Tube, limites);
    ASSERT_EQ(refus.statut, 1) << nom << refus.erreurs;
    const std::string cle = "essayez une taille d'au plus ";
    const std::size_t p = refus.erreurs.find(cle);
    ASSERT_NE(p, std::string::npos) << refus.erreurs;
    avec.back() =
        std::to_string(std::atoll(refus.erreurs.c_str() + p + cle.size()));
    const Resultat r = lancer(avec, Sortie::Tube, limites);
    EXPECT_EQ(r.statut, 0) << nom << " " << avec.back() << ": " << r.erreurs;
    EXPECT_EQ(r.erreurs, "") << nom;
    EXPECT_EQ(std::count(r.sortie.begin(), r.sortie.end(), '\n'), 2) << nom;
  }
}

// Under a limit too tight for its tables, a run is refused before it writes
// anything, even where its need is below the size from which the system's
// room is looked at: never a heading and then a failure.
TEST(TriStats, UnderAProcessLimitWritesEverythingOrNothing) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  const std::vector<std::string> tous[] = {
      {"tri-stats", "--csv", "--theorie", "-a", "s", "-e", "permutation",
       "1000000"},
      {"tri-stats", "--csv", "-a", "f", "1000000"},
  };
  for (const auto& argv : tous) {
    std::string ligne;
    for (const std::string& a : argv) ligne += " " + a;
    int refusees = 0, ecrites = 0;
    for (rlim_t mio = 10; mio <= 40; mio += 2) {
      for (const auto& [nom, limites] : limitesDe(mio << 20)) {
        const Resultat r = lancer(argv, Sortie::Tube, limites);
        const std::string cas =
            ligne + ", " + nom + " " + std::to_string(mio) + " MiB";
        if (r.statut == 0) {
          ++ecrites;
          EXPECT_EQ(std::count(r.sortie.begin(), r.sortie.end(), '\n'), 2)
              << cas;
          EXPECT_EQ(r.erreurs, "") << cas;
        } else {
          ++refusees;
          EXPECT_EQ(r.statut, 1) << cas;
          EXPECT_EQ(r.sortie, "") << cas;
          EXPECT_EQ(r.erreurs,
                    "tri-stats: mémoire insuffisante pour mesurer 1000000 "
                    "éléments\n")
              << cas;
        }
      }
    }
    EXPECT_GT(refusees, 0) << ligne;
    EXPECT_GT(ecrites, 0) << ligne;
  }
}

// The C library's own start beside what `depart` counts: the kernel's
// first stack beyond the arguments, the vDSO, the first heap the library
// takes before main. Measured about 310 KiB, in the release and debug
// builds alike (the least address limit a run of 20,000 values given as
// its argument starts in, less what `depart` counts); below it the C
// library dies of SIGSEGV in its own start, before the program can say
// anything.
constexpr uint64_t DEPART_BIBLIOTHEQUE = 384 << 10;

// The least room tri-stats starts in with `argv`: what the kernel maps of
// it before its first instruction (its loadable segments, page by page),
// the argument vector and the environment on its stack, and the C
// library's start. It grows with the program (the page it carries is
// most of it) and with the arguments, so the limits below start from it.
uint64_t depart(const std::vector<std::string>& argv) {
  constexpr uint64_t PAGE = 4096;
  std::ifstream elf(TRI_STATS_EXECUTABLE, std::ios::binary);
  Elf64_Ehdr entete{};
  elf.read(reinterpret_cast<char*>(&entete), sizeof entete);
  uint64_t octets = DEPART_BIBLIOTHEQUE;
  for (uint64_t k = 0; k < entete.e_phnum; ++k) {
    Elf64_Phdr segment{};
    elf.seekg(static_cast<std::streamoff>(entete.e_phoff +
                                          uint64_t{entete.e_phentsize} * k));
    elf.read(reinterpret_cast<char*>(&segment), sizeof segment);
    if (segment.p_type != PT_LOAD) continue;
    octets +=
        (segment.p_vaddr % PAGE + segment.p_memsz + PAGE - 1) / PAGE * PAGE;
  }
  EXPECT_TRUE(elf.good()) << TRI_STATS_EXECUTABLE;
  for (const std::string& a : argv) octets += a.size() + 1 + sizeof(char*);
  for (char** e = environ; *e != nullptr; ++e) {
    octets += std::strlen(*e) + 1 + sizeof(char*);
  }
  return octets;
}

// Out of memory in a trace, a page, a given table or the help: under
// process limits from the least room the program starts in with its
// arguments (`depart`, 4 MiB at the least) to 32 MiB, each run writes all
// it writes without a limit, or nothing, with "mémoire insuffisante" and
// status 1; never an abort. Each run is one test, so that ctest runs them
// side by side.
struct CasMemoireCourte {
  const char* nom;
  std::vector<std::string> argv;
  // What the refusal may say it could not do, as the limit falls in one
  // step or another.
  std::vector<std::string> objets;
  // Whether some limit of the range must refuse it: not where the run may
  // fit in the least the program starts in.
  bool refusee = true;
};

void PrintTo(const CasMemoireCourte& c, std::ostream* os) { *os << c.nom; }

class OutOfMemory : public testing::TestWithParam<CasMemoireCourte> {};

// A report in CSV without its last column, the seconds, which vary from run
// to run; any other output as it is.
std::string sansSecondes(const std::string& sortie) {
  if (sortie.rfind("algorithm,", 0) != 0) return sortie;
  std::string sans;
  std::istringstream lignes(sortie);
  for (std::string ligne; std::getline(lignes, ligne);) {
    sans += ligne.substr(0, ligne.rfind(',')) + "\n";
  }
  return sans;
}

TEST_P(OutOfMemory, EndsWholeOrSaysSoNeverAborts) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  const CasMemoireCourte& c = GetParam();
  const Resultat libre = lancer(c.argv);
  ASSERT_EQ(libre.statut, 0) << libre.erreurs;
  int refusees = 0, ecrites = 0;
  const uint64_t plancher = depart(c.argv);
  for (const rlim_t mio :
       {rlim_t{4}, rlim_t{5}, rlim_t{6}, rlim_t{8}, rlim_t{10}, rlim_t{12},
        rlim_t{16}, rlim_t{24}, rlim_t{32}}) {
    if ((mio << 20) < plancher) continue;
    for (const auto& [nom, limites] : limitesDe(mio << 20)) {
      const Resultat r = lancer(c.argv, Sortie::Tube, limites);
      const std::string cas =
          std::string(nom) + " " + std::to_string(mio) + " MiB";
      if (r.statut == 0) {
        ++ecrites;
        EXPECT_TRUE(sansSecondes(r.sortie) == sansSecondes(libre.sortie))
            << cas;
        EXPECT_EQ(r.erreurs, libre.erreurs) << cas;
      } else {
        ++refusees;
        EXPECT_EQ(r.statut, 1) << cas;
        EXPECT_EQ(r.sortie, "") << cas;
        const auto dit = [&r](const std::string& objet) {
          return r.erreurs ==
                 "tri-stats: mémoire insuffisante pour " + objet + "\n";
        };
        EXPECT_TRUE(std::any_of(c.objets.begin(), c.objets.end(), dit))
            << cas << ": " << r.erreurs;
      }
    }
  }
  if (c.refusee) {
    EXPECT_GT(refusees, 0);
  }
  EXPECT_GT(ecrites, 0);
}

// 20000 values on the command line, as --table takes them.
std::string vingtMille() {
  std::string t;
  for (int k = 0; k < 20000; ++k) t += std::to_string(k * 7919 % 20011) + " ";
  return t;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OutOfMemory,
    testing::Values(
        CasMemoireCourte{
            "page_of_three_sorts",
            {"tri-stats", "--trace", "ifr", "--html", "--stabilite", "1000"},
            {"tracer 1000 éléments"}},
        CasMemoireCourte{"text_trace",
                         {"tri-stats", "--trace", "i", "1000"},
                         {"tracer 1000 éléments"}},
        CasMemoireCourte{"csv_trace",
                         {"tri-stats", "--trace", "f", "--csv", "1000"},
                         {"tracer 1000 éléments"}},
        CasMemoireCourte{"svg_trace",
                         {"tri-stats", "--trace", "r", "--svg", "200"},
                         {"tracer 200 éléments"}},
        CasMemoireCourte{
            "given_table",
            {"tri-stats", "--csv", "-a", "i", "--table", vingtMille()},
            {"lire la ligne de commande", "mesurer 20000 éléments"},
            false},
        CasMemoireCourte{
            "help", {"tri-stats", "--help"}, {"écrire l'aide"}, false}));

// Without a quadratic sort, the advice is memory's alone.
TEST(TriStats, RefusesWithMemorysAdviceAloneForTheOtherSorts) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  const Resultat r = lancer({"tri-stats", "-a", "fs", "100000000"},
                            Sortie::Tube, {.adresses = rlim_t{512} << 20});
  EXPECT_EQ(r.sortie, "");
  EXPECT_TRUE(commun::correspond(
      r.erreurs,
      "tri-stats: mémoire insuffisante pour mesurer 100000000 éléments : il "
      "faut 2,3 Gio, # Mio disponibles ; essayez une taille d'au plus #\n"))
      << r.erreurs;
  EXPECT_EQ(r.statut, 1);
}

// A measure that will take long is announced on standard error before it
// starts, and the run goes on: here standard output is full, so that it
// stops at its heading.
TEST(TriStats, AnnouncesALongMeasure) {
  const Resultat r =
      lancer({"tri-stats", "--csv", "-a", "r", "-e", "constante", "3000000"},
             Sortie::Pleine);
  EXPECT_EQ(r.erreurs,
            "tri-stats: mesure longue, environ 15 min : r sur 3000000 "
            "éléments (constante) fait environ 4,5·10^12 comparaisons ; la "
            "mesure continue\n"
            "tri-stats: erreur d'écriture sur la sortie standard : plus de "
            "place sur le périphérique\n");
  EXPECT_EQ(r.statut, 1);
}

}  // namespace
