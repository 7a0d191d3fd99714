// tri-stats' options, one row each with its names, the argument it takes,
// what it does to the reading (its handler, here beside it) and how the
// help shows it.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "algorithmes.hpp"
#include "commun/arguments.hpp"
#include "commun/citation.hpp"
#include "formes.hpp"
#include "lecture.hpp"
#include "options_stats.hpp"
#include "proche.hpp"
#include "stats/mesure/limites.hpp"
#include "table_donnee.hpp"

namespace {

// A flag sets its field and nothing can be wrong.
template <bool OptionsStats::*champ>
std::optional<std::string> drapeau(Lecture& lu, std::string_view) {
  lu.options.*champ = true;
  return std::nullopt;
}

// An option that asks for a form of the trace.
template <FormeTrace forme>
std::optional<std::string> optionForme(Lecture& lu, std::string_view) {
  lu.formesTrace |= 1u << static_cast<unsigned>(forme);
  return std::nullopt;
}

// --csv: the report in CSV, and the trace's CSV form with --trace.
std::optional<std::string> optionCsv(Lecture& lu, std::string_view valeur) {
  lu.options.csv = true;
  return optionForme<FormeTrace::csv>(lu, valeur);
}

// Whether `lettre` names a sort of the table, and one whose steps can be
// seen.
bool estUnTri(char lettre) { return chercherAlgorithme(lettre) != nullptr; }
bool estTrace(char lettre) {
  const Algorithme* a = chercherAlgorithme(lettre);
  return a != nullptr && a->tracer != nullptr;
}

// What is wrong with `lettres` as sorts among those `permise` accepts, each
// at most once: its first letter that is none of them, or given before,
// named, and the word it is in; the same word in small letters suggested
// where that one would do ("lettre invalide 'I' dans 'IF', peut-être
// 'if'"). Nothing where the word is right; at least one letter.
std::optional<std::string> fauteDeLettres(std::string_view lettres,
                                          bool (*permise)(char),
                                          const char* nom) {
  if (lettres.empty()) {
    return std::string("lettre ") + nom + "invalide " + citer(lettres);
  }
  const auto faute = [&](std::string_view mot) -> std::optional<std::size_t> {
    for (std::size_t k = 0; k < mot.size(); ++k) {
      if (!permise(mot[k]) || mot.find(mot[k]) != k) return k;
    }
    return std::nullopt;
  };
  const auto k = faute(lettres);
  if (!k) return std::nullopt;
  const bool repetee = permise(lettres[*k]);
  std::string erreur = std::string("lettre ") + nom +
                       (repetee ? "répétée " : "invalide ") +
                       citer(lettres.substr(*k, 1));
  if (lettres.size() > 1) erreur += " dans " + citer(lettres);
  std::string petites(lettres);
  for (char& c : petites) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (petites != lettres && !faute(petites)) {
    erreur += ", peut-être " + citer(petites);
  }
  return erreur;
}

// Each -a adds its letters to those of the -a before it, as grep's -e adds
// patterns; the first replaces the default.
std::optional<std::string> optionAlgorithmes(Lecture& lu,
                                             std::string_view valeur) {
  const std::string lettres =
      (lu.lettresDonnees ? lu.options.algorithmes : "") + std::string(valeur);
  lu.lettresDonnees = true;
  const auto faute =
      valeur.empty()
          ? std::optional(std::string("lettres invalides " + citer(valeur)))
          : fauteDeLettres(lettres, estUnTri, "");
  if (faute) {
    return *faute + " : choisissez parmi " +
           lettresEnMots(Lettres::toutes, "et") + ", chacune au plus une fois";
  }
  lu.options.algorithmes = lettres;
  return std::nullopt;
}

// What an option's value is, as a message quotes it back: text by its
// start, a path by its start and its end.
enum class Valeur { texte, chemin };

// "l'option --table est donnée deux fois ('3 1 2' puis '9 8') : donnez une
// seule table": a value that a second one would silently replace.
std::string donneeDeuxFois(std::string_view option, std::string_view premiere,
                           std::string_view seconde, const char* conseil,
                           Valeur valeur = Valeur::texte) {
  const auto cite = [valeur](std::string_view v) {
    return valeur == Valeur::chemin ? citerChemin(v) : citer(v);
  };
  return "l'option " + std::string(option) + " est donnée deux fois (" +
         cite(premiere) + " puis " + cite(seconde) + ") : " + conseil;
}

std::optional<std::string> optionEntrees(Lecture& lu, std::string_view valeur) {
  auto formes = lireFormes(valeur);
  if (const auto* e = std::get_if<std::string>(&formes)) {
    return *e + " ; formes acceptées : " + formesAcceptees();
  }
  // Each -e adds its shapes to those before it; the first replaces the
  // default.
  if (!lu.formesDonnees) lu.options.formes.clear();
  for (Forme& f : std::get<std::vector<Forme>>(formes)) {
    lu.options.formes.push_back(std::move(f));
  }
  lu.formesDonnees = true;
  return std::nullopt;
}

std::optional<std::string> optionTable(Lecture& lu, std::string_view valeur) {
  if (lu.texteTable) {
    return donneeDeuxFois("--table", *lu.texteTable, valeur,
                          "donnez une seule table");
  }
  lu.texteTable = valeur;
  auto table = lireTable(valeur);
  if (const auto* e = std::get_if<std::string>(&table)) return *e;
  lu.table = std::get<std::vector<int64_t>>(std::move(table));
  return std::nullopt;
}

// -o FICHIER: what the run writes goes there (the driver sees to it).
std::optional<std::string> optionSortie(Lecture& lu, std::string_view valeur) {
  if (lu.texteSortie) {
    return donneeDeuxFois("-o", *lu.texteSortie, valeur,
                          "donnez un seul fichier", Valeur::chemin);
  }
  lu.texteSortie = valeur;
  if (valeur.empty()) return std::string("-o attend un chemin");
  lu.options.sortie = valeur;
  return std::nullopt;
}

std::optional<std::string> optionFichier(Lecture& lu, std::string_view valeur) {
  if (valeur.empty()) return std::string("--fichier attend un chemin");
  if (!lu.options.fichier.empty()) {
    return donneeDeuxFois("--fichier", lu.options.fichier, valeur,
                          "donnez un seul fichier", Valeur::chemin);
  }
  lu.options.fichier = valeur;
  return std::nullopt;
}

// Letters of sorts whose steps can be seen, each at most once; only the
// page takes more than one, which verifierTrace checks once all is read.
// A sort's name ("rapide") stands for its letter, as tri reads it.
std::optional<std::string> optionTrace(Lecture& lu, std::string_view valeur) {
  if (!lu.options.trace.empty()) {
    return donneeDeuxFois("--trace", lu.options.trace, valeur,
                          "donnez ses lettres une seule fois");
  }
  std::vector<std::string_view> noms;
  for (const Algorithme& a : tableDesTris()) {
    if (a.tracer == nullptr) continue;
    if (valeur == a.nom) {
      lu.options.trace = std::string(1, a.lettre);
      return std::nullopt;
    }
    noms.push_back(a.nom);
  }
  if (auto faute = fauteDeLettres(valeur, estTrace, "de trace ")) {
    const bool repetee =
        !valeur.empty() && std::all_of(valeur.begin(), valeur.end(), estTrace);
    if (repetee) return *faute + " : --trace montre chaque tri une fois";
    // A sort's name misspelt, rather than letters, or in capitals.
    if (faute->find("peut-être") == std::string::npos) {
      std::string petites(valeur);
      for (char& c : petites) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      }
      if (const auto nom = plusProche(petites, noms)) {
        faute = "lettre de trace invalide " + citer(valeur) + ", peut-être " +
                citer(*nom);
      }
    }
    return *faute + " : --trace montre les tris du programme, " +
           lettresEnMots(Lettres::tracees, "ou");
  }
  lu.options.trace = valeur;
  return std::nullopt;
}

