// Making each input shape's table from the generator's draws.

#include "entrees.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "contrat.hpp"
#include "utils.hpp"

void remplirEntree(const Forme& forme, int64_t* T, int64_t taille) {
  std::srand(1);
  tirerEntree(forme, T, taille);
}

void tirerEntree(const Forme& forme, int64_t* T, int64_t taille) {
  const auto fin = T + taille;
  switch (forme.genre) {
    case Forme::Genre::aleatoire:
    case Forme::Genre::valeurs:
      remplirTab(T, taille, forme.valeurs);
      break;
    case Forme::Genre::croissante:
      remplirTab(T, taille, BORNE_VALEURS);
      std::sort(T, fin);
      break;
    case Forme::Genre::decroissante:
      remplirTab(T, taille, BORNE_VALEURS);
      std::sort(T, fin, std::greater<>());
      break;
    case Forme::Genre::presqueTriee: {
      remplirTab(T, taille, BORNE_VALEURS);
      std::sort(T, fin);
      // The draws go on after the table's: ceil(taille / 100) exchanges of
      // two positions anywhere (one of neighbours would mostly exchange
      // equal values), p drawn before q.
      const int64_t echanges = (taille + 99) / 100;
      for (int64_t k = 0; k < echanges; ++k) {
        const int64_t p = static_cast<int64_t>(std::rand()) % taille;
        const int64_t q = static_cast<int64_t>(std::rand()) % taille;
        std::swap(T[p], T[q]);
      }
      break;
    }
    case Forme::Genre::permutation:
      // Fisher and Yates: A[k] = k, then each position from the last down
      // to 1 exchanged with one drawn at or below it.
      for (int64_t k = 0; k < taille; ++k) T[k] = k;
      for (int64_t k = taille - 1; k >= 1; --k) {
        const int64_t j = static_cast<int64_t>(std::rand()) % (k + 1);
        std::swap(T[k], T[j]);
      }
      break;
    case Forme::Genre::constante:
      std::fill(T, fin, static_cast<int64_t>(std::rand()) % BORNE_VALEURS);
      break;
    case Forme::Genre::orgue: {
      // The first ceil(taille / 2) draws rise, the others fall.
      remplirTab(T, taille, BORNE_VALEURS);
      const auto sommet = T + (taille + 1) / 2;
      std::sort(T, sommet);
      std::sort(sommet, fin, std::greater<>());
      break;
    }
    case Forme::Genre::dents: {
      // Tooth t holds [floor(t n / K), floor((t + 1) n / K)). With K >= n
      // every tooth holds one element or none: the draws as they are.
      remplirTab(T, taille, BORNE_VALEURS);
      const int64_t dents = forme.parametre;
      for (int64_t t = 0; dents < taille && t < dents; ++t) {
        std::sort(T + t * taille / dents, T + (t + 1) * taille / dents);
      }
      break;
    }
    case Forme::Genre::queue: {
      // m = ceil(P n / 100) draws at the end stay as drawn.
      remplirTab(T, taille, BORNE_VALEURS);
      const int64_t m = (forme.parametre * taille + 99) / 100;
      std::sort(T, fin - m);
      break;
    }
    case Forme::Genre::decalee:
      remplirTab(T, taille, BORNE_VALEURS);
      std::sort(T, fin);
      std::rotate(T, T + 1, fin);  // the smallest goes last
      break;
    case Forme::Genre::donnee:
      TRI_PRECONDITION(static_cast<uint64_t>(taille) <= forme.donnees->size());
      std::copy_n(forme.donnees->begin(), taille, T);
      break;
  }
}
