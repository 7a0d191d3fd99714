// tri-stats --trace --gif end to end: the library's GIF of the same table,
// never written to a terminal (nor an SVG strip, nor a page), refused with
// the reason by a build without giflib. (What the GIF shows is checked by
// tests/e2e/trace_gif.py.)

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "commun.hpp"
#include "stats/ecrits/trace/trace_gif.hpp"
#include "stats/mesure/trace/trace.hpp"
#include "tri_stats_e2e.hpp"

namespace {

using namespace tri_stats_e2e;

// What a run with standard output on a terminal writes on standard error,
// and its exit status; `sortie` gets what reached the terminal.
Resultat erreursSurUnTerminal(const std::vector<const char*>& argv) {
  Resultat r;
  int maitre = -1, esclave = -1, tube[2];
  if (openpty(&maitre, &esclave, nullptr, nullptr, nullptr) != 0) return r;
  if (pipe(tube) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(esclave, STDOUT_FILENO);
    dup2(tube[1], STDERR_FILENO);
    close(maitre);
    close(esclave);
    close(tube[0]);
    close(tube[1]);
    std::vector<char*> args;
    for (const char* a : argv) args.push_back(const_cast<char*>(a));
    args.push_back(nullptr);
    execv(TRI_STATS_EXECUTABLE, args.data());
    _exit(127);
  }
  close(esclave);
  close(tube[1]);
  processus::lireTout(maitre, tube[0], r, std::chrono::seconds(30));
  int statut = 0;
  waitpid(pid, &statut, 0);
  r.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
  close(maitre);
  close(tube[0]);
  return r;
}

constexpr char SANS_GIFLIB[] =
    "tri-stats: --gif n'est pas disponible : ce tri-stats est construit sans "
    "giflib (libgif-dev)\n";

// The GIF is the library's for the same table, up to 200 elements; a
// build without giflib says so and writes nothing.
TEST(TraceCommand, AsAGifIsTheLibrarysGifOrSaysWhyNot) {
  if (!gifDisponible()) {
    const Resultat r = lancer({"tri-stats", "--trace", "i", "--gif", "5"});
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, SANS_GIFLIB);
    EXPECT_EQ(r.statut, 1);
    return;
  }
  const struct {
    std::vector<std::string> argv;
    char lettre;
    std::string forme;
    std::size_t n;
  } cas[] = {
      {{"--trace", "r", "--gif", "16"}, 'r', "aleatoire", 16},
      {{"--gif", "--trace=fusion", "-e", "decroissante", "1"},
       'f',
       "decroissante",
       1},
      {{"--trace", "i", "--gif", "-e", "valeurs:7", "200"},
       'i',
       "valeurs:7",
       200},
  };
  for (const auto& c : cas) {
    std::vector<std::string> argv = {"tri-stats"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    EXPECT_TRUE(r.sortie ==
                traceGif(tracer(algorithme(c.lettre), nomsEntree(c.forme),
                                commun::entreeAttendue(c.forme, c.n))))
        << c.lettre << " " << c.n;
  }
}

// An image or a page on a terminal would show as garbage: refused with the
// file to send it to, nothing written.
TEST(TraceCommand, WritesNoPictureNorPageToATerminal) {
  const auto refus = [](const std::string& option, const std::string& quoi,
                        const std::string& fichier) {
    return "tri-stats: " + option + " écrit " + quoi +
           ", pas du texte pour un terminal : redirigez la sortie vers un "
           "fichier (> " +
           fichier + ") ou donnez -o " + fichier + "\n";
  };
  const std::pair<std::vector<const char*>, std::string> cas[] = {
      {{"tri-stats", "--trace", "r", "--gif", "8"},
       gifDisponible() ? refus("--gif", "une image", "trace.gif")
                       : SANS_GIFLIB},
      {{"tri-stats", "--trace", "f", "--svg", "8"},
       refus("--svg", "une image SVG", "trace.svg")},
      {{"tri-stats", "--trace", "ifr", "--html", "8"},
       refus("--html", "une page", "page.html")},
  };
  for (const auto& [argv, erreurs] : cas) {
    const Resultat r = erreursSurUnTerminal(argv);
    EXPECT_EQ(r.sortie, "") << argv[3];
    EXPECT_EQ(r.erreurs, erreurs);
    EXPECT_EQ(r.statut, 1);
  }
  // With -o, the page goes to its file, and the terminal gets nothing.
  const std::string page = testing::TempDir() + "tri_stats_page_" +
                           std::to_string(getpid()) + ".html";
  const Resultat r = erreursSurUnTerminal(
      {"tri-stats", "--trace", "ifr", "--html", "-o", page.c_str(), "8"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(access(page.c_str(), R_OK), 0);
  std::remove(page.c_str());
}

}  // namespace
