// tri-stats: counts what each of tri's sorts does on the table tri would
// make, or on other orders of the same values, beside the standard library's
// sorts, and times the program's own sort on it.
//
//   tri-stats [--csv] [--theorie] [--stabilite] [-a lettres] [-e formes]
//             taille...
//   tri-stats --trace lettre [--stabilite] [-e forme] [--csv | --svg] taille
//   tri-stats --trace lettre --gif [-e forme] taille
//   tri-stats --trace lettres --html [--stabilite] [-e forme] taille
//
// The driver checks what comes from outside (arguments, memory, the writes
// to standard output), runs the measures in the report's order and writes
// each row as soon as it is measured; the shapes, the measures and the
// report's forms live in the library.

#include <unistd.h>

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "commun/arguments.hpp"
#include "commun/sortie.hpp"
#include "stats/commande/options_stats.hpp"
#include "stats/execution/besoin.hpp"
#include "stats/execution/mesurer.hpp"
#include "stats/execution/tracer.hpp"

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
      "                  plus 200), --gif en GIF animé, une image par étape "
      "(au plus\n"
      "                  200, pour des diapositives)\n"
      "  --html          avec --trace lettres (une à trois parmi ifr) : une "
      "page qui\n"
      "                  joue les tris pas à pas, côte à côte, sur la même "
      "table\n"
      "  -h, --help      cette aide\n",
      USAGE_STATS);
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
  SortieStandard sortie;
  // --help reads no table: its file may be absent, or standard input a
  // terminal that would wait.
  if (options.aide) {
    aide();
    return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
  }
  if (!options.fichier.empty()) {
    if (const auto erreur = lireTableDuFichier(options)) {
      std::fprintf(stderr, "%s: %s\n", programme, erreur->c_str());
      return STATUT_ECHEC;
    }
  }
  if (!options.trace.empty()) {
    if (const auto refus = refusTrace(options, isatty(STDOUT_FILENO) == 1)) {
      std::fprintf(stderr, "%s: %s\n", programme, refus->c_str());
      return STATUT_ECHEC;
    }
    const std::string texte = traceDemandee(options);
    std::fwrite(texte.data(), 1, texte.size(), stdout);
    return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
  }

  if (const auto refus = refusMemoire(programme, options)) {
    std::fprintf(stderr, "%s\n", refus->c_str());
    return STATUT_ECHEC;
  }
  if (const auto annonce = annonceMesureLongue(options)) {
    std::fprintf(stderr, "%s: %s\n", programme, annonce->c_str());
  }
  if (!mesurer(programme, options, sortie)) return STATUT_ECHEC;
  return sortie.terminer(programme) ? 0 : STATUT_ECHEC;
}
