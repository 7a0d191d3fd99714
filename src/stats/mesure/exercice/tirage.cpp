// The exercises' tables from their seeds.

#include "tirage.hpp"

#include "contrat.hpp"

uint64_t Generateur::suivant() {
  uint64_t z = etat_ += 0x9e3779b97f4a7c15;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

uint64_t Generateur::entre(uint64_t n) {
  TRI_PRECONDITION(n > 0);
  // The largest multiple of n that 64 bits hold, less one: 2^64 - 2^64 % n.
  const uint64_t limite = UINT64_MAX - (UINT64_MAX % n + 1) % n;
  uint64_t x = suivant();
  while (x > limite) x = suivant();
  return x % n;
}

std::vector<int64_t> tableTiree(uint32_t graine, uint32_t tirage,
                                uint32_t taille) {
  // Each draw its own stream: the seed in the high half, the draw below.
  Generateur g((uint64_t{graine} << 32) | tirage);
  std::vector<int64_t> table(taille);
  for (int64_t& v : table) {
    v = 1 + static_cast<int64_t>(
                g.entre(static_cast<uint64_t>(VALEUR_EXERCICE_MAX)));
  }
  return table;
}

Essai preparerEssai(const Exercice& exercice) {
  for (uint32_t tirage = 0;; ++tirage) {
    Essai essai = essaiSur(
        exercice, tableTiree(exercice.graine, tirage, exercice.taille));
    essai.tirage = tirage;
    if (departage(essai) || tirage + 1 == TIRAGES_MAX) return essai;
  }
}