// A number of tables: decimal digits only, from 1 to TABLES_MAX.
std::optional<std::string> optionTables(Lecture& lu, std::string_view valeur) {
  if (lu.texteTables) {
    return donneeDeuxFois("--tables", *lu.texteTables, valeur,
                          "donnez son nombre une seule fois");
  }
  lu.texteTables = valeur;
  const std::optional<uint64_t> tables = lireDecimal(valeur);
  if (!tables || *tables < 1 || *tables > TABLES_MAX) {
    return "nombre de tables invalide " + citer(valeur) +
           " : --tables prend un nombre de 1 à " + std::to_string(TABLES_MAX) +
           ", en chiffres décimaux";
  }
  lu.options.tables = *tables;
  return std::nullopt;
}

// A size in bytes: decimal digits, then K (1024) or M (1024 K) if any.
std::optional<uint64_t> lireOctets(std::string_view texte) {
  uint64_t unite = 1;
  if (!texte.empty() && (texte.back() == 'K' || texte.back() == 'M')) {
    unite = texte.back() == 'K' ? 1024 : 1024 * 1024;
    texte.remove_suffix(1);
  }
  const std::optional<uint64_t> nombre = lireDecimal(texte);
  // Beyond the model's lines of the largest size, no size is a cache's.
  if (!nombre || *nombre > LIGNES_MAX * LIGNE_MAX / unite) return std::nullopt;
  return *nombre * unite;
}

