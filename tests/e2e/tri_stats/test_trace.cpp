// End-to-end tests of --trace: the steps against the textbook algorithms,
// the fine trace (--detail) the library's, the ranks, each input named in
// words in every title, the largest sizes, the page, the refusals, the
// colours on a terminal only.

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "stats/ecrits/trace/programme_embarque.hpp"
#include "stats/ecrits/trace/trace_html.hpp"
#include "stats/ecrits/trace/trace_texte.hpp"

#include "tri_stats_e2e.hpp"

namespace {

using namespace tri_stats_e2e;

// Every step of each sort on each of these inputs, as the textbook
// algorithms make them in the order taught.
TEST(TraceCommand, InCsvIsTheTextbookTraceRowForRow) {
  // 3 sorts, 4 input shapes and 6 sizes make 72 runs, each a separate launch of the program.
  for (const char* lettre : {"i", "f", "r"}) {
    for (const std::string forme :
         {"aleatoire", "decroissante", "constante", "valeurs:7"}) {
      // 1 and 2 are the degenerate tables, where there is little or nothing to sort; 200 is also
      // the limit that the SVG, GIF and detailed traces have in other tests.
      for (const std::size_t n : {1u, 2u, 5u, 8u, 37u, 200u}) {
        const Resultat r = lancer({"tri-stats", "--trace", lettre, "-e", forme,
                                   "--csv", std::to_string(n)});
        ASSERT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.erreurs, "");
        // The texts are compared whole, so the header, the order of the rows and the final newline
        // count too. entreeAttendue has to rebuild the very table the program generates for this
        // shape and size, since the program is given only those two.
        EXPECT_EQ(r.sortie,
                  manuel::traceCsv(lettre[0], commun::entreeAttendue(forme, n)))
            << lettre << " " << forme << " " << n;
      }
    }
  }
}

