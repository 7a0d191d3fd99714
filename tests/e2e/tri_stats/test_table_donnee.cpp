// End-to-end tests of a given table (--table, --fichier): every refusal as
// one table of cases (a file given as standard input through
// processus::Limites::entree among them), its measure against the textbook
// algorithms, its page, from the command line and from standard input.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commun.hpp"
#include "manuel.hpp"
#include "processus.hpp"
#include "stats/ecrits/trace/trace_html.hpp"

#include "tri_stats_e2e.hpp"

namespace {

using namespace tri_stats_e2e;

constexpr char ENTIERS[] =
    " : la table prend des entiers décimaux de -9223372036854775808 à "
    "9223372036854775807";

// Every refusal of a given table: status 1, nothing on standard output,
// the reason on standard error (and the usage after the command line's).
TEST(GivenTable, RefusesWhatItCannotMeasureAndSaysWhy) {
  Fichiers f;
  const std::string bon = f.ecrire("bon", "5 1 4\n");
  const std::string mauvais = f.ecrire("mauvais", "1, 2\n y\n");
  const std::string vide = f.ecrire("vide", "");
  const std::string absent = f.dossier() + "/absent";
  const std::string rouge = f.ecrire("rouge", "5 \033[31mROUGE\033[0m 2");
  const std::string nul = f.ecrire("nul", std::string("1\0 2", 4));
  const std::string long50 = f.ecrire("long", std::string(50 << 20, '9') + "9");
  std::string zeros;
  for (int k = 0; k < 32; ++k) zeros += "\\0";
  std::string grand;
  for (int k = 0; k < 4000000; ++k) grand += "1\n";
  const std::string gros = f.ecrire("gros", grand);
  grand.clear();
  for (int k = 4000000; k > 0; --k) grand += std::to_string(k) + "\n";
  const std::string decroissant = f.ecrire("decroissant", grand);
  grand.clear();
  // The usage follows the message, its last newline the line's.
  std::string usage = std::string("\n") + USAGE;
  usage.pop_back();
  std::string milleEtUn;
  for (int k = 0; k < 1001; ++k) milleEtUn += "0 ";
  struct Cas {
    std::vector<std::string> argv;
    std::string erreurs;  // a pattern for the memory refusal
    processus::Limites limites = {};
    bool motif = false;
  };
  const Cas tous[] = {
      {{"--table", ""}, "table vide : donnez au moins une valeur" + usage},
      {{"--table", "5 x 3"},
       "valeur invalide 'x' en position 1 (ligne 1, colonne 3)" +
           std::string(ENTIERS) + usage},
      {{"--table", "1 9223372036854775808"},
       "valeur invalide '9223372036854775808' en position 1 (ligne 1, "
       "colonne 3)" +
           std::string(ENTIERS) + usage},
      {{"--table", "5,,1"},
       "valeur vide en position 1 (ligne 1, colonne 3) : une virgule ou un "
       "point-virgule sépare deux valeurs" +
           usage},
      // What the terminal would act on is shown escaped.
      {{"--table", "5 \033[31mROUGE\033[0m 2"},
       "valeur invalide '\\033[31mROUGE\\033[0m' en position 1 (ligne 1, "
       "colonne 3)" +
           std::string(ENTIERS) + usage},
      {{"--table", "5 1", "10"},
       "--table donne l'entrée : sans taille ni -e" + usage},
      {{"--table", "5 1", "-e", "croissante"},
       "--table donne l'entrée : sans taille ni -e" + usage},
      {{"--fichier", bon, "10"},
       "--fichier donne l'entrée : sans taille ni -e" + usage},
      {{"--table", "1", "--fichier", bon},
       "--table et --fichier s'excluent : une seule table" + usage},
      {{"--tables", "10", "--table", "1 2"},
       "--table donne une seule table, sans --tables" + usage},
      {{"--fichier", bon, "--tables=2"},
       "--fichier donne une seule table, sans --tables" + usage},
      {{"--trace", "f", "--table", milleEtUn},
       "--trace montre au plus 1000 éléments, pas 1001" + usage},
      {{"--fichier", absent},
       "impossible de lire " + commun::cheminCite(absent) +
           " : fichier ou dossier introuvable"},
      {{"--fichier", f.dossier()},
       "impossible de lire " + commun::cheminCite(f.dossier()) +
           " : c'est un dossier"},
      {{"--fichier", mauvais},
       "dans " + commun::cheminCite(mauvais) +
           " : valeur invalide 'y' en position 2 (ligne 2, colonne 2)" +
           ENTIERS},
      {{"--fichier", rouge},
       "dans " + commun::cheminCite(rouge) +
           " : valeur invalide '\\033[31mROUGE\\033[0m' en position 1 "
           "(ligne 1, colonne 3)" +
           ENTIERS},
      // A NUL byte once cut the message short.
      {{"--fichier", nul},
       "dans " + commun::cheminCite(nul) +
           " : valeur invalide '1\\0' en position 0 (ligne 1, colonne 1)" +
           ENTIERS},
      // A token of 50 MiB: a message of one line.
      {{"--fichier", long50},
       "dans " + commun::cheminCite(long50) + " : valeur invalide '" +
           std::string(32, '9') + "…' en position 0 (ligne 1, colonne 1)" +
           ENTIERS},
      // A file without end, whose first byte is no value.
      {{"--fichier", "/dev/zero"},
       "dans '/dev/zero' : valeur invalide '" + zeros +
           "…' en position 0 (ligne 1, colonne 1)" + ENTIERS},
      {{"--fichier", vide},
       "dans " + commun::cheminCite(vide) +
           " : table vide : donnez au moins une valeur"},
      {{"--fichier", "-"},
       "dans l'entrée standard : valeur invalide 'y' en position 2 (ligne 2, "
       "colonne 2)" +
           std::string(ENTIERS),
       {.entree = mauvais}},
      {{"--trace", "r", "--fichier", gros},
       "--trace montre au plus 1000 éléments, pas 4000000"},
#ifndef TRI_SANITIZED
      // The sanitizers' shadow memory cannot live under the limit.
      {{"--stabilite", "-a", "f", "--fichier", gros},
       "mémoire insuffisante pour mesurer 4000000 éléments : il faut # Mio, "
       "# Mio disponibles ; essayez une table d'au plus # valeurs",
       {.adresses = rlim_t{128} << 20},
       true},
      // And how long insertion sort would take on as many of its values
      // (100 MiB with the table's own copy: fits in 128 MiB).
      {{"-a", "i", "--fichier", decroissant},
       "mémoire insuffisante pour mesurer 4000000 éléments : il faut # Mio, "
       "# Mio disponibles ; essayez une table d'au plus # valeurs ; i y "
       "prendrait environ # min",
       {.adresses = rlim_t{64} << 20},
       true},
#endif
  };
  for (const Cas& c : tous) {
    std::vector<std::string> argv{"tri-stats"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    const Resultat r = lancer(argv, Sortie::Tube, c.limites);
    SCOPED_TRACE(testing::Message() << c.argv[0] << " " << c.argv.back());
    EXPECT_EQ(r.sortie, "");
    if (c.motif) {
      EXPECT_TRUE(
          commun::correspond(r.erreurs, "tri-stats: " + c.erreurs + "\n"))
          << r.erreurs;
    } else {
      EXPECT_EQ(r.erreurs, "tri-stats: " + c.erreurs + "\n");
    }
    EXPECT_EQ(r.statut, 1);
  }
}

// A given table is measured as any input, named "table": the counts the
// textbook algorithms make on it, what it holds, the pairs each sort
// reverses; from standard input too.
TEST(GivenTable, IsMeasuredAsTheTextbookAlgorithmsSortIt) {
  const std::vector<int64_t> table = {5, 1, 4,  2,
                                      3, 1, -4, 9223372036854775807};
  const Resultat r =
      lancer({"tri-stats", "--csv", "--theorie", "--stabilite", "--table",
              "5, 1, 4, 2, 3, 1, -4, 9223372036854775807"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = lignesCsv(r.sortie);
  ASSERT_EQ(lignes.size(), 4u);
  for (std::size_t k = 1; k < 4; ++k) {
    const char lettre = "ifr"[k - 1];
    const Comptes c = manuel::compter(lettre, table);
    const auto& l = lignes[k];
    ASSERT_GE(l.size(), 12u);
    EXPECT_EQ(
        std::vector<std::string>(l.begin(), l.begin() + 9),
        (std::vector<std::string>{
            std::string(1, lettre), "table", "8",
            std::to_string(c.comparaisons), std::to_string(c.ecritures),
            std::to_string(c.echanges), std::to_string(c.allocations),
            std::to_string(8 * c.brouillonMax), std::to_string(c.profondeur)}));
    EXPECT_EQ(l[9], std::to_string(manuel::pairesInversees(
                        manuel::rejouer(lettre, table))));
    EXPECT_EQ(l[11], std::to_string(inversions(table)));
  }
  Fichiers f;
  const std::string cinq = f.ecrire("cinq", "5\n1\n4\n2\n3\n");
  const Resultat trace =
      lancer({"tri-stats", "--trace", "r", "--csv", "--fichier", "-"},
             Sortie::Tube, {.entree = cinq});
  EXPECT_EQ(trace.statut, 0) << trace.erreurs;
  EXPECT_EQ(trace.sortie, manuel::traceCsv('r', {5, 1, 4, 2, 3}));
  // As a spreadsheet of a French locale saves it, with an editor's byte
  // order mark.
  const std::string tableur = f.ecrire("tableur",
                                       "\xEF\xBB\xBF"
                                       "5;1;4\r\n2;3\r\n");
  const Resultat lue =
      lancer({"tri-stats", "--trace", "r", "--csv", "--fichier", tableur});
  EXPECT_EQ(lue.statut, 0) << lue.erreurs;
  EXPECT_EQ(lue.sortie, manuel::traceCsv('r', {5, 1, 4, 2, 3}));
  const Resultat texte = lancer({"tri-stats", "--fichier", cinq, "-a", "i"});
  EXPECT_EQ(texte.statut, 0) << texte.erreurs;
  EXPECT_NE(texte.sortie.find("\ni           table        5 "),
            std::string::npos)
      << texte.sortie;
}

// The page of a given table: its values exact beyond a double's 53 bits,
// negative ones too; read from standard input as from the command line.
TEST(GivenTable, IsTracedAsAPage) {
  const std::vector<int64_t> table = {5, -3, 9007199254740993, 5, -3, 0};
  const auto page = [&](const std::string& lettres, bool rangs) {
    std::vector<Trace> traces;
    for (const char lettre : lettres) {
      traces.push_back(tracer(algorithme(lettre), nomsEntree("table"), table));
    }
    return traceHtml(traces, rangs ? Egales::avecRang : Egales::sansRang);
  };
  const Resultat r = lancer({"tri-stats", "--trace", "fr", "--html", "--table",
                             "5 -3 9007199254740993 5 -3 0"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  EXPECT_TRUE(r.sortie == page("fr", false));
  Fichiers f;
  const std::string six = f.ecrire("six", "5, -3, 9007199254740993\n5 -3 0\n");
  const Resultat entree = lancer({"tri-stats", "--trace", "ifr", "--html",
                                  "--stabilite", "--fichier", "-"},
                                 Sortie::Tube, {.entree = six});
  EXPECT_EQ(entree.statut, 0) << entree.erreurs;
  EXPECT_EQ(entree.erreurs, "");
  EXPECT_TRUE(entree.sortie == page("ifr", true));
}

}  // namespace
