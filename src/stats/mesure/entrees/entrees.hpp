// tri-stats' input shapes: the orders of the program's values that its sorts
// are measured on (the table tri makes, sorted either way, nearly sorted,
// one value, or another number of distinct values; and the orders that
// benchmark suites run: rising then falling, teeth, a sorted table with a
// tail as drawn, a sorted table with its smallest element last), and the
// distinct values 0 to n - 1 shuffled, each made from the generator's first
// draws, the same on every run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "utils.hpp"

struct Forme {
  enum class Genre {
    aleatoire,     // the table tri makes
    croissante,    // its values, ascending
    decroissante,  // its values, descending
    presqueTriee,  // ascending, then ceil(taille / 100) random exchanges
    permutation,   // 0 to taille - 1, shuffled by Fisher and Yates
    constante,     // taille copies of the first draw
    valeurs,       // the first draws modulo K
    orgue,         // its first half ascending, then its second descending
    dents,         // K consecutive stretches, each ascending
    queue,         // its first draws ascending, the last P% as drawn
    decalee,       // ascending, its smallest element moved to the end
    donnee,        // a table given by --table or --fichier, named "table"
  };
  Genre genre = Genre::aleatoire;
  int64_t valeurs = BORNE_VALEURS;  // the bound of the draws: K, or 50
  int64_t parametre = 0;            // the K of dents:K, the P of queue:P
  std::string nom = "aleatoire";    // as written on the command line
  // The given table's values, shared by the copies of the options.
  std::shared_ptr<const std::vector<int64_t>> donnees = nullptr;
};

// Fills T[0, taille) (taille >= 1) with the shape `forme`, from the
// generator restarted in its unseeded state (srand(1)): for `aleatoire`, the
// table tri makes for that size; of a given table, its first taille values
// (taille at most its size): the whole for a measure, a start of it for an
// estimate.
void remplirEntree(const Forme& forme, int64_t* T, int64_t taille);

// Fills T[0, taille) with the shape `forme` from the generator's next
// draws, where the last table left it (--tables' next tables); a given
// table is copied again.
void tirerEntree(const Forme& forme, int64_t* T, int64_t taille);
