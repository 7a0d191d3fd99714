// Generation and display of the table: genTab and remplirTab draw from the
// C library's rand(); affichertab formats the line in a block of its own and
// writes it a block at a time, the small numbers copied from a table.

#include "utils.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

// The line is assembled in a buffer of this size and written a block at a
// time: a table of n elements makes a line of about 5n bytes, and one call
// per element would cost more than the formatting. The buffer is on the
// heap, so that the display runs on the smallest stacks; where it cannot be
// had, a small one on the stack does the same work in more writes.
constexpr std::size_t TAILLE_BLOC = std::size_t{1} << 16;
constexpr std::size_t TAILLE_BLOC_SECOURS = 256;

// Room that one element and what follows it can need: a sign, 19 digits,
// then " , " or " ]\n".
constexpr std::size_t PLACE_ELEMENT = 1 + 19 + 3;

// The decimal forms of 0 to 99, two characters a number: "0 " to "9 ", then
// "10" to "99". Copying both characters and advancing by the length avoids
// a branch on the length; what follows overwrites the padding. Measured:
// plain std::to_chars for every value is 2.63x slower on
// BM_affichertab/1000000.
constexpr char PETITS_NOMBRES[] =
    "0 1 2 3 4 5 6 7 8 9 1011121314151617181920212223242526272829303132333435"
    "36373839404142434445464748495051525354555657585960616263646566676869707172"
    "737475767778798081828384858687888990919293949596979899";

constexpr char OUVERTURE[] = "[ ";
constexpr char SEPARATEUR[] = " , ";
constexpr char FERMETURE[] = " ]\n";

// Collects output in texte[0, taille) and writes it to standard output a
// block at a time.
class Bloc {
 public:
  Bloc(char* texte, std::size_t taille)
      : texte_(texte), limite_(texte + taille), fin_(texte) {}

  // Stops taking output once a write has failed: the stream keeps the error
  // for the caller to find, and formatting the rest would be wasted.
  bool ecrire() {
    const auto n = static_cast<std::size_t>(fin_ - texte_);
    fin_ = texte_;
    ok_ = ok_ && std::fwrite(texte_, 1, n, stdout) == n;
    return ok_;
  }
  bool reserver() {
    return static_cast<std::size_t>(limite_ - fin_) >= PLACE_ELEMENT ||
           ecrire();
  }
  template <std::size_t N>
  void ajouter(const char (&litteral)[N]) {
    std::memcpy(fin_, litteral, N - 1);
    fin_ += N - 1;
  }
  void ajouter(int64_t v) {
    // The generated values have one or two digits: copy them from a table.
    const auto u = static_cast<uint64_t>(v);
    if (u < 100) {
      std::memcpy(fin_, &PETITS_NOMBRES[2 * u], 2);
      fin_ += 1 + (u >= 10);
    } else {
      fin_ = std::to_chars(fin_, limite_, v).ptr;
    }
  }

 private:
  char* texte_;
  char* limite_;
  char* fin_;
  bool ok_ = true;
};

}  // namespace

void genTab(int64_t* T, int64_t taille, int64_t MAX) {
  std::puts("rand def");
  remplirTab(T, taille, MAX);
}

void remplirTab(int64_t* T, int64_t taille, int64_t MAX) {
  for (int64_t i = 0; i < taille; ++i) {
    T[i] = static_cast<int64_t>(std::rand()) % MAX;
  }
}

void affichertab(const int64_t* T, int32_t s) {
  const std::unique_ptr<char[]> tas(new (std::nothrow) char[TAILLE_BLOC]);
  char secours[TAILLE_BLOC_SECOURS];
  Bloc bloc =
      tas ? Bloc(tas.get(), TAILLE_BLOC) : Bloc(secours, TAILLE_BLOC_SECOURS);
  bloc.ajouter(OUVERTURE);
  for (int32_t i = 0; i < s - 1; ++i) {
    if (!bloc.reserver()) return;
    bloc.ajouter(T[i]);
    bloc.ajouter(SEPARATEUR);
  }
  if (s >= 1) {
    if (!bloc.reserver()) return;
    bloc.ajouter(T[s - 1]);
    bloc.ajouter(FERMETURE);
  } else {
    bloc.ajouter("]\n");
  }
  bloc.ecrire();
}
