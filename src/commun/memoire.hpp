// What a run needs and what a room allows: the need at the run's peak from
// its size and the bytes an element, whether it fits in a room, the largest
// size that does, the size a refusal advises and the refusal's words. Pure
// arithmetic: the room itself comes from place_systeme.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Bytes a run takes for each element of its table, as the table of the
// sorts gives them (octetsParElementTri, octetsParElementMesure), and the
// bytes it takes whatever its size (tri-stats' cache model): a fixed part
// spread over the elements would make a refusal at a large size advise a
// size whose need it understates.
struct ParElement {
  uint64_t octets;
  uint64_t fixes = 0;
};

// Room a program of the project takes besides its tables: its code, its
// stack, the C library's buffers, the display's block, and the pages that
// the system charges to a process around what it asked for.
inline constexpr uint64_t MARGE_PROGRAMME = uint64_t{8} << 20;

// Bytes a run of `taille` elements needs at its peak, at `octets` bytes an
// element: octets.octets * taille + octets.fixes + MARGE_PROGRAMME.
uint64_t besoinMemoire(ParElement octets, int64_t taille);

// Whether such a run fits in `place` bytes; where the room is not known, it
// is taken to fit.
bool tientDans(ParElement octets, int64_t taille,
               std::optional<uint64_t> place);

// The largest size whose run needs at most `place` bytes (0 when none does).
int64_t tailleMaximale(ParElement octets, uint64_t place);

// The size a refusal advises for `place` bytes: the largest that fits in
// what is left once a reserve of 1/32 of `place` (4 MiB at least) is set
// aside, so that the advice still fits when the room has moved a little by
// the time it is tried (a cgroup's usage is only exact to a few pages a
// processor).
int64_t tailleConseillee(ParElement octets, uint64_t place);

// The refusal of such a run, on one line: "<programme>: mémoire insuffisante
// pour <objet> : il faut X, Y disponibles ; essayez une taille d'au plus N",
// or, for a table the user gave, "essayez une table d'au plus N valeurs".
enum class Conseil { taille, table };
std::string messageRefus(const char* programme, const std::string& objet,
                         ParElement octets, int64_t taille, uint64_t place,
                         Conseil conseil = Conseil::taille);

// `octets` for a message, in Mio below 1 Gio (a whole number) and in Gio
// above (one decimal, with a decimal comma): "512 Mio", "22,6 Gio". Rounded
// up for a need and down for what is available, so that a refusal never
// shows a need that seems to fit.
enum class Arrondi { bas, haut };
std::string octetsLisibles(uint64_t octets, Arrondi arrondi);