// One level of the cache, TAILLE,LIGNE[,VOIES], below the levels given
// before it.
std::optional<std::string> lireCache(Lecture& lu, std::string_view valeur) {
  const std::string refus = "cache invalide " + citer(valeur) + " : ";
  std::vector<std::optional<uint64_t>> nombres;
  for (std::size_t debut = 0;;) {
    const std::size_t virgule = valeur.find(',', debut);
    nombres.push_back(lireOctets(valeur.substr(debut, virgule - debut)));
    if (virgule == std::string_view::npos) break;
    debut = virgule + 1;
  }
  if (nombres.size() < 2 || nombres.size() > 3 ||
      std::find(nombres.begin(), nombres.end(), std::nullopt) !=
          nombres.end()) {
    return refus +
           "--cache prend TAILLE,LIGNE[,VOIES] en octets (K : 1024, M : "
           "1024 K), 32K,64,8 par exemple";
  }
  const NiveauCache niveau{*nombres[0], *nombres[1],
                           nombres.size() == 3 ? *nombres[2] : 0};
  std::vector<NiveauCache>& niveaux = lu.options.cache;
  if (nombres.size() == 3 && niveau.voies == 0) {
    return refus + "il faut au moins une voie";
  }
  if (niveaux.size() == NIVEAUX_CACHE_MAX) {
    return refus + "au plus " + std::to_string(NIVEAUX_CACHE_MAX) + " niveaux";
  }
  if (auto erreur =
          verifierNiveau(niveau, niveaux.empty() ? nullptr : &niveaux.back())) {
    return refus + *erreur;
  }
  uint64_t lignes = niveau.taille / niveau.ligne;
  for (const NiveauCache& n : niveaux) lignes += n.taille / n.ligne;
  if (lignes > LIGNES_MAX) {
    return refus + "au plus " + std::to_string(LIGNES_MAX) +
           " lignes pour tous les niveaux";
  }
  niveaux.push_back(niveau);
  return std::nullopt;
}

