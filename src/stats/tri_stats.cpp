// tri-stats: counts what each of tri's sorts does on the table tri would
// make, or on other orders of the same values, beside the standard library's
// sorts, and times the program's own sort on it.
//
//   tri-stats [--csv] [--theorie] [--stabilite] [-a lettres] [-e formes]
//             taille...
//   tri-stats --trace lettre [--stabilite] [-e forme] [--csv | --svg] taille
//   tri-stats --trace lettres --html [--stabilite] [-e forme] taille
//
// The driver checks what comes from outside (arguments, memory, the writes
// to standard output), runs the measures in the report's order and writes
// each row as soon as it is measured; the shapes, the measures and the
// report's forms live in the library.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "commun/allocateur.hpp"
#include "commun/arguments.hpp"
#include "commun/memoire.hpp"
#include "commun/place_systeme.hpp"
#include "commun/sortie.hpp"
#include "stats/commande/options_stats.hpp"
#include "stats/ecrits/progression.hpp"
#include "stats/ecrits/rapport.hpp"
#include "stats/mesure/attendu.hpp"
#include "stats/mesure/duree.hpp"
#include "stats/mesure/entrees.hpp"
#include "stats/mesure/mesures.hpp"
#include "stats/mesure/series.hpp"
#include "stats/mesure/table_donnee.hpp"
#include "stats/mesure/theorie.hpp"
#include "stats/mesure/trace.hpp"