// With --stabilite, the text trace's last step holds the sorted values, each
// with its rank among the equal input values, in the order the tagged
// replay of the textbook algorithm leaves them.
TEST(TraceCommand, WithStabilityWritesEachValuesRank) {
  const auto table = commun::entreeAttendue("valeurs:3", 30);
  std::vector<uint64_t> rangs;
  std::map<int64_t, uint64_t> vues;
  // A value new to the map starts at 0, so its first occurrence gets rank 1. For 5 2 5 5 2 the
  // ranks are 1 1 2 3 2. They are indexed by position in the input, which is what `origine` looks
  // up below.
  for (const int64_t v : table) rangs.push_back(++vues[v]);
  const auto indice = [](uint64_t rang) {
    // Strings rather than characters, because a subscript digit takes several bytes in UTF-8. Rank
    // 12 is written digit by digit as "₁₂".
    static const char* const CHIFFRES[] = {"₀", "₁", "₂", "₃", "₄",
                                           "₅", "₆", "₇", "₈", "₉"};
    std::string texte;
    for (const char c : std::to_string(rang)) texte += CHIFFRES[c - '0'];
    return texte;
  };
  for (const char* lettre : {"i", "f", "r"}) {
    const Resultat r = lancer({"tri-stats", "--trace", lettre, "--stabilite",
                               "-e", "valeurs:3", "30"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    std::vector<std::string> lignes;
    std::istringstream flux(r.sortie);
    for (std::string l; std::getline(flux, l);) lignes.push_back(l);
    // The step wanted is the last line but one, before the totals. Stopping here on a short output
    // keeps the unsigned `size() - 2` from wrapping round.
    ASSERT_GE(lignes.size(), 3u);
    // The last step's cells, between its label and its two counts.
    std::string derniere = lignes[lignes.size() - 2];
    // The marks touch the values they surround; turned into spaces, they vanish when the line is
    // split into words, so "[3₁]" gives the cell "3₁".
    for (char& c : derniere) {
      if (c == '[' || c == ']' || c == '*') c = ' ';
    }
    std::istringstream mots(derniere);
    std::vector<std::string> cellules;
    for (std::string m; mots >> m;) cellules.push_back(m);
    // 30 cells and the 2 counts that end the line. The label in front may take a varying number of
    // words, so the cells are taken from the end, and this check keeps `end() - 32` inside the
    // vector.
    ASSERT_GE(cellules.size(), 30u + 2);
    // From `end() - 32` to `end() - 2` leaves exactly the 30 cells. They are copied into a new
    // vector first, since assign() must not be given iterators into the vector it changes.
    cellules =
        std::vector<std::string>(cellules.end() - 32, cellules.end() - 2);
    std::vector<std::string> attendues;
    // The replay gives the elements in their final order, each still carrying its input position,
    // so the rank computed before the sort can be attached after it. A sort that swaps equal
    // values must therefore show the same swapped ranks, such as 2₂ before 2₁, to pass.
    for (const manuel::Element& e : manuel::rejouer(lettre[0], table)) {
      attendues.push_back(std::to_string(e.valeur) + indice(rangs[e.origine]));
    }
    EXPECT_EQ(cellules, attendues) << lettre;
  }
  // Without it, as before: no subscript.
  const Resultat sans =
      lancer({"tri-stats", "--trace", "f", "-e", "valeurs:3", "30"});
  // Looking for "₁" is enough: each value present has a first occurrence, so a trace with ranks
  // would contain it.
  EXPECT_EQ(sans.sortie.find("₁"), std::string::npos);
}

// --detail: every fine step, as the library expands them from the program's
// own trace of the same table, up to the fine limit.
TEST(TraceCommand, WithDetailIsTheLibrarysFineTrace) {
  const struct {
    std::vector<std::string> argv;
    char lettre;
    std::string forme;
    std::size_t n;
  } cas[] = {
      {{"--trace", "i", "--csv", "--detail", "24"}, 'i', "aleatoire", 24},
      {{"--detail", "--trace=f", "-e", "decroissante", "--csv", "9"},
       'f',
       "decroissante",
       9},
      {{"--trace", "r", "--csv", "--detail", "-e", "constante", "200"},
       'r',
       "constante",
       200},
      {{"--trace", "rapide", "--detail", "--csv", "1"}, 'r', "aleatoire", 1},
  };
  for (const auto& c : cas) {
    std::vector<std::string> argv = {"tri-stats"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    const Resultat r = lancer(argv);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    EXPECT_TRUE(r.sortie ==
                traceDetailCsv(tracer(algorithme(c.lettre), nomsEntree(c.forme),
                                      commun::entreeAttendue(c.forme, c.n))))
        << c.lettre << " " << c.forme << " " << c.n;
  }
  // A given table.
  const Resultat donnee = lancer({"tri-stats", "--trace", "f", "--csv",
                                  "--detail", "--table", "5 1 4 2 3"});
  EXPECT_EQ(donnee.statut, 0) << donnee.erreurs;
  EXPECT_EQ(donnee.sortie,
            traceDetailCsv(
                tracer(algorithme('f'), nomsEntree("table"), {5, 1, 4, 2, 3})));
}

// Each input is named in words, with its accents, in the text form's
// title, the strip's and the page's, and in the page's data beside the
// name -e takes, which the CSV report keeps; typed with its accents or
// not, the same.
TEST(TraceCommand, NamesEachInputInWords) {
  const struct {
    std::vector<std::string> entree;  // -e FORME, or --table
    std::string nom, mots;
  } cas[] = {
      {{"-e", "aleatoire"}, "aleatoire", "aléatoire"},
      {{}, "aleatoire", "aléatoire"},
      {{"-e", "croissante"}, "croissante", "croissante"},
      {{"-e", "decroissante"}, "decroissante", "décroissante"},
      {{"-e", "décroissante"}, "decroissante", "décroissante"},
      {{"-e", "presque-triee"}, "presque-triee", "presque triée"},
      {{"-e", "presque-triée"}, "presque-triee", "presque triée"},
      {{"-e", "permutation"}, "permutation", "permutation"},
      {{"-e", "constante"}, "constante", "constante"},
      {{"-e", "valeurs:7"}, "valeurs:7", "valeurs:7"},
      {{"-e", "orgue"}, "orgue", "orgue"},
      {{"-e", "dents:3"}, "dents:3", "dents:3"},
      {{"-e", "queue:20"}, "queue:20", "queue:20"},
      {{"-e", "decalee"}, "decalee", "décalée"},
      {{"-e", "décalée"}, "decalee", "décalée"},
      {{"--table", "5 2 4 6 1 3"}, "table", "table donnée"},
  };
  for (const auto& c : cas) {
    const auto trace = [&](const std::vector<std::string>& forme) {
      std::vector<std::string> argv = {"tri-stats", "--trace"};
      argv.insert(argv.end(), forme.begin(), forme.end());
      argv.insert(argv.end(), c.entree.begin(), c.entree.end());
      if (c.nom != "table") argv.emplace_back("6");
      const Resultat r = lancer(argv);
      EXPECT_EQ(r.statut, 0) << r.erreurs;
      EXPECT_EQ(r.erreurs, "");
      return r.sortie;
    };
    const std::string titre = ", entrée " + c.mots + ", 6 éléments";
    EXPECT_EQ(trace({"i"}).rfind("Tri par insertion (i)" + titre + "\n", 0), 0u)
        << c.mots;
    EXPECT_NE(trace({"r", "--svg"})
                  .find("<title>Tri rapide (r)" + titre + "</title>"),
              std::string::npos)
        << c.mots;
    const std::string page = trace({"fr", "--html"});
    const std::string t = "Tri fusion (f) et tri rapide (r)" + titre;
    EXPECT_NE(page.find("<title>" + t + "</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>" + t + "</h1>"), std::string::npos);
    EXPECT_NE(page.find("\"entree\":\"" + c.nom + "\",\"entreeEnMots\":\"" +
                        c.mots + "\","),
              std::string::npos)
        << c.mots;
    if (c.nom == "table") continue;
    std::vector<std::string> argv = {"tri-stats", "--csv", "-a", "i"};
    argv.insert(argv.end(), c.entree.begin(), c.entree.end());
    argv.emplace_back("6");
    const Resultat rapport = lancer(argv);
    EXPECT_NE(rapport.sortie.find("\ni," + c.nom + ",6,"), std::string::npos)
        << rapport.sortie;
  }
}

TEST(TraceCommand, TakesItsLargestSizes) {
  const Resultat texte = lancer({"tri-stats", "--trace=i", "1000"});
  EXPECT_EQ(texte.statut, 0) << texte.erreurs;
  // The title, the positions, the input, a line a step, the totals.
  EXPECT_EQ(std::count(texte.sortie.begin(), texte.sortie.end(), '\n'),
            1 + 1 + 1 + 999 + 1);
  const Resultat svg = lancer({"tri-stats", "--trace", "r", "--svg", "200"});
  EXPECT_EQ(svg.statut, 0) << svg.erreurs;
  EXPECT_EQ(svg.sortie.rfind("<?xml", 0), 0u);
  EXPECT_EQ(svg.sortie.substr(svg.sortie.size() - 7), "</svg>\n");
}

// The page of one to three sorts, byte for byte the library's on the same
// table; within a megabyte for 200 elements and the three sorts, besides
// the page's program it carries. Without --trace, the three sorts; without
// a size, tri's table of 24 elements and the form open.
TEST(TraceCommand, AsAPageIsTheLibrarysPageOfTheSameTable) {
  const struct {
    std::vector<std::string> argv;
    std::string lettres, forme;
    std::size_t n;
    bool rangs = false;
    Formulaire formulaire = Formulaire::replie;
  } cas[] = {
      {{"--html"}, "ifr", "aleatoire", 24, false, Formulaire::ouvert},
      {{"--html", "5"}, "ifr", "aleatoire", 5},
      {{"--trace", "rf", "--html", "-e", "orgue"},
       "rf",
       "orgue",
       24,
       false,
       Formulaire::ouvert},
      {{"--stabilite", "--html", "-e", "valeurs:3"},
       "ifr",
       "valeurs:3",
       24,
       true,
       Formulaire::ouvert},
      {{"--trace", "ifr", "--html", "24"}, "ifr", "aleatoire", 24},
      {{"--trace=r", "--html", "-e", "valeurs:7", "37"}, "r", "valeurs:7", 37},
      {{"--html", "-e", "decroissante", "--trace", "fi", "1"},
       "fi",
       "decroissante",
       1},
      {{"--trace", "ifr", "--html", "200"}, "ifr", "aleatoire", 200},
      {{"--trace", "rfi", "--html", "-e", "croissante", "1000"},
       "rfi",
       "croissante",
       1000},
      {{"--trace", "if", "--stabilite", "--html", "-e", "valeurs:5", "16"},
       "if",
       "valeurs:5",
       16,
       true},
  };
  for (const auto& c : cas) {
    std::vector<std::string> argv = {"tri-stats"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    const Resultat r = lancer(argv);
    const auto table = commun::entreeAttendue(c.forme, c.n);
    std::vector<Trace> traces;
    for (const char lettre : c.lettres) {
      traces.push_back(tracer(algorithme(lettre), nomsEntree(c.forme), table));
    }
    EXPECT_EQ(r.statut, 0) << c.lettres;
    EXPECT_EQ(r.erreurs, "");
    const Egales egales = c.rangs ? Egales::avecRang : Egales::sansRang;
    EXPECT_TRUE(r.sortie ==
                traceHtml(partiesPage(traces, egales), c.formulaire))
        << c.lettres << " " << c.n;
    if (c.n == 200) {
      const auto programme = programmePage();
      EXPECT_LE(r.sortie.size() - (programme ? programme->size() : 0),
                1000000u);
    }
  }
}

TEST(TraceCommand, RefusesWhatItCannotShow) {
  const std::pair<std::vector<std::string>, std::string> cas[] = {
      {{"tri-stats", "--trace"}, "l'option --trace attend une lettre"},
      {{"tri-stats", "--trace", "s", "5"},
       "lettre de trace invalide 's' : --trace montre les tris du programme, "
       "i, f ou r"},
      {{"tri-stats", "--trace=t", "5"},
       "lettre de trace invalide 't' : --trace montre les tris du programme, "
       "i, f ou r"},
      {{"tri-stats", "--trace", "x", "5"},
       "lettre de trace invalide 'x' : --trace montre les tris du programme, "
       "i, f ou r"},
      {{"tri-stats", "--trace", "if", "5"},
       "--trace if : plusieurs tris ne se montrent qu'avec --html"},
      {{"tri-stats", "--trace", "ri", "--csv", "5"},
       "--trace ri : plusieurs tris ne se montrent qu'avec --html"},
      {{"tri-stats", "--trace", "ifs", "--html", "5"},
       "lettre de trace invalide 's' dans 'ifs' : --trace montre les tris du "
       "programme, i, f ou r"},
      // Capitals, and a sort's name misspelt: the nearest suggested.
      {{"tri-stats", "--trace", "I", "5"},
       "lettre de trace invalide 'I', peut-être 'i' : --trace montre les tris "
       "du programme, i, f ou r"},
      {{"tri-stats", "--trace", "FR", "--html", "5"},
       "lettre de trace invalide 'F' dans 'FR', peut-être 'fr' : --trace "
       "montre les tris du programme, i, f ou r"},
      {{"tri-stats", "--trace", "rapid", "5"},
       "lettre de trace invalide 'rapid', peut-être 'rapide' : --trace montre "
       "les tris du programme, i, f ou r"},
      {{"tri-stats", "--trace", "Fusion", "5"},
       "lettre de trace invalide 'Fusion', peut-être 'fusion' : --trace "
       "montre les tris du programme, i, f ou r"},
      {{"tri-stats", "--trace=", "--html", "5"},
       "lettre de trace invalide '' : --trace montre les tris du "
       "programme, i, f ou r"},
      {{"tri-stats", "--trace", "frf", "--html", "5"},
       "lettre de trace répétée 'f' dans 'frf' : --trace montre chaque tri "
       "une fois"},
      {{"tri-stats", "--trace", "ifr", "--html", "1001"},
       "--trace montre au plus 1000 éléments, pas 1001"},
      {{"tri-stats", "--trace", "i", "--csv", "--html", "5"},
       "--csv et --html s'excluent : une forme de trace"},
      {{"tri-stats", "--trace", "i", "--html", "--svg", "5"},
       "--svg et --html s'excluent : une forme de trace"},
      {{"tri-stats", "--trace", "if", "--html", "-a", "f", "5"},
       "--trace prend sa lettre, sans -a ni --theorie"},
      {{"tri-stats", "--trace", "if", "--html", "-e", "croissante,constante",
        "5"},
       "--trace prend une seule forme d'entrée"},
      {{"tri-stats", "--trace", "i"}, "aucune taille donnée"},
      {{"tri-stats", "--trace", "i", "5", "6"},
       "--trace prend une seule taille"},
      {{"tri-stats", "--trace", "i", "0"},
       "taille invalide '0' : le nombre d'éléments doit être compris entre 1 "
       "et 2147483647"},
      {{"tri-stats", "--trace", "i", "1001"},
       "--trace montre au plus 1000 éléments, pas 1001"},
      {{"tri-stats", "--trace", "f", "--svg", "201"},
       "--trace montre au plus 200 éléments en SVG, pas 201"},
      {{"tri-stats", "--svg", "5"}, "--svg ne va qu'avec --trace"},
      {{"tri-stats", "--trace", "i", "--csv", "--svg", "5"},
       "--csv et --svg s'excluent : une forme de trace"},
      {{"tri-stats", "--gif", "5"}, "--gif ne va qu'avec --trace"},
      {{"tri-stats", "--csv", "--gif", "5"}, "--gif ne va qu'avec --trace"},
      {{"tri-stats", "--trace", "i", "--gif", "--svg", "5"},
       "--svg et --gif s'excluent : une forme de trace"},
      {{"tri-stats", "--trace", "r", "--html", "--gif", "5"},
       "--html et --gif s'excluent : une forme de trace"},
      {{"tri-stats", "--trace", "if", "--gif", "5"},
       "--trace if : plusieurs tris ne se montrent qu'avec --html"},
      {{"tri-stats", "--trace", "i", "--gif", "201"},
       "--trace montre au plus 200 éléments en GIF, pas 201"},
      {{"tri-stats", "--trace", "f", "--gif", "--stabilite", "8"},
       "--gif ne montre pas les rangs de --stabilite : prenez --svg ou "
       "--html"},
      // Once ignored: the fine CSV, byte for byte the one without it.
      {{"tri-stats", "--csv", "--trace", "r", "--detail", "--stabilite", "-e",
        "constante", "8"},
       "--detail ne montre pas les rangs de --stabilite : prenez --html ou "
       "--csv sans --detail"},
      {{"tri-stats", "--trace", "i", "-e", "croissante,constante", "5"},
       "--trace prend une seule forme d'entrée"},
      {{"tri-stats", "--trace", "i", "-a", "f", "5"},
       "--trace prend sa lettre, sans -a ni --theorie"},
      {{"tri-stats", "--trace", "r", "--tables", "2", "5"},
       "--trace montre une seule table, sans --tables"},
      {{"tri-stats", "--trace", "i", "--theorie", "5"},
       "--trace prend sa lettre, sans -a ni --theorie"},
      {{"tri-stats", "--detail", "5"}, "--detail ne va qu'avec --trace"},
      {{"tri-stats", "--trace", "i", "--detail", "5"},
       "--detail ne va qu'avec --trace et --csv"},
      {{"tri-stats", "--trace", "f", "--svg", "--detail", "5"},
       "--detail ne va qu'avec --trace et --csv"},
      {{"tri-stats", "--trace", "fr", "--html", "--detail", "5"},
       "--detail ne va qu'avec --trace et --csv"},
      {{"tri-stats", "--trace", "r", "--csv", "--detail", "201"},
       "--trace montre au plus 200 éléments en détail, pas 201"},
      {{"tri-stats", "--trace", "f", "--desordre", "5"},
       "--trace montre les étapes d'un tri, sans --desordre ni --cache"},
      {{"tri-stats", "--trace", "r", "--cache", "32K,64", "5"},
       "--trace montre les étapes d'un tri, sans --desordre ni --cache"},
  };
  for (const auto& [argv, message] : cas) {
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.sortie, "") << message;
    EXPECT_EQ(r.erreurs, "tri-stats: " + message + "\n" + USAGE);
    EXPECT_EQ(r.statut, 1);
  }
}

// What a trace writes when its standard output is a terminal, with
// `environnement` added: read up to its totals' line, the terminal's other
// end kept open so that nothing written is lost when the program ends.
std::string surUnTerminal(const std::vector<const char*>& argv,
                          const char* environnement) {
  int maitre = -1, esclave = -1;
  // Without a terminal the text is empty, and the caller's search for bold then fails.
  if (openpty(&maitre, &esclave, nullptr, nullptr, nullptr) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    // The program's standard output becomes the terminal's slave end, so it sees a terminal there;
    // standard error stays the test's own. Once duplicated, the original descriptors can be
    // closed.
    dup2(esclave, STDOUT_FILENO);
    close(maitre);
    close(esclave);
    // Done in the child, so the test's own environment is untouched. putenv keeps the pointer
    // itself rather than a copy, which must therefore stay valid until execv.
    if (environnement != nullptr) putenv(const_cast<char*>(environnement));
    std::vector<char*> args;
    for (const char* a : argv) args.push_back(const_cast<char*>(a));
    // execv finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    execv(TRI_STATS_EXECUTABLE, args.data());
    // Reached only if execv fails. _exit skips the exit handlers and the stdio buffers inherited
    // from the test process, which would otherwise run or be written twice.
    _exit(127);
  }
  // The totals' line is the last: read until it has ended.
  std::string texte;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  char tampon[4096];
  // The end of the program cannot be seen as an end of file, because this process still holds the
  // slave end open. The loop stops on the text itself, or at the 30-second deadline.
  while (std::chrono::steady_clock::now() < fin) {
    // The search covers all the text so far, as a read may cut the line, or even the word, in two.
    const std::size_t total = texte.rfind("total");
    if (total != std::string::npos &&
        texte.find('\n', total) != std::string::npos) {
      break;
    }
    pollfd p{maitre, POLLIN, 0};
    // A read with nothing to read would block past the deadline; waiting at most a second at a
    // time lets the loop check the clock again.
    if (poll(&p, 1, 1000) <= 0) continue;
    const ssize_t lu = read(maitre, tampon, sizeof tampon);
    if (lu <= 0) break;
    texte.append(tampon, static_cast<std::size_t>(lu));
  }
  // Waited for after the reading, not before: a program blocked on a full terminal buffer would
  // never end.
  waitpid(pid, nullptr, 0);
  close(maitre);
  close(esclave);
  return texte;
}

TEST(TraceCommand, IsColouredOnATerminalOnlyAndNeverWithNoColor) {
  const std::vector<const char*> argv = {"tri-stats", "--trace", "r", "8"};
  EXPECT_NE(surUnTerminal(argv, nullptr).find("\033[1m"), std::string::npos);
  EXPECT_EQ(surUnTerminal(argv, "NO_COLOR=1").find('\033'), std::string::npos);
  EXPECT_EQ(surUnTerminal(argv, "NO_COLOR=").find('\033'), std::string::npos);
  const Resultat tube = lancer({"tri-stats", "--trace", "r", "8"});
  EXPECT_EQ(tube.statut, 0);
  EXPECT_EQ(tube.sortie.find('\033'), std::string::npos);
  EXPECT_EQ(tube.sortie.rfind(
                "Tri rapide (r), entrée aléatoire, 8 éléments\npositions", 0),
            0u);
}

}  // namespace