// The options, one row each, in the order of the help and the manual page;
// an argument is matched against the rows in this order. The lines of
// their help are cut within 62 columns, which the help's left column of
// 18 brings to 80.
constexpr Option OPTIONS[] = {
    {.court = "",
     .longue = "--csv",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = optionCsv,
     .valeur = "",
     .aide = "en CSV plutôt qu'en tableau",
     .usage = {.mesures = {""},
               .trace = {""},
               .detail = {"", true},
               .verifier = {""}}},
    {.court = "",
     .longue = "--theorie",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = drapeau<&OptionsStats::theorie>,
     .valeur = "",
     .aide = "ce que contient chaque entrée : inversions, valeurs\n"
             "distinctes, borne inférieure des comparaisons ; et ce que\n"
             "la théorie attend de chaque tri : comparaisons, écritures,\n"
             "échanges",
     .usage = {.mesures = {""}}},
    {.court = "",
     .longue = "--desordre",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = drapeau<&OptionsStats::desordre>,
     .valeur = "",
     .aide = "le désordre de chaque entrée, par les mesures du tri\n"
             "adaptatif : montées, Rem, Ham, Exc, Max, Dis, Osc, Enc et\n"
             "SUS",
     .usage = {.mesures = {""}}},
    {.court = "",
     .longue = "--cache",
     .argument = Argument::valeur,
     .attendu = "une géométrie de cache",
     .appliquer = lireCache,
     .valeur = "TAILLE,LIGNE[,VOIES]",
     .aide = "les défauts de cache de chaque lecture et écriture d'un\n"
             "élément par i, f et r, dans un cache LRU de TAILLE octets\n"
             "(K : 1024, M : 1024 K) en lignes de LIGNE octets, VOIES\n"
             "voies par ensemble (sans VOIES : totalement associatif) ;\n"
             "répétée, l'option ajoute un niveau, qui voit les défauts\n"
             "du précédent",
     .usage = {.mesures = {"TAILLE,LIGNE[,VOIES]"}}},
    {.court = "",
     .longue = "--stabilite",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = drapeau<&OptionsStats::stabilite>,
     .valeur = "",
     .aide = "les paires de valeurs égales que chaque tri laisse dans\n"
             "l'ordre inverse de l'entrée ; avec --trace, le rang de\n"
             "chaque valeur parmi les valeurs égales de l'entrée",
     .usage = {.mesures = {""}, .trace = {""}, .page = {""}}},
    {.court = "",
     .longue = "--tables",
     .argument = Argument::valeur,
     .attendu = "un nombre de tables",
     .appliquer = optionTables,
     .valeur = "N",
     .aide = "chaque ligne couvre N tables (1 à 100000), tirées à la\n"
             "suite sans repartir de srand(1) : moyennes et écart type",
     .usage = {.mesures = {"N"}}},
    {.court = "-a",
     .longue = "--algorithmes",
     .argument = Argument::valeur,
     .attendu = "des lettres",
     .appliquer = optionAlgorithmes,
     .valeur = "lettres",
     .aide = "les tris à mesurer, dans cet ordre, parmi ifrst (ifr par\n"
             "défaut) ; répétée, l'option ajoute ses lettres",
     .usage = {.mesures = {"lettres"}}},
    {.court = "-e",
     .longue = "--entrees",
     .argument = Argument::valeur,
     .attendu = "des formes",
     .appliquer = optionEntrees,
     .valeur = "formes",
     .aide = "les entrées, séparées par des virgules (aleatoire par\n"
             "défaut) ; pour chaque table de n éléments, rand() repart\n"
             "de srand(1) :",
     .usage = {.mesures = {"formes"},
               .trace = {"forme"},
               .gif = {"forme"},
               .detail = {"forme"},
               .page = {"forme"}},
     .aideSuite = aideFormes},
    {.court = "",
     .longue = "--trace",
     .argument = Argument::valeur,
     .attendu = "une lettre",
     .appliquer = optionTrace,
     .valeur = "lettre",
     .aide = "chaque étape d'un petit tri (i, f ou r, ou son nom) dans\n"
             "l'ordre où on l'enseigne, avec la table après chacune (au\n"
             "plus 1000 éléments) ; avec --csv, en CSV",
     .usage = {.trace = {"lettre", true},
               .gif = {"lettre", true},
               .detail = {"lettre", true},
               .page = {"lettres"}}},
    {.court = "",
     .longue = "--svg",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = optionForme<FormeTrace::svg>,
     .valeur = "",
     .aide = "avec --trace lettre : en bande SVG (au plus 200 éléments)",
     .usage = {.trace = {""}, .ouBien = "--csv"}},
    {.court = "",
     .longue = "--gif",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = optionForme<FormeTrace::gif>,
     .valeur = "",
     .aide = "avec --trace lettre : en GIF animé, une image par étape (au\n"
             "plus 200, pour des diapositives)",
     .usage = {.gif = {"", true}}},
    {.court = "",
     .longue = "--detail",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = optionForme<FormeTrace::detail>,
     .valeur = "",
     .aide = "avec --trace lettre et --csv : chaque comparaison,\n"
             "écriture, échange et appel, une ligne chacun (au plus 200\n"
             "éléments)",
     .usage = {.detail = {"", true}}},
    {.court = "",
     .longue = "--html",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = optionForme<FormeTrace::html>,
     .valeur = "",
     .aide = "avec --trace lettres (une à trois parmi ifr ; sans --trace,\n"
             "les trois) : une page qui joue les tris pas à pas, côte à\n"
             "côte, sur la même table, et en trace une autre qu'on y\n"
             "tape ; sans taille ni table, elle s'ouvre sur la table de\n"
             "24 éléments et sur son formulaire « Autre table »",
     .usage = {.page = {"", true}}},
    {.court = "",
     .longue = "--table",
     .argument = Argument::valeur,
     .attendu = "des valeurs",
     .appliquer = optionTable,
     .valeur = "valeurs",
     .aide = "la table à mesurer ou à tracer, au lieu de -e et des\n"
             "tailles : des entiers décimaux séparés par des blancs,\n"
             "des virgules ou des points-virgules, \"5 1 4 2 3\" par\n"
             "exemple",
     .usage = {.auLieuDesEntrees = true}},
    {.court = "",
     .longue = "--fichier",
     .argument = Argument::valeur,
     .attendu = "un chemin",
     .appliquer = optionFichier,
     .valeur = "chemin",
     .aide = "la même, lue dans un fichier (- : l'entrée standard)",
     .usage = {.auLieuDesEntrees = true}},
    {.court = "",
     .longue = "--verifier",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = drapeau<&OptionsStats::verifier>,
     .valeur = "",
     .aide = "note les codes de résultat des exercices de la page, donnés\n"
             "au lieu des tailles (- : lus sur l'entrée standard, un par\n"
             "ligne) : pour chacun, sa table, chaque réponse et la bonne,\n"
             "l'erreur reconnue et le score",
     .usage = {.verifier = {"", true}},
     .operandes = Operandes::codes},
    {.court = "-o",
     .longue = "--sortie",
     .argument = Argument::valeur,
     .attendu = "un chemin",
     .appliquer = optionSortie,
     .valeur = "fichier",
     .aide = "écrit dans ce fichier ce qui irait sur la sortie standard :\n"
             "il prend ce nom une fois tout écrit, et reste tel qu'il\n"
             "était si la commande échoue",
     .usage = {}},
    {.court = "-h",
     .longue = "--help",
     .argument = Argument::aucun,
     .attendu = "",
     .appliquer = drapeau<&OptionsStats::aide>,
     .valeur = "",
     .aide = "cette aide",
     .usage = {}},
};

// --html's help names the default table's size.
static_assert(TRACE_PAGE_TAILLE == 24);

}  // namespace

std::span<const Option> tableDesOptions() { return OPTIONS; }
