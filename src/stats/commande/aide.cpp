// The usage line and the help, written from the rows of the table of
// options, so that an option added there shows in both.

#include "aide.hpp"

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "options_stats.hpp"

namespace {

// What the program does, between the usage and the options.
constexpr char INTRO[] =
    "Compte, pour chaque taille, ce que font les tris de tri (i : insertion,\n"
    "f : fusion, r : rapide) et ceux de la bibliothèque C++ (s : std::sort,\n"
    "t : std::stable_sort) sur la table que tri trierait, ou sur d'autres\n"
    "ordres des mêmes valeurs, et mesure le temps processeur du tri du\n"
    "programme.";

// The usage's lines are cut within this many columns.
constexpr std::size_t COLONNES = 80;

// An option's name and value as the usage writes them: its short name
// where it has one.
std::string nomEtValeur(const Option& o, const char* valeur) {
  std::string texte(o.court.empty() ? o.longue : o.court);
  if (*valeur != '\0') {
    texte += ' ';
    texte += valeur;
  }
  return texte;
}

// One form of the usage: "tri-stats", the options that name the form, the
// others in brackets (an alternative in its option's bracket), then the
// sizes.
std::vector<std::string> motsDeLaForme(Place Usage::*forme,
                                       const char* tailles) {
  std::vector<std::string> mots = {"tri-stats"};
  std::vector<std::string_view> longues = {""};
  for (const Option& o : tableDesOptions()) {
    const Place p = o.usage.*forme;
    if (p.valeur != nullptr && p.requise) {
      mots.push_back(nomEtValeur(o, p.valeur));
      longues.push_back(o.longue);
    }
  }
  for (const Option& o : tableDesOptions()) {
    const Place p = o.usage.*forme;
    if (p.valeur == nullptr || p.requise) continue;
    const std::string mot = nomEtValeur(o, p.valeur);
    std::size_t k = 0;
    while (k < longues.size() &&
           (o.usage.ouBien == nullptr || longues[k] != o.usage.ouBien)) {
      ++k;
    }
    if (k < longues.size()) {
      mots[k].insert(mots[k].size() - 1, " | " + mot);
    } else {
      mots.push_back("[" + mot + "]");
      longues.push_back(o.longue);
    }
  }
  mots.emplace_back(tailles);
  return mots;
}

// `mots` after `debut`, a blank between two, cut within COLONNES: each
// next line under the second word.
std::string ligneCoupee(const std::string& debut,
                        const std::vector<std::string>& mots) {
  std::string texte = debut + mots[0];
  const std::string retrait(debut.size() + mots[0].size() + 1, ' ');
  std::size_t colonne = texte.size();
  for (std::size_t k = 1; k < mots.size(); ++k) {
    if (colonne + 1 + mots[k].size() > COLONNES) {
      texte += "\n" + retrait + mots[k];
      colonne = retrait.size() + mots[k].size();
    } else {
      texte += " " + mots[k];
      colonne += 1 + mots[k].size();
    }
  }
  return texte;
}

std::string usage() {
  const std::string retrait = "       ";
  std::string texte =
      ligneCoupee("Usage: ", motsDeLaForme(&Usage::mesures, "taille..."));
  for (Place Usage::*forme :
       {&Usage::trace, &Usage::gif, &Usage::detail, &Usage::page}) {
    texte += '\n';
    // A page is written with no size too, on its default table.
    texte += ligneCoupee(
        retrait,
        motsDeLaForme(forme, forme == &Usage::page ? "[taille]" : "taille"));
  }
  texte += '\n';
  texte += ligneCoupee(retrait, motsDeLaForme(&Usage::verifier, "code..."));
  std::string note = "(au lieu de -e et des tailles : ";
  const char* entre = "";
  for (const Option& o : tableDesOptions()) {
    if (!o.usage.auLieuDesEntrees) continue;
    note += entre + nomEtValeur(o, o.valeur);
    entre = " ou ";
  }
  return texte + "\n" + retrait + note + ")";
}

// The help's left column: two blanks, the names, then the help from this
// column on; names too long for it stand on their own line.
constexpr std::size_t COLONNE_AIDE = 18;

// An option's help: "  -a, --algorithmes lettres" and its lines.
std::string aideOption(const Option& o) {
  std::string noms = "  ";
  if (!o.court.empty()) {
    noms += o.court;
    noms += ", ";
  }
  noms += o.longue;
  if (*o.valeur != '\0') {
    noms += ' ';
    noms += o.valeur;
  }
  const std::string retrait(COLONNE_AIDE, ' ');
  std::string texte = noms.size() + 2 <= COLONNE_AIDE
                          ? noms + std::string(COLONNE_AIDE - noms.size(), ' ')
                          : noms + "\n" + retrait;
  const std::string_view aide = o.aide;
  for (std::size_t debut = 0;;) {
    const std::size_t fin = aide.find('\n', debut);
    texte += aide.substr(debut, fin - debut);
    texte += '\n';
    if (fin == std::string_view::npos) break;
    texte += retrait;
    debut = fin + 1;
  }
  if (o.aideSuite != nullptr) texte += o.aideSuite();
  return texte;
}

}  // namespace

const std::string& usageStats() {
  static const std::string texte = usage();
  return texte;
}

std::string aideStats() {
  std::string texte = usageStats() + "\n\n" + INTRO + "\n\n";
  for (const Option& o : tableDesOptions()) texte += aideOption(o);
  return texte;
}
