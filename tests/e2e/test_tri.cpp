// End-to-end tests of tri: one table of cases, each of which runs the built
// program (through processus.hpp) and compares its exact standard output
// bytes, standard error and exit status with what it expects, under stack,
// address-space and data limits where a case says so; a run beyond the
// machine's memory refused at once; two runs the same bytes. Add a case
// here for any new behaviour of the command line; tri's output never
// changes for tri-stats' features.
//
//   TRI_PROGRAM=/path/to/tri build/tests/tri_e2e
//
// runs the table against another build. The cases of output also run
// against tri built with each scan version forced (tri_plain, tri_avx2,
// tri_avx512, from the sorts library compiled again as TRI_FORCE_SCANS
// compiles it; ctest's `plain.`, `avx2.`, `avx512.`): every version writes
// the same bytes, and a version this processor lacks has its cases
// skipped, with the reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commun.hpp"
#include "messages.hpp"
#include "processus.hpp"

namespace {

using processus::Limites;
using processus::Resultat;
using processus::Sortie;

// The program under test: the one this build made, or the one named by the
// environment variable TRI_PROGRAM (another build's, an installed one).
const char* programme() {
  const char* autre = std::getenv("TRI_PROGRAM");
  return autre != nullptr && *autre != '\0' ? autre : TRI_EXECUTABLE;
}

#if defined(TRI_PROGRAM_SCANS)
// This binary runs the table against a tri built to run the scan version
// TRI_PROGRAM_SCANS names, whatever the processor has: where it cannot run
// that version, the program would stop on its first vector instruction, so
// every case is skipped, with the reason.
class ProgrammeAuxBalayages : public testing::Environment {
 public:
  void SetUp() override {
    for (const auto b : detail::TOUS_BALAYAGES) {
      if (std::string(detail::nomBalayages(b)) != TRI_PROGRAM_SCANS) continue;
      if (!detail::disponibles(b)) {
        GTEST_SKIP() << "this processor cannot run the " TRI_PROGRAM_SCANS
                        " scans that the program under test is built to run";
      }
      std::printf("the program under test runs the %s scans\n",
                  TRI_PROGRAM_SCANS);
      return;
    }
    FAIL() << "no scan version is named " TRI_PROGRAM_SCANS;
  }
};

testing::Environment* const PROGRAMME_AUX_BALAYAGES =
    testing::AddGlobalTestEnvironment(new ProgrammeAuxBalayages);
#endif

Resultat lancer(const std::vector<std::string>& argv, Sortie sortie,
                const Limites& limites,
                std::chrono::milliseconds delai = std::chrono::minutes(2)) {
  return processus::lancer(programme(), argv, sortie, limites, delai);
}

// ---------------------------------------------------------------------------
// What the program is expected to write, from draws the test makes itself.

std::string usage(const std::string& invocation) {
  return messages::USAGE_DEBUT + invocation + messages::USAGE_FIN;
}

std::string entete(char lettre) {
  switch (lettre) {
    case 'i':
      return messages::ENTETE_INSERTION;
    case 'f':
      return messages::ENTETE_FUSION;
    case 'r':
      return messages::ENTETE_RAPIDE;
    default:
      return "";
  }
}

using Attendu = std::function<std::string()>;

Attendu texte(std::string s) {
  return [s] { return s; };
}

// The whole output of a run that sorts `n` elements with `lettre` and shows
// them.
Attendu trieEtAffiche(char lettre, std::size_t n) {
  return [=] {
    auto t = commun::tableDuProgramme(n);
    std::sort(t.begin(), t.end());
    return messages::RAND_DEF + entete(lettre) + commun::ligneTable(t);
  };
}

// The output of a run with `lettre` that does not ask for the table.
Attendu sansTable(char lettre) {
  return texte(messages::RAND_DEF + entete(lettre));
}

std::string tailleRefusee(const std::string& donnee) {
  return messages::TAILLE_INVALIDE_DEBUT + donnee +
         messages::TAILLE_INVALIDE_FIN;
}

// The reason in French, as the rest of the message (not the C library's
// English), and in tri-stats' words.
std::string ecritureImpossible(const char* raison) {
  return messages::ECRITURE_IMPOSSIBLE + std::string(raison) + "\n";
}

// What the program writes when it refuses a run that does not fit in the
// memory it can have, as a pattern (see commun::correspond): the figures
// depend on the machine.
std::string motifRefus(const std::string& debut, const std::string& taille,
                       const std::string& suite) {
  return debut + taille + suite + "# ?io, # ?io" +
         messages::MEMOIRE_DISPONIBLE + "#\n";
}

std::string tableRefusee(const std::string& taille) {
  return motifRefus(messages::MEMOIRE_TABLE, taille, " éléments : il faut ");
}

std::string fusionRefusee(const std::string& taille) {
  return motifRefus(messages::MEMOIRE_TRI, taille,
                    messages::MEMOIRE_PAR_FUSION);
}

constexpr rlim_t KIO = rlim_t{1} << 10;
constexpr rlim_t MIO = rlim_t{1} << 20;

struct Cas {
  const char* nom;
  std::vector<std::string> argv;  // argv[0] included
  Attendu sortie = texte("");     // ignored unless written to a pipe
  std::string erreurs = "";
  std::string motifErreurs = "";  // a pattern instead, where not empty
  int statut = 0;
  Sortie vers = Sortie::Tube;
  Limites limites = {};
  bool sousSanitiseurs = true;  // false where the run needs an address limit
};

std::vector<Cas> cas() {
  return {
      // clang-format off
      // Wrong argument counts.
      {.nom = "no_argument", .argv = {"tri"}, .sortie = texte(usage("tri")),
       .statut = 1},
      {.nom = "one_argument", .argv = {"tri", "i"},
       .sortie = texte(usage("tri")), .statut = 1},
      {.nom = "two_arguments", .argv = {"tri", "i", "10"},
       .sortie = texte(usage("tri")), .statut = 1},
      {.nom = "four_arguments", .argv = {"tri", "i", "10", "1", "1"},
       .sortie = texte(usage("tri")), .statut = 1},
      {.nom = "usage_with_the_invoked_name", .argv = {"./bin/mon tri"},
       .sortie = texte(usage("./bin/mon tri")), .statut = 1},

      // The letter.
      {.nom = "unknown_letter", .argv = {"tri", "x", "10", "1"},
       .sortie = texte(messages::RAND_DEF)},
      {.nom = "unknown_capital", .argv = {"tri", "I", "10", "1"},
       .sortie = texte(messages::RAND_DEF)},
      {.nom = "empty_letter", .argv = {"tri", "", "10", "1"},
       .sortie = texte(messages::RAND_DEF)},
      {.nom = "insertion", .argv = {"tri", "i", "10", "1"},
       .sortie = trieEtAffiche('i', 10)},
      {.nom = "word_insertion", .argv = {"tri", "insertion", "10", "1"},
       .sortie = trieEtAffiche('i', 10)},

      {.nom = "merge", .argv = {"tri", "f", "10", "1"},
       .sortie = trieEtAffiche('f', 10)},
      {.nom = "word_fusion", .argv = {"tri", "fusion", "10", "1"},
       .sortie = trieEtAffiche('f', 10)},
      {.nom = "merge_without_display", .argv = {"tri", "f", "10", "0"},
       .sortie = sansTable('f')},
      {.nom = "merge_display_abc", .argv = {"tri", "f", "10", "abc"},
       .sortie = sansTable('f')},
      {.nom = "merge_display_0abc", .argv = {"tri", "f", "10", "0abc"},
       .sortie = sansTable('f')},
      {.nom = "merge_one_element", .argv = {"tri", "f", "1", "1"},
       .sortie = trieEtAffiche('f', 1)},
      {.nom = "merge_three_million", .argv = {"tri", "f", "3000000", "1"},
       .sortie = trieEtAffiche('f', 3000000)},

      {.nom = "quick", .argv = {"tri", "r", "10", "1"},
       .sortie = trieEtAffiche('r', 10)},
      {.nom = "word_rapide", .argv = {"tri", "rapide", "10", "1"},
       .sortie = trieEtAffiche('r', 10)},
      {.nom = "quick_without_display", .argv = {"tri", "r", "10", "0"},
       .sortie = sansTable('r')},
      {.nom = "quick_one_element", .argv = {"tri", "r", "1", "1"},
       .sortie = trieEtAffiche('r', 1)},
      {.nom = "quick_capital", .argv = {"tri", "R", "10", "1"},
       .sortie = texte(messages::RAND_DEF)},
      // Runs of one value need one partition per element: the depth must
      // not follow, or a 32 KiB stack overflows.
      {.nom = "quick_on_a_32_kib_stack", .argv = {"tri", "r", "300000", "1"},
       .sortie = trieEtAffiche('r', 300000), .limites = {.pile = 32 * KIO}},

      // The display flag.
      {.nom = "display_0", .argv = {"tri", "i", "10", "0"},
       .sortie = sansTable('i')},
      {.nom = "display_abc", .argv = {"tri", "i", "10", "abc"},
       .sortie = sansTable('i')},
      {.nom = "display_0abc", .argv = {"tri", "i", "10", "0abc"},
       .sortie = sansTable('i')},
      {.nom = "display_minus_0", .argv = {"tri", "i", "10", "-0"},
       .sortie = sansTable('i')},
      {.nom = "display_empty", .argv = {"tri", "i", "10", ""},
       .sortie = sansTable('i')},
      {.nom = "display_minus_1", .argv = {"tri", "i", "5", "-1"},
       .sortie = trieEtAffiche('i', 5)},
      {.nom = "display_1x", .argv = {"tri", "i", "5", "1x"},
       .sortie = trieEtAffiche('i', 5)},
      {.nom = "display_blank_7", .argv = {"tri", "i", "5", " 7"},
       .sortie = trieEtAffiche('i', 5)},
      {.nom = "display_plus_3", .argv = {"tri", "i", "5", "+3"},
       .sortie = trieEtAffiche('i', 5)},
      {.nom = "display_2_to_the_32", .argv = {"tri", "i", "5", "4294967296"},
       .sortie = trieEtAffiche('i', 5)},
      {.nom = "display_unknown_letter", .argv = {"tri", "x", "5", "1"},
       .sortie = texte(messages::RAND_DEF)},

      // Sizes read as atoi reads them.
      {.nom = "size_blank_12", .argv = {"tri", "i", " 12", "1"},
       .sortie = trieEtAffiche('i', 12)},
      {.nom = "size_plus_12", .argv = {"tri", "i", "+12", "1"},
       .sortie = trieEtAffiche('i', 12)},
      {.nom = "size_12abc", .argv = {"tri", "i", "12abc", "1"},
       .sortie = trieEtAffiche('i', 12)},
      {.nom = "one_element", .argv = {"tri", "i", "1", "1"},
       .sortie = trieEtAffiche('i', 1)},
      {.nom = "three_thousand", .argv = {"tri", "i", "3000", "1"},
       .sortie = trieEtAffiche('i', 3000)},

      // Sizes refused before anything is written.
      {.nom = "size_0", .argv = {"tri", "i", "0", "1"},
       .erreurs = tailleRefusee("0"), .statut = 1},
      {.nom = "negative_size", .argv = {"tri", "i", "-3", "1"},
       .erreurs = tailleRefusee("-3"), .statut = 1},
      {.nom = "size_abc", .argv = {"tri", "i", "abc", "1"},
       .erreurs = tailleRefusee("abc"), .statut = 1},
      {.nom = "empty_size", .argv = {"tri", "i", "", "1"},
       .erreurs = tailleRefusee(""), .statut = 1},
      {.nom = "size_2_to_the_31", .argv = {"tri", "i", "2147483648", "1"},
       .erreurs = tailleRefusee("2147483648"), .statut = 1},
      {.nom = "size_2_to_the_32_plus_1",
       .argv = {"tri", "i", "4294967297", "1"},
       .erreurs = tailleRefusee("4294967297"), .statut = 1},
      {.nom = "size_99999999999", .argv = {"tri", "i", "99999999999", "1"},
       .erreurs = tailleRefusee("99999999999"), .statut = 1},
      {.nom = "size_0_unknown_letter", .argv = {"tri", "x", "0", "1"},
       .erreurs = tailleRefusee("0"), .statut = 1},

      // Output that cannot be written is not a success.
      {.nom = "full_output", .argv = {"tri", "i", "10", "1"},
       .erreurs = ecritureImpossible(messages::PLUS_DE_PLACE), .statut = 1,
       .vers = Sortie::Pleine},
      {.nom = "closed_output", .argv = {"tri", "i", "10", "1"},
       .erreurs = ecritureImpossible(messages::DESCRIPTEUR_FERME), .statut = 1,
       .vers = Sortie::Fermee},
      {.nom = "full_output_without_table", .argv = {"tri", "x", "10", "0"},
       .erreurs = ecritureImpossible(messages::PLUS_DE_PLACE), .statut = 1,
       .vers = Sortie::Pleine},

      // The table lives beyond the stack: 24 MB against an 8 MiB stack.
      {.nom = "table_larger_than_the_stack",
       .argv = {"tri", "x", "3000000", "1"},
       .sortie = texte(messages::RAND_DEF), .limites = {.pile = 8 * MIO}},

      // A run that does not fit in the memory the process can have is
      // refused before anything is written.
      {.nom = "table_out_of_reach", .argv = {"tri", "i", "1000000000", "1"},
       .motifErreurs = tableRefusee("1000000000"), .statut = 1,
       .limites = {.adresses = 1024 * MIO}, .sousSanitiseurs = false},
      // The largest size is accepted: refused for memory, not as a size.
      {.nom = "largest_size_refused_for_memory",
       .argv = {"tri", "f", "2147483647", "0"},
       .motifErreurs = fusionRefusee("2147483647"), .statut = 1,
       .limites = {.adresses = 1024 * MIO}, .sousSanitiseurs = false},
      // The limit leaves room for the 128 MB table, not for the 128 MB of
      // scratch that the last merge needs besides it.
      {.nom = "merge_refused_for_its_scratch",
       .argv = {"tri", "f", "16000000", "1"},
       .motifErreurs = fusionRefusee("16000000"), .statut = 1,
       .limites = {.adresses = 215 * MIO}, .sousSanitiseurs = false},
      {.nom = "merge_that_fits_under_a_limit",
       .argv = {"tri", "f", "8000000", "0"}, .sortie = sansTable('f'),
       .limites = {.adresses = 150 * MIO}, .sousSanitiseurs = false},

      // No step needs a large stack, the display's buffer included.
      {.nom = "display_on_a_32_kib_stack", .argv = {"tri", "f", "10", "1"},
       .sortie = trieEtAffiche('f', 10), .limites = {.pile = 32 * KIO}},

      // The reason of a failed write is the first failure's, even when it
      // came long before the end.
      {.nom = "full_output_long_table", .argv = {"tri", "f", "1000", "1"},
       .erreurs = ecritureImpossible(messages::PLUS_DE_PLACE), .statut = 1,
       .vers = Sortie::Pleine},
      {.nom = "closed_output_long_table", .argv = {"tri", "f", "1000", "1"},
       .erreurs = ecritureImpossible(messages::DESCRIPTEUR_FERME), .statut = 1,
       .vers = Sortie::Fermee},
      {.nom = "usage_on_full_output", .argv = {"tri"},
       .erreurs = ecritureImpossible(messages::PLUS_DE_PLACE), .statut = 1,
       .vers = Sortie::Pleine},
      {.nom = "usage_on_closed_output", .argv = {"tri", "i"},
       .erreurs = ecritureImpossible(messages::DESCRIPTEUR_FERME), .statut = 1,
       .vers = Sortie::Fermee},
      // clang-format on
  };
}

// Names the case in test reports instead of dumping its bytes.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class Program : public testing::TestWithParam<Cas> {};

TEST_P(Program, WritesExactlyWhatIsExpected) {
  const Cas& c = GetParam();
#ifdef TRI_SANITIZED
  if (!c.sousSanitiseurs) {
    GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
  }
#endif
  const Resultat r = lancer(c.argv, c.vers, c.limites);
  if (c.vers == Sortie::Tube) {
    const std::string attendu = c.sortie();
    // Large outputs are compared without printing them whole.
    EXPECT_TRUE(r.sortie == attendu)
        << "stdout differs (" << r.sortie.size() << " bytes, expected "
        << attendu.size() << ")\n--- got (start):\n"
        << r.sortie.substr(0, 400) << "\n--- expected (start):\n"
        << attendu.substr(0, 400);
  }
  if (c.motifErreurs.empty()) {
    EXPECT_EQ(r.erreurs, c.erreurs);
  } else {
    EXPECT_TRUE(commun::correspond(r.erreurs, c.motifErreurs))
        << "stderr: " << r.erreurs << "pattern: " << c.motifErreurs;
  }
  EXPECT_EQ(r.statut, c.statut);
}

INSTANTIATE_TEST_SUITE_P(Cases, Program, testing::ValuesIn(cas()),
                         [](const auto& p) {
                           return std::string(p.param.nom);
                         });

// The patterns above are only as good as their matcher.
TEST(Patterns, MatchFiguresAndNothingElse) {
  EXPECT_TRUE(commun::correspond("il faut 32,1 Gio\n", "il faut # ?io\n"));
  EXPECT_TRUE(commun::correspond("1021 Mio", "# Mio"));
  EXPECT_TRUE(commun::correspond("0.000093", "#"));
  EXPECT_FALSE(commun::correspond("il faut 3 Gio", "il faut # Mio"));
  EXPECT_FALSE(commun::correspond("il faut Gio", "il faut # Gio"));
  EXPECT_FALSE(commun::correspond("12 Mio de plus", "# Mio"));
  EXPECT_FALSE(commun::correspond("12", "# Mio"));
}

// MemTotal in bytes, or 0 where /proc/meminfo cannot be read.
uint64_t memoirePhysique() {
  std::ifstream meminfo("/proc/meminfo");
  std::string cle;
  uint64_t kio = 0;
  while (meminfo >> cle >> kio) {
    if (cle == "MemTotal:") return kio * 1024;
    meminfo.ignore(64, '\n');
  }
  return 0;
}

// A merge sort whose table and scratch take twice this machine's memory,
// capped at the largest size, is refused at once: it cannot fit, whatever
// else the machine runs. Killed after a few seconds should the check fail,
// long before it could take the machine's memory.
TEST(Program, RefusesARunBeyondThePhysicalMemory) {
  const uint64_t total = memoirePhysique();
  if (total == 0) GTEST_SKIP() << "/proc/meminfo cannot be read";
  constexpr uint64_t TAILLE_MAX = 2147483647;
  const uint64_t taille = std::min(TAILLE_MAX, 2 * total / 16);
  if (16 * taille <= total) {
    GTEST_SKIP() << "even the largest merge sort fits in this machine's "
                 << total / (1 << 20) << " MiB";
  }
  const std::string n = std::to_string(taille);
  const Resultat r =
      lancer({"tri", "f", n, "1"}, Sortie::Tube, {}, std::chrono::seconds(5));
  EXPECT_EQ(r.sortie, "");
  EXPECT_TRUE(commun::correspond(r.erreurs, fusionRefusee(n))) << r.erreurs;
  EXPECT_EQ(r.statut, 1);
}

TEST(Program, TwoRunsWriteTheSameBytes) {
  const Resultat premier = lancer({"tri", "i", "500", "1"}, Sortie::Tube, {});
  const Resultat second = lancer({"tri", "i", "500", "1"}, Sortie::Tube, {});
  EXPECT_EQ(premier.statut, 0);
  EXPECT_EQ(premier.sortie, second.sortie);
}

}  // namespace
