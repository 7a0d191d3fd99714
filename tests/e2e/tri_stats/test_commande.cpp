// End-to-end tests of tri-stats' command line: options as people type
// them, the refusals with their message and the usage, the help, and a
// failed write reported.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commun.hpp"

#include "tri_stats_e2e.hpp"

namespace {

using namespace tri_stats_e2e;

// Tail of every refusal of a shape in this file, whichever rule the shape broke. It opens with " ;
// " because it is joined straight onto the message, after the suggestion when there is one. As a
// std::string, it also lets the table below build a message from a literal with +.
const std::string ACCEPTEES =
    " ; formes acceptées : aleatoire, croissante, decroissante, "
    "presque-triee, permutation, constante, valeurs:K (K de 1 à "
    "2147483647), orgue, dents:K (K de 1 à 2147483647), queue:P (P de 0 à "
    "100), decalee";

// Options as people type them: -a and -e given twice add up, shapes with
// their accents, a traced sort by its name; each run as its plain
// spelling's, byte for byte.
TEST(TriStats, ReadsOptionsAsPeopleTypeThem) {
  // Each pair holds the line as typed, then its plain spelling. In the first, "-a i -a fs" must
  // add up to "ifs", and the second -e must append its two shapes after "croissante", keeping the
  // order typed.
  const std::pair<std::vector<std::string>, std::vector<std::string>> cas[] = {
      {{"tri-stats", "-a", "i", "-a", "fs", "-e", "croissante", "-e",
        "décroissante,aléatoire", "7"},
       {"tri-stats", "-a", "ifs", "-e", "croissante,decroissante,aleatoire",
        "7"}},
      {{"tri-stats", "--trace", "rapide", "-e", "presque-triée", "9"},
       {"tri-stats", "--trace", "r", "-e", "presque-triee", "9"}},
      {{"tri-stats", "--trace=fusion", "--svg", "6"},
       {"tri-stats", "--trace=f", "--svg", "6"}}};
  for (const auto& [tape, simple] : cas) {
    const Resultat a = lancer(tape);
    const Resultat b = lancer(simple);
    // Checking the typed run's status and errors keeps the comparison below from passing on two
    // runs that fail alike with no output.
    EXPECT_EQ(a.statut, 0) << a.erreurs;
    EXPECT_EQ(a.erreurs, "");
    EXPECT_EQ(a.sortie, b.sortie) << tape[1];
  }
}

// A refusal leaves standard output empty, so a redirected report never receives an error text, and
// ends with status 1.
TEST(TriStats, RefusesBadArgumentsWithAMessageAndTheUsage) {
  // Each message is only the part between "tri-stats: " and the line end that precedes the usage.
  // The cases pair near misses with their neighbours: 'croissant' earns a suggestion while
  // 'melangee' gets none, and 0 and 100001 fall just outside the 1 to 100000 that --tables takes.
  // In 'aleatoire,' the trailing comma leaves an empty last shape.
  const std::pair<std::vector<std::string>, std::string> cas[] = {
      {{"tri-stats"}, "aucune taille donnée"},
      {{"tri-stats", "0"},
       "taille invalide '0' : le nombre d'éléments doit être compris entre 1 "
       "et 2147483647"},
      {{"tri-stats", "12abc"},
       "taille invalide '12abc' : le nombre d'éléments s'écrit en chiffres "
       "décimaux seulement, sans signe ni blanc"},
      {{"tri-stats", "--bogus", "10"}, "option inconnue '--bogus'"},
      {{"tri-stats", "--theory", "10"},
       "option inconnue '--theory', peut-être '--theorie'"},
      {{"tri-stats", "-e", "croissant", "10"},
       "forme inconnue 'croissant', peut-être 'croissante'" + ACCEPTEES},
      {{"tri-stats", "--trace", "r", "--trace", "f", "10"},
       "l'option --trace est donnée deux fois ('r' puis 'f') : donnez ses "
       "lettres une seule fois"},
      {{"tri-stats", "-a", "ifx", "10"},
       "lettre invalide 'x' dans 'ifx' : choisissez parmi i, f, r, s et t, "
       "chacune au plus une fois"},
      {{"tri-stats", "-a", "ifz", "10"},
       "lettre invalide 'z' dans 'ifz' : choisissez parmi i, f, r, s et t, "
       "chacune au plus une fois"},
      // A table given twice, a number of tables twice: refused, as --trace.
      {{"tri-stats", "--table", "3 1 2", "--table", "9 8"},
       "l'option --table est donnée deux fois ('3 1 2' puis '9 8') : donnez "
       "une seule table"},
      {{"tri-stats", "--fichier", "a", "--fichier", "b"},
       "l'option --fichier est donnée deux fois ('a' puis 'b') : donnez un "
       "seul fichier"},
      {{"tri-stats", "--tables", "3", "--tables", "5", "10"},
       "l'option --tables est donnée deux fois ('3' puis '5') : donnez son "
       "nombre une seule fois"},
      {{"tri-stats", "-e", "melangee", "10"},
       "forme inconnue 'melangee'" + ACCEPTEES},
      {{"tri-stats", "-e", "valeurs:", "10"},
       "la forme 'valeurs:' attend un nombre de valeurs" + ACCEPTEES},
      {{"tri-stats", "--entrees=valeurs:0", "10"},
       "nombre de valeurs invalide 'valeurs:0' : K va de 1 à 2147483647" +
           ACCEPTEES},
      {{"tri-stats", "-e", "queue:250", "10"},
       "pourcentage invalide 'queue:250' : P va de 0 à 100" + ACCEPTEES},
      {{"tri-stats", "-e", "aleatoire,", "10"},
       "forme vide dans la liste 'aleatoire,'" + ACCEPTEES},
      {{"tri-stats", "--tables"},
       "l'option --tables attend un nombre de tables"},
      {{"tri-stats", "--tables", "0", "10"},
       "nombre de tables invalide '0' : --tables prend un nombre de 1 à "
       "100000, en chiffres décimaux"},
      {{"tri-stats", "--tables=100001", "10"},
       "nombre de tables invalide '100001' : --tables prend un nombre de 1 "
       "à 100000, en chiffres décimaux"},
  };
  for (const auto& [argv, message] : cas) {
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.sortie, "");
    // Equality, not a search: a second message, or anything after the usage, fails the case. With
    // no argument the whole text is "tri-stats: aucune taille donnée", a line end, then USAGE.
    EXPECT_EQ(r.erreurs, "tri-stats: " + message + "\n" + USAGE);
    EXPECT_EQ(r.statut, 1);
  }
}

