// The run loop: the tables taken once for the largest size, then each
// measure in the report's order, its row written as soon as it ends.

#include "mesurer.hpp"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "besoin.hpp"
#include "commun/allocateur.hpp"
#include "commun/arguments.hpp"
#include "stats/ecrits/rapport/progression.hpp"
#include "stats/ecrits/rapport/rapport.hpp"
#include "stats/mesure/attendu/attendu.hpp"
#include "stats/mesure/cache.hpp"
#include "stats/mesure/entrees/desordre.hpp"
#include "stats/mesure/entrees/entrees.hpp"
#include "stats/mesure/entrees/theorie.hpp"
#include "stats/mesure/mesures.hpp"
#include "stats/mesure/series.hpp"

namespace {

std::vector<std::string> noms(const std::vector<Forme>& formes) {
  std::vector<std::string> n;
  for (const Forme& f : formes) n.push_back(f.nom);
  return n;
}

// What every measure of a run shares: the tables, the cache model, the
// report, standard output and the progress line's delay.
struct Banc {
  const char* programme;
  const OptionsStats& options;
  int64_t* table;                 // the input, as large as the largest size
  std::vector<int64_t>& travail;  // the copy each sort works on
  Cache* cache;                   // with --cache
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
  std::optional<Desordre> d;
  if (tables == 0) {
    remplirEntree(forme, b.table, taille);
    const auto n = static_cast<uint64_t>(taille);
    if (b.options.theorie) t = analyserEntree(b.table, n, b.travail);
    if (b.options.desordre) d = desordre(b.table, n, b.travail);
  }
  for (const char lettre : b.options.algorithmes) {
    if (b.sortie.echec()) break;  // nothing more would reach the reader
    const TriMesure tri = algorithme(lettre).mesure;
    Mesure m{lettre, forme.nom, taille, {}, tri.comparaisonsSeules, t};
    m.desordre = d;
    Serie serie;
    {
      Progression progression(b.programme, lettre, taille, forme.nom.c_str(),
                              b.delai, tables);
      // One table's measure, the pairs of equal values followed with
      // --stabilite, each element read and written through the cache with
      // --cache.
      const auto mesurer = [&](const int64_t* table) {
        Releve r = b.options.stabilite
                       ? mesurerStabiliteAvec(tri, table, taille, b.travail)
                       : mesurerAvec(tri, table, taille, b.travail);
        if (b.cache != nullptr && tri.observer != nullptr) {
          r.defautsDeCache =
              defautsDeCache(tri.observer, table, static_cast<uint64_t>(taille),
                             *b.cache, b.travail);
        }
        return r;
      };
      if (tables == 0) {
        m.releve = mesurer(b.table);
      } else {
        serie = mesurerSerie(
            forme, taille, tables,
            {.theorie = b.options.theorie, .desordre = b.options.desordre},
            b.table, b.travail, mesurer,
            [&](uint64_t k) { progression.table(k); });
        m.serie = &serie;
      }
    }
    if (b.options.theorie) {
      m.attentes = attentes(algorithme(lettre), modele(forme),
                            static_cast<uint64_t>(taille));
    }
    ecrireLigne(b.sortie, b.rapport.ligne(m));
  }
}

}  // namespace

bool mesurer(const char* programme, const OptionsStats& options,
             SortieStandard& sortie) {
  const int64_t plusGrande = plusGrandeTaille(options);
  reglerAllocateur();
  const long delai = delaiProgression();
  const Rapport rapport({.csv = options.csv,
                         .theorie = options.theorie,
                         .desordre = options.desordre,
                         .niveauxCache = options.cache.size(),
                         .series = options.tables != 0,
                         .stabilite = options.stabilite,
                         .plusGrande = plusGrande,
                         .entrees = noms(options.formes)});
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
    std::optional<Cache> cache;
    if (!options.cache.empty()) cache.emplace(options.cache);
    const Banc banc{
        programme, options, table.get(), travail, cache ? &*cache : nullptr,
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
    return false;
  }
  return true;
}
