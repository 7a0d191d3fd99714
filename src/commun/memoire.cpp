// What a run needs and what a room allows, in arithmetic alone: the need
// at the run's peak, whether it fits, the largest size
// that does, the size a refusal advises and the refusal's words. Nothing
// here reads the system: the room comes from place_systeme.hpp.

#include "memoire.hpp"

#include <algorithm>

namespace {

// What a refusal's advice sets aside of the room: 1/32 of it, 4 MiB at
// least.
constexpr uint64_t RESERVE_MIN = uint64_t{4} << 20;
constexpr uint64_t RESERVE_PART = 32;

}  // namespace

uint64_t besoinMemoire(ParElement octets, int64_t taille) {
  return octets.octets * static_cast<uint64_t>(taille) + octets.fixes +
         MARGE_PROGRAMME;
}

bool tientDans(ParElement octets, int64_t taille,
               std::optional<uint64_t> place) {
  return !place || besoinMemoire(octets, taille) <= *place;
}

int64_t tailleMaximale(ParElement octets, uint64_t place) {
  if (place <= MARGE_PROGRAMME || place - MARGE_PROGRAMME <= octets.fixes) {
    return 0;
  }
  const uint64_t n = (place - MARGE_PROGRAMME - octets.fixes) / octets.octets;
  return n > INT64_MAX ? INT64_MAX : static_cast<int64_t>(n);
}

int64_t tailleConseillee(ParElement octets, uint64_t place) {
  const uint64_t reserve = std::max(RESERVE_MIN, place / RESERVE_PART);
  return place > reserve ? tailleMaximale(octets, place - reserve) : 0;
}

std::string messageRefus(const char* programme, const std::string& objet,
                         ParElement octets, int64_t taille, uint64_t place,
                         Conseil forme) {
  const int64_t possible = tailleConseillee(octets, place);
  const std::string conseil =
      possible < 1 ? std::string(
                         "libérez de la mémoire ou relevez les limites du "
                         "processus")
      : forme == Conseil::table
          ? "essayez une table d'au plus " + std::to_string(possible) +
                " valeurs"
          : "essayez une taille d'au plus " + std::to_string(possible);
  return std::string(programme) + ": mémoire insuffisante pour " + objet +
         " : il faut " +
         octetsLisibles(besoinMemoire(octets, taille), Arrondi::haut) + ", " +
         octetsLisibles(place, Arrondi::bas) + " disponibles ; " + conseil;
}

std::string octetsLisibles(uint64_t octets, Arrondi arrondi) {
  constexpr uint64_t MIO = uint64_t{1} << 20;
  constexpr uint64_t GIO = uint64_t{1} << 30;
  const bool haut = arrondi == Arrondi::haut;
  const uint64_t mio = octets / MIO + (haut && octets % MIO != 0);
  if (mio < 1024) return std::to_string(mio) + " Mio";
  // Tenths of a Gio, computed without overflowing 64 bits.
  const uint64_t fraction = octets % GIO * 10;
  const uint64_t dixiemes =
      octets / GIO * 10 + fraction / GIO + (haut && fraction % GIO != 0);
  return std::to_string(dixiemes / 10) + "," + std::to_string(dixiemes % 10) +
         " Gio";
}
