// The help and the usage line, made from the table of options; each row
// of that table held against the entries of the manual page's OPTIONS,
// entry for entry and in order (its tag made from the row's names and
// value), in the help and in the usage's forms; each trace form's limit and
// option, and the measures of disorder named in the help and the manual
// page in the table's order.

#include "stats/commande/aide.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "stats/commande/options_stats.hpp"
#include "stats/mesure/entrees/desordre.hpp"

namespace {

// `texte` as roff writes it, each '-' escaped.
std::string roff(std::string_view texte) {
  std::string r;
  for (const char c : texte) {
    if (c == '-') r += '\\';
    r += c;
  }
  return r;
}

// The tag an option's entry has in the manual page, as its row's names and
// value make it: ".B \-\-csv", ".BR \-h ", " \-\-help", or for a value
// ".BI \-a " lettres\fR, " \-\-algorithmes " lettres\fR, " \-\-algorithmes=
// lettres".
std::string etiquette(const Option& o) {
  const std::string longue = roff(o.longue);
  if (*o.valeur == '\0') {
    return o.court.empty() ? ".B " + longue
                           : ".BR " + roff(o.court) + " \", \" " + longue;
  }
  const std::string valeur = o.valeur;
  const std::string apres = " \" " + valeur + "\\fR, \" ";
  return ".BI " + (o.court.empty() ? "" : roff(o.court) + apres) + longue +
         apres + longue + "= " + valeur;
}

// The tags of the manual page's OPTIONS entries, in order: the line after
// each .TP, outside the lists indented under an entry (-e's shapes).
std::vector<std::string> entreesDuManuel() {
  std::ifstream manuel(TRI_MANUEL_STATS);
  EXPECT_TRUE(manuel.is_open()) << TRI_MANUEL_STATS;
  std::vector<std::string> entrees;
  bool options = false;
  bool apresTP = false;
  int retrait = 0;
  for (std::string ligne; std::getline(manuel, ligne);) {
    if (ligne.rfind(".SH", 0) == 0) {
      options = ligne == ".SH OPTIONS";
    } else if (options) {
      if (ligne == ".RS") ++retrait;
      if (ligne == ".RE") --retrait;
      if (apresTP && retrait == 0) entrees.push_back(ligne);
    }
    apresTP = ligne == ".TP";
  }
  return entrees;
}

// The text of the manual page's OPTIONS entry whose tag is `tag`, its
// lines joined by blanks; empty where it has none.
std::string entreeDuManuel(const std::string& tag) {
  std::ifstream manuel(TRI_MANUEL_STATS);
  std::string texte;
  bool options = false, dedans = false, apresTP = false;
  for (std::string ligne; std::getline(manuel, ligne);) {
    if (ligne.rfind(".SH", 0) == 0) options = ligne == ".SH OPTIONS";
    if (!options) continue;
    if (apresTP) dedans = ligne == tag;
    apresTP = ligne == ".TP";
    if (dedans && !apresTP) texte += ligne + " ";
  }
  return texte;
}

// Each trace form's limit is said in the help and the manual page by the
// option that asks for the form, or by --trace for the limit the text has.
TEST(TableDesOptions, SaysEachTraceFormsLimit) {
  const FormeDeTrace& texte = formeDeTrace(FormeTrace::texte);
  for (const FormeDeTrace& f : formesDeTrace()) {
    if (f.forme != FormeTrace::texte && f.limite == texte.limite) continue;
    const std::string_view nom = f.option.empty() ? "--trace" : f.option;
    const Option* o = nullptr;
    for (const Option& p : tableDesOptions()) {
      if (p.longue == nom) o = &p;
    }
    ASSERT_NE(o, nullptr) << nom;
    const std::string limite = std::to_string(f.limite);
    EXPECT_NE(std::string(o->aide).find("plus " + limite), std::string::npos)
        << nom;
    EXPECT_NE(
        entreeDuManuel(etiquette(*o)).find("most " + limite + " elements"),
        std::string::npos)
        << nom;
  }
}

// Every form's option is a flag of the table of options.
TEST(TableDesOptions, HasEachTraceFormsOption) {
  for (const FormeDeTrace& f : formesDeTrace()) {
    if (f.option.empty()) continue;
    const Option* o = nullptr;
    for (const Option& p : tableDesOptions()) {
      if (p.longue == f.option) o = &p;
    }
    ASSERT_NE(o, nullptr) << f.option;
    EXPECT_EQ(o->argument, Argument::aucun) << f.option;
  }
}

// The measures of disorder are named by --desordre's help and its entry in
// the manual page, in the table's order, and each has its entry in the
// manual's MEASURES OF DISORDER, in that order.
TEST(TableDesOptions, NamesEachMeasureOfDisorder) {
  // "montées, Rem, ... et SUS" in the help; in the manual page, the
  // columns' lines ".BR runs ," ... ".B enc", "and", ".B sus".
  const std::size_t n = NOMBRE_DE_MESURES_DE_DESORDRE;
  std::string noms, colonnes;
  for (std::size_t k = 0; k < n; ++k) {
    const MesureDeDesordre& m = MESURES_DE_DESORDRE[k];
    if (k > 0) noms += k + 1 == n ? " et " : ", ";
    noms += m.nom;
    if (k + 1 == n) colonnes += "and ";
    colonnes += (k + 2 < n ? ".BR " : ".B ") + std::string(m.colonne) +
                (k + 2 < n ? " , " : " ");
  }
  const Option* desordre = nullptr;
  for (const Option& o : tableDesOptions()) {
    if (o.longue == "--desordre") desordre = &o;
  }
  ASSERT_NE(desordre, nullptr);
  std::string aide = desordre->aide;
  std::replace(aide.begin(), aide.end(), '\n', ' ');
  EXPECT_TRUE(aide.ends_with(" : " + noms)) << aide;
  EXPECT_NE(entreeDuManuel(etiquette(*desordre)).find(colonnes),
            std::string::npos)
      << colonnes;
  std::ifstream manuel(TRI_MANUEL_STATS);
  std::vector<std::string> entrees;
  bool section = false, apresTP = false;
  for (std::string ligne; std::getline(manuel, ligne);) {
    if (ligne.rfind(".SH", 0) == 0) {
      section = ligne == ".SH MEASURES OF DISORDER";
    } else if (section && apresTP) {
      entrees.push_back(ligne);
    }
    apresTP = ligne == ".TP";
  }
  std::vector<std::string> attendues;
  for (const MesureDeDesordre& m : MESURES_DE_DESORDRE) {
    attendues.push_back(std::string(".B ") + m.colonne);
  }
  EXPECT_EQ(entrees, attendues);
}

TEST(TableDesOptions, IsTheManualPagesOptionsRowForRow) {
  std::vector<std::string> attendues;
  for (const Option& o : tableDesOptions()) attendues.push_back(etiquette(o));
  // The operands follow the options.
  attendues.push_back(".I taille");
  attendues.push_back(".B \\-\\-");
  EXPECT_EQ(entreesDuManuel(), attendues);
}

// Each row gives its names, its value and its help, in the table's order.
TEST(AideStats, ShowsEveryRowWithItsHelpInTheTablesOrder) {
  const std::string aide = aideStats();
  EXPECT_EQ(aide.rfind(usageStats() + "\n\n", 0), 0u);
  std::size_t avant = 0;
  for (const Option& o : tableDesOptions()) {
    std::string noms = "  ";
    if (!o.court.empty()) noms += std::string(o.court) + ", ";
    noms += o.longue;
    if (*o.valeur != '\0') noms += std::string(" ") + o.valeur;
    const std::size_t ici = aide.find(noms, avant);
    ASSERT_NE(ici, std::string::npos) << noms;
    const std::string_view lignes = o.aide;
    EXPECT_NE(aide.find(lignes.substr(0, lignes.find('\n')), ici),
              std::string::npos)
        << noms;
    avant = ici;
  }
}

// An option with a place in a form of the usage is named there, with the
// value it takes in that form.
TEST(UsageStats, NamesEachOptionInTheFormsItStandsIn) {
  const std::string& usage = usageStats();
  for (const Option& o : tableDesOptions()) {
    const std::string nom(o.court.empty() ? o.longue : o.court);
    for (const Place p :
         {o.usage.mesures, o.usage.trace, o.usage.page, o.usage.verifier}) {
      if (p.valeur == nullptr) continue;
      const std::string mot = *p.valeur == '\0' ? nom : nom + " " + p.valeur;
      EXPECT_NE(usage.find(p.requise ? " " + mot + " " : mot),
                std::string::npos)
          << mot;
    }
    if (o.usage.auLieuDesEntrees) {
      EXPECT_NE(usage.find(nom + " " + o.valeur), std::string::npos) << nom;
    }
  }
}

}  // namespace
