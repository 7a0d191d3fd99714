// End-to-end tests of tri-stats: run the built program, compare what it
// writes on each stream and its exit status; its counts against the
// textbook algorithms counted by hand on the same table.

#include <pty.h>

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "processus.hpp"

namespace {

using processus::Resultat;
using processus::Sortie;

// Both the refusal tests and the help test rest on this text: it must close standard error after a
// refusal and open standard output after --help. It is compared byte for byte, newline included.
constexpr const char USAGE[] =
    "Usage: tri-stats [--csv] [-a lettres] taille...\n";

// Fixes the executable so that a test gives only what varies. `argv` starts with the name the
// program sees as argv[0], so {"tri-stats", "10"} passes one real argument.
Resultat lancer(const std::vector<std::string>& argv,
                Sortie sortie = Sortie::Tube,
                const processus::Limites& limites = {}) {
  return processus::lancer(TRI_STATS_EXECUTABLE, argv, sortie, limites);
}

// Splits on newlines, then on commas, with no notion of quoting, which is enough for letters and
// numbers. The newline that ends the text adds no empty row, and an empty last field is dropped:
// "a,b," gives two fields.
std::vector<std::vector<std::string>> lignesCsv(const std::string& texte) {
  std::vector<std::vector<std::string>> lignes;
  std::istringstream flux(texte);
  for (std::string ligne; std::getline(flux, ligne);) {
    std::vector<std::string> champs;
    std::istringstream l(ligne);
    for (std::string champ; std::getline(l, champ, ',');) {
      champs.push_back(champ);
    }
    lignes.push_back(champs);
  }
  return lignes;
}

TEST(TriStats, CountsInCsvMatchAnIndependentCountingOfTheSameTable) {
  const Resultat r = lancer({"tri-stats", "--csv", "1000"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = lignesCsv(r.sortie);
  // The header and one row for each of i, f and r, in that order, which is what a run without -a
  // must produce. ASSERT stops here because the loop below indexes rows 1 to 3.
  ASSERT_EQ(lignes.size(), 4u) << r.sortie;
  EXPECT_EQ(lignes[0],
            (std::vector<std::string>{
                "algorithm", "size", "comparisons", "writes", "exchanges",
                "allocations", "peak_scratch_bytes", "depth", "seconds"}));
  // The counts are compared exactly, so both sides have to work on the same 1000 values; another
  // table would give other comparisons and exchanges.
  const auto table = commun::tableDuProgramme(1000);
  const char lettres[] = {'i', 'f', 'r'};
  for (std::size_t k = 0; k < 3; ++k) {
    const Comptes c = manuel::compter(lettres[k], table);
    // Eight of the nine columns, in the header's order; the seconds vary from run to run and are
    // checked apart. The scratch is counted here in elements and reported in bytes, hence the
    // factor 8: a peak of 500 elements reads 4000.
    const std::vector<std::string> attendu = {
        std::string(1, lettres[k]),         "1000",
        std::to_string(c.comparaisons),     std::to_string(c.ecritures),
        std::to_string(c.echanges),         std::to_string(c.allocations),
        std::to_string(8 * c.brouillonMax), std::to_string(c.profondeur)};
    ASSERT_EQ(lignes[k + 1].size(), 9u);
    EXPECT_EQ(std::vector<std::string>(lignes[k + 1].begin(),
                                       lignes[k + 1].end() - 1),
              attendu);
    EXPECT_TRUE(commun::correspond(lignes[k + 1].back(), "#"));
    // Six decimals end the field: in "0.001234" the point is at 1 and the length is 8, that is 1 +
    // 7.
    EXPECT_EQ(lignes[k + 1].back().size(), lignes[k + 1].back().find('.') + 7);
  }
}

TEST(TriStats, WritesOneRowAnAlgorithmAndSizeInTheOrderAsked) {
  const Resultat r = lancer({"tri-stats", "-a", "rf", "10", "100"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  std::istringstream flux(r.sortie);
  std::vector<std::string> lignes;
  for (std::string l; std::getline(flux, l);) lignes.push_back(l);
  ASSERT_EQ(lignes.size(), 5u) << r.sortie;
  // rfind from position 0 can match only at the start, so this is a "starts with" test; the
  // spacing between the column titles counts too.
  EXPECT_EQ(lignes[0].rfind("algorithme  taille  comparaisons", 0), 0u);
  // The letters vary faster than the sizes: r and f for 10, then r and f for 100. The space after
  // each letter makes sure that the letter is the whole first field.
  const char* ordre[] = {"r ", "f ", "r ", "f "};
  for (std::size_t k = 1; k < 5; ++k) {
    // The letter, seven counts, the seconds with three decimals.
    std::istringstream champs(lignes[k]);
    std::vector<std::string> c;
    // Extraction skips runs of blanks, so the padding that aligns the columns does not affect the
    // fields.
    for (std::string x; champs >> x;) c.push_back(x);
    ASSERT_EQ(c.size(), 9u) << lignes[k];
    for (std::size_t f = 1; f < 8; ++f) {
      EXPECT_TRUE(commun::correspond(c[f], "#") && c[f].find(',') == c[f].npos)
          << lignes[k];
    }
    EXPECT_TRUE(commun::correspond(c[8], "#.###") ||
                commun::correspond(c[8], "#"))
        << lignes[k];
    EXPECT_EQ(lignes[k].rfind(ordre[k - 1], 0), 0u) << lignes[k];
  }
}

TEST(TriStats, RefusesBadArgumentsWithAMessageAndTheUsage) {
  // Each case holds the arguments and the bare message; the program's name, the newline and the
  // usage are added in the comparison, which therefore covers the whole of standard error.
  const std::pair<std::vector<std::string>, std::string> cas[] = {
      {{"tri-stats"}, "aucune taille donnée"},
      {{"tri-stats", "0"},
       "taille invalide '0' : le nombre d'éléments doit être compris entre 1 "
       "et 2147483647"},
      {{"tri-stats", "--bogus", "10"}, "option inconnue '--bogus'"},
  };
  for (const auto& [argv, message] : cas) {
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, "tri-stats: " + message + "\n" + USAGE);
    EXPECT_EQ(r.statut, 1);
  }
}

TEST(TriStats, HelpGoesToStandardOutput) {
  const Resultat r = lancer({"tri-stats", "--help"});
  // Only the start is compared, so the help may say more after the usage line.
  EXPECT_EQ(r.sortie.rfind(USAGE, 0), 0u) << r.sortie;
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(r.statut, 0);
}

TEST(TriStats, AFailedWriteIsReported) {
  // The expected reason is ENOSPC, turned into words by strerror just as the message needs it. A
  // report that was computed but not written must still end with status 1.
  const Resultat r = lancer({"tri-stats", "10"}, Sortie::Pleine);
  EXPECT_EQ(r.erreurs,
            "tri-stats: erreur d'écriture sur la sortie standard : " +
                std::string(std::strerror(ENOSPC)) + "\n");
  EXPECT_EQ(r.statut, 1);
}

TEST(TriStats, RefusesASizeThatCannotFitAsTriDoes) {
#ifdef TRI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory exceeds the address limit";
#endif
  // The table of 100000000 elements alone takes 800 MB, beyond the 512 MiB allowed. Size 10 would
  // fit, yet standard output must stay empty: one size too large refuses the whole run before any
  // row is written.
  const Resultat r = lancer({"tri-stats", "10", "100000000"}, Sortie::Tube,
                            {.adresses = rlim_t{512} << 20});
  EXPECT_EQ(r.sortie, "");
  EXPECT_TRUE(commun::correspond(
      r.erreurs,
      "tri-stats: mémoire insuffisante pour mesurer 100000000 éléments : il "
      "faut 2,3 Gio, # Mio disponibles ; essayez une taille d'au plus #\n"))
      << r.erreurs;
  EXPECT_EQ(r.statut, 1);
}

// On a terminal, a measure that takes longer than the progress delay says
// on standard error what is running, and erases the line when done;
// standard output gets the report only. The delay is brought down to 20 ms
// (TRI_STATS_PROGRESS_DELAY_MS), so that a short run shows it: insertion of
// that many elements takes a tenth of a second or more in any build.
constexpr const char LONGUE[] = "60000";
// putenv keeps the pointer it is given instead of copying the text, so the string needs static
// storage; the cast is there only because putenv takes a char*.
constexpr const char DELAI_COURT[] = "TRI_STATS_PROGRESS_DELAY_MS=20";
constexpr auto DELAI_LONGUE = std::chrono::minutes(2);

TEST(TriStats, ShowsProgressOnATerminalOnly) {
  // The child's standard error is the slave side of a pseudo-terminal, which the program sees as a
  // terminal, while its standard output is a plain pipe. The test reads what is shown from the
  // master side.
  int maitre = -1, esclave = -1;
  ASSERT_EQ(openpty(&maitre, &esclave, nullptr, nullptr, nullptr), 0);
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(tube[1], STDOUT_FILENO);
    dup2(esclave, STDERR_FILENO);
    close(tube[0]);
    close(tube[1]);
    close(maitre);
    close(esclave);
    putenv(const_cast<char*>(DELAI_COURT));
    execl(TRI_STATS_EXECUTABLE, "tri-stats", "--csv", "-a", "i", LONGUE,
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must give up its own copies of the writing ends: while one stays open, the reader
  // never sees the end of the stream, even after the child has exited.
  close(tube[1]);
  close(esclave);
  Resultat r;
  // Both streams are drained before waitpid, since a child blocked on a full pipe would never
  // exit.
  processus::lireTout(tube[0], maitre, r, DELAI_LONGUE);
  int etat = 0;
  waitpid(pid, &etat, 0);
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  EXPECT_EQ(r.sortie.find("éléments"), std::string::npos);
  EXPECT_EQ(r.sortie.rfind("algorithm,", 0), 0u);
  EXPECT_NE(
      r.erreurs.find("tri-stats: i sur " + std::string(LONGUE) + " éléments"),
      std::string::npos)
      << r.erreurs;
  EXPECT_GE(r.erreurs.size(), 4u);
  // Carriage return, then the escape sequence that erases to the end of the line: four bytes, and
  // they must be the last ones written.
  EXPECT_EQ(r.erreurs.substr(r.erreurs.size() - 4), "\r\033[K");

  // Not a terminal: nothing on standard error.
  putenv(const_cast<char*>(DELAI_COURT));
  // The variable is now set in the test's own process, from which the child inherits it. Without
  // the short delay, silence would prove nothing, as the run might simply end before any progress
  // was due.
  const Resultat sansTerminal =
      processus::lancer(TRI_STATS_EXECUTABLE, {"tri-stats", "-a", "i", LONGUE},
                        Sortie::Tube, {}, DELAI_LONGUE);
  EXPECT_EQ(sansTerminal.erreurs, "");
}

}  // namespace