namespace {

// --help: the usage, then what each option does, the shapes and the
// columns. One call on one text, which reads as the screen will show it:
// kept whole although it is longer than a function should be.
void aide() {
  std::printf(
      "%s\n\n"
      "Compte, pour chaque taille, ce que font les tris de tri (i : "
      "insertion,\n"
      "f : fusion, r : rapide) et ceux de la bibliothèque C++ (s : "
      "std::sort,\n"
      "t : std::stable_sort) sur la table que tri trierait, ou sur d'autres\n"
      "ordres des mêmes valeurs, et mesure le temps processeur du tri du\n"
      "programme.\n\n"
      "  --csv           en CSV plutôt qu'en tableau\n"
      "  --theorie       ce que contient chaque entrée : inversions, "
      "valeurs\n"
      "                  distinctes, borne inférieure des comparaisons ; et "
      "ce que\n"
      "                  la théorie attend de chaque tri\n"
      "  --stabilite     les paires de valeurs égales que chaque tri laisse "
      "dans\n"
      "                  l'ordre inverse de l'entrée ; avec --trace, le rang "
      "de\n"
      "                  chaque valeur parmi les valeurs égales de l'entrée\n"
      "  --tables N      chaque ligne couvre N tables (1 à 100000), tirées "
      "à la\n"
      "                  suite sans repartir de srand(1) : moyennes et "
      "écart type\n"
      "  -a, --algorithmes lettres\n"
      "                  les tris à mesurer, dans cet ordre, parmi ifrst "
      "(ifr par\n"
      "                  défaut) ; répétée, l'option ajoute ses lettres\n"
      "  -e, --entrees formes\n"
      "                  les entrées, séparées par des virgules (aleatoire "
      "par\n"
      "                  défaut) ; pour chaque table de n éléments, rand() "
      "repart\n"
      "                  de srand(1) :\n"
      "                    aleatoire      la table de tri : n tirages "
      "rand() %% 50\n"
      "                    croissante     ses valeurs en ordre croissant\n"
      "                    decroissante   ses valeurs en ordre décroissant\n"
      "                    presque-triee  croissante, puis ⌈n/100⌉ échanges "
      "de T[p]\n"
      "                                   et T[q], p = rand() %% n puis "
      "q = rand() %% n,\n"
      "                                   tirés après les n valeurs de la "
      "table\n"
      "                    permutation    T[k] = k, puis pour k de n - 1 à "
      "1 :\n"
      "                                   j = rand() %% (k + 1), T[k] et "
      "T[j] échangés\n"
      "                    constante      n fois le premier tirage %% 50\n"
      "                    valeurs:K      n tirages rand() %% K, K de 1 à "
      "2147483647\n"
      "  --table valeurs\n"
      "                  la table à mesurer ou à tracer, au lieu de -e et des\n"
      "                  tailles : des entiers décimaux séparés par des "
      "blancs ou\n"
      "                  des virgules, \"5 1 4 2 3\" par exemple\n"
      "  --fichier chemin\n"
      "                  la même, lue dans un fichier (- : l'entrée "
      "standard)\n"
      "  --trace lettre  chaque étape d'un petit tri (i, f ou r, ou son nom) "
      "dans\n"
      "                  l'ordre où on l'enseigne, avec la table après "
      "chacune (au\n"
      "                  plus 1000 éléments) ; --csv en CSV, --svg en bande "
      "SVG (au\n"
      "                  plus 200)\n"
      "  --html          avec --trace lettres (une à trois parmi ifr) : une "
      "page qui\n"
      "                  joue les tris pas à pas, côte à côte, sur la même "
      "table\n"
      "  -h, --help      cette aide\n",
      USAGE_STATS);
}

// The trace of one small sort, in the form asked; colour only on a
// terminal, and never with NO_COLOR set.
std::string trace(const OptionsStats& options) {
  const auto n = static_cast<std::size_t>(options.tailles[0]);
  std::vector<int64_t> entree(n);
  remplirEntree(options.formes[0], entree.data(), options.tailles[0]);
  if (options.html) {
    std::vector<Trace> traces;
    for (const char lettre : options.trace) {
      traces.push_back(tracer(lettre, options.formes[0].nom, entree));
    }
    return traceHtml(traces, options.stabilite);
  }
  const Trace t = tracer(options.trace[0], options.formes[0].nom, entree);
  if (options.csv) return traceCsv(t);
  if (options.svg) return traceSvg(t, options.stabilite);
  const bool couleur =
      isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
  return traceTexte(t, couleur, options.stabilite);
}

// Reads --fichier's table into the options; says what was wrong and
// returns false where it cannot.
bool lireTableDuFichier(const char* programme, OptionsStats& options) {
  const std::string nom = nomFichier(options.fichier);
  std::optional<std::string> erreur;
  try {
    std::string texte;
    erreur = lireFichier(options.fichier, texte);
    if (!erreur) {
      auto table = lireTable(texte);
      if (auto* e = std::get_if<std::string>(&table)) {
        erreur = "dans " + nom + " : " + *e;
      } else {
        texte = std::string();  // given back before the table is copied
        erreur = prendreTable(options,
                              std::get<std::vector<int64_t>>(std::move(table)));
      }
    }
  } catch (const std::bad_alloc&) {
    erreur = "mémoire insuffisante pour lire " + nom;
  }
  if (erreur) std::fprintf(stderr, "%s: %s\n", programme, erreur->c_str());
  return !erreur;
}

std::vector<std::string> noms(const std::vector<Forme>& formes) {
  std::vector<std::string> n;
  for (const Forme& f : formes) n.push_back(f.nom);
  return n;
}

// Refuses, before anything is written, a run whose largest table the memory
// this process can have now cannot hold; true when it may go ahead.
bool tientEnMemoire(const char* programme, const OptionsStats& options,
                    int64_t plusGrande) {
  const ParElement octets{octetsParElementStats(options)};
  const auto place = placePour(besoinMemoire(octets, plusGrande));
  if (tientDans(octets, plusGrande, place)) return true;
  const std::string objet = "mesurer " + nombreElements(plusGrande);
  const bool donnee = options.formes.front().genre == Forme::Genre::donnee;
  std::string refus = messageRefus(programme, objet, octets, plusGrande, *place,
                                   donnee ? Conseil::table : Conseil::taille);
  // Memory's advice stands; where a quadratic sort would not finish there
  // in reasonable time, the refusal says so too.
  const int64_t conseil = tailleConseillee(octets, *place);
  if (conseil > 0) {
    if (const auto duree = dureeAuConseil(options, conseil)) {
      refus += " ; " + *duree;
    }
  }
  std::fprintf(stderr, "%s\n", refus.c_str());
  return false;
}

// What every measure of a run shares: the tables, the report, standard
// output and the progress line's delay.
struct Banc {
  const char* programme;
  const OptionsStats& options;
  int64_t* table;                 // the input, as large as the largest size
  std::vector<int64_t>& travail;  // the copy each sort works on
  const Rapport& rapport;
  SortieStandard& sortie;
  long delai;
};

// Writes a row or the heading as soon as it is made, so that a reader sees
// each measure when it ends.
void ecrireLigne(SortieStandard& sortie, const std::string& ligne) {
  std::fwrite(ligne.data(), 1, ligne.size(), stdout);
  std::fflush(stdout);
  sortie.verifier();
}

// Measures the sorts in -a's order on one input and writes a row each; with
// --tables, each sort on the row's tables, made again from the same draws
// for each sort, so that every sort sees the same tables.
void mesurerEntree(const Banc& b, const Forme& forme, int64_t taille) {
  const uint64_t tables = b.options.tables;
  std::optional<Theorie> t;
  if (tables == 0) {
    remplirEntree(forme, b.table, taille);
    if (b.options.theorie) {
      t = theorie(b.table, static_cast<uint64_t>(taille), b.travail);
    }
  }
  for (const char lettre : b.options.algorithmes) {
    if (b.sortie.echec()) break;  // nothing more would reach the reader
    const TriMesure tri = algorithme(lettre).mesure;
    Mesure m{lettre, forme.nom, taille, {}, tri.comparaisonsSeules, t};
    Serie serie;
    {
      Progression progression(b.programme, lettre, taille, forme.nom.c_str(),
                              b.delai, tables);
      // One table's measure, the pairs of equal values followed with
      // --stabilite.
      const auto mesurer = [&](const int64_t* table) {
        return b.options.stabilite
                   ? mesurerStabiliteAvec(tri, table, taille, b.travail)
                   : mesurerAvec(tri, table, taille, b.travail);
      };
      if (tables == 0) {
        m.releve = mesurer(b.table);
      } else {
        serie = mesurerSerie(forme, taille, tables, b.options.theorie, b.table,
                             b.travail, mesurer,
                             [&](uint64_t k) { progression.table(k); });
        m.serie = &serie;
      }
    }
    if (b.options.theorie) {
      m.attentes =
          attentes(lettre, modele(forme), static_cast<uint64_t>(taille));
    }
    ecrireLigne(b.sortie, b.rapport.ligne(m));
  }
}

// The measures, size by size, shape by shape, then the sorts in -a's order,
// each row written as soon as it is measured; the exit status.
int mesurer(const char* programme, const OptionsStats& options,
            int64_t plusGrande) {
  reglerAllocateur();
  finirSurSignal();
  const long delai = delaiProgression();
  const Rapport rapport(options.csv, options.theorie, plusGrande,
                        noms(options.formes), options.tables != 0,
                        options.stabilite);
  SortieStandard sortie;
  try {
    const std::unique_ptr<int64_t[]> table(
        new int64_t[static_cast<std::size_t>(plusGrande)]);
    std::vector<int64_t> travail;
    travail.reserve(static_cast<std::size_t>(plusGrande));
    // The rest of the need (merge sort's scratch, std::stable_sort's
    // buffer, the inversion count's, --stabilite's positions) taken once
    // before anything is written:
    // a limit of the process that leaves no room for it refuses the run
    // here, never after the heading.
    const uint64_t reste =
        (octetsParElementStats(options) - 2 * sizeof(int64_t)) *
        static_cast<uint64_t>(plusGrande);
    if (!reserverTas(static_cast<std::size_t>(reste))) throw std::bad_alloc();
    const Banc banc{programme, options, table.get(), travail,
                    rapport,   sortie,  delai};
    ecrireLigne(sortie, rapport.entete());
    for (const int64_t taille : options.tailles) {
      for (const Forme& forme : options.formes) {
        mesurerEntree(banc, forme, taille);
      }
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: mémoire insuffisante pour mesurer %s\n",
                 programme, nombreElements(plusGrande).c_str());
    return STATUT_ECHEC;
  }
  return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* programme = nomProgramme(
      argc > 0 && argv[0] != nullptr ? argv[0] : nullptr, "tri-stats");

  const auto lu = lireOptionsStats(argc, argv);
  if (const auto* erreur = std::get_if<std::string>(&lu)) {
    std::fprintf(stderr, "%s: %s\n%s\n", programme, erreur->c_str(),
                 USAGE_STATS);
    return STATUT_ECHEC;
  }
  OptionsStats options = std::get<OptionsStats>(lu);
  // --help reads no table: its file may be absent, or standard input a
  // terminal that would wait.
  if (options.aide) {
    aide();
    return SortieStandard().terminer(programme) ? 0 : STATUT_ECHEC;
  }
  if (!options.fichier.empty() && !lireTableDuFichier(programme, options)) {
    return STATUT_ECHEC;
  }
  if (!options.trace.empty()) {
    SortieStandard sortie;
    const std::string texte = trace(options);
    std::fwrite(texte.data(), 1, texte.size(), stdout);
    return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
  }

  const int64_t plusGrande =
      *std::max_element(options.tailles.begin(), options.tailles.end());
  if (!tientEnMemoire(programme, options, plusGrande)) return STATUT_ECHEC;
  if (const auto annonce = annonceMesureLongue(options)) {
    std::fprintf(stderr, "%s: %s\n", programme, annonce->c_str());
  }
  return mesurer(programme, options, plusGrande);
}