TEST(TriStats, HelpGoesToStandardOutput) {
  const Resultat r = lancer({"tri-stats", "--help"});
  // Searching backwards from position 0 can match only at the start, so this asks that the help
  // begin with the same usage text the refusals print.
  EXPECT_EQ(r.sortie.rfind(USAGE, 0), 0u) << r.sortie;
  // The shapes made of later draws are defined there, draw by draw.
  for (const char* definition :
       {"presque-triee  croissante, puis ⌈n/100⌉ échanges de T[p]\n"
        "                                   et T[q], p = rand() % n puis "
        "q = rand() % n,\n",
        "permutation    T[k] = k, puis pour k de n - 1 à 1 :\n"
        "                                   j = rand() % (k + 1), T[k] et T[j] "
        "échangés\n"}) {
    // The fragments include line ends and the indentation of continuation lines, so rewrapping
    // these definitions in the help means changing them here too.
    EXPECT_NE(r.sortie.find(definition), std::string::npos) << r.sortie;
  }
  // Every line fits a terminal of 80 columns.
  std::istringstream lignes(r.sortie);
  for (std::string ligne; std::getline(lignes, ligne);) {
    // Counting bytes would reject lines that fit: in UTF-8 'é' takes two bytes and '⌈' three,
    // though each fills one column.
    EXPECT_LE(commun::largeur(ligne), 80u) << ligne;
  }
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(r.statut, 0);
}

// --help shows the help whatever table it is given, reading none: not an
// absent file, nor an empty standard input.
TEST(TriStats, HelpReadsNoTable) {
  const std::string absent = testing::TempDir() + "tri_stats_absent_table";
  const Resultat aide = lancer({"tri-stats", "--help"});
  // The table option comes once before --help and once after it, so the result cannot depend on
  // which is met first. The first element spells out its type because the loop's list cannot
  // deduce one from nested braces alone.
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{"tri-stats", "--fichier", absent, "--help"},
        {"tri-stats", "--help", "--fichier", "-"}}) {
    const Resultat r = lancer(argv);
    EXPECT_EQ(r.sortie, aide.sortie) << argv[2];
    EXPECT_EQ(r.erreurs, "") << argv[2];
    EXPECT_EQ(r.statut, 0) << argv[2];
  }
}

// With its reason in French: a full disk, a closed descriptor.
TEST(TriStats, AFailedWriteIsReported) {
  // Ties each state of standard output to the reason expected in the message.
  const struct {
    Sortie vers;
    const char* raison;
  } tous[] = {{Sortie::Pleine, "plus de place sur le périphérique"},
              {Sortie::Fermee, "descripteur de fichier fermé ou invalide"}};
  for (const auto& c : tous) {
    // A report, a trace and the help, each tried on both outputs: six runs in all.
    for (const std::vector<std::string>& argv :
         {std::vector<std::string>{"tri-stats", "10"},
          {"tri-stats", "--trace", "r", "5"},
          {"tri-stats", "--help"}}) {
      const Resultat r = lancer(argv, c.vers);
      // The whole of standard error is this one line: unlike a refused argument, a failed write
      // does not bring the usage.
      EXPECT_EQ(r.erreurs,
                "tri-stats: erreur d'écriture sur la sortie standard : " +
                    std::string(c.raison) + "\n")
          << argv[1];
      // This holds for --help too, which ends with 0 when its text can be written.
      EXPECT_EQ(r.statut, 1);
    }
  }
}

}  // namespace
