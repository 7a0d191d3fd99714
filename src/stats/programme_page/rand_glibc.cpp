// rand() and srand() as the GNU C library draws them, for the page's
// program: the C library of the WebAssembly build draws another sequence
// (after srand(1): 0, 740882966, 1616430695 where glibc gives 1804289383,
// 846930886, 1681692777), and the shapes of -e, tri's table among them, are
// those of glibc's draws. Linked into that build only, these definitions
// take the place of its C library's, so that the shapes' code runs
// unchanged. Written from the generator's published description; a native
// test compiles this file under other names (TRI_RAND, TRI_SRAND) and
// holds its first 10^6 draws to the C library's where that library is
// glibc.
//
// glibc's rand() is its random() with the default state of 31 words, an
// additive feedback generator over 32-bit words:
//   r[0] = s, the seed (1 for a seed of 0), as a signed 32-bit value;
//   r[i] = 16807 r[i-1] mod (2^31 - 1) for i from 1 to 30, the remainder
//          taken from 0 to 2^31 - 2 (the multiplication made in 64 bits);
//   r[i] = r[i-31] for i from 31 to 33;
//   r[i] = r[i-3] + r[i-31] mod 2^32 from i = 34 on;
// and its k-th output (from 0) is r[k+344] >> 1: the 310 words r[34] to
// r[343] are drawn and discarded. Before any srand(), it draws as after
// srand(1).

#include <array>
#include <cstddef>
#include <cstdint>

#ifndef TRI_RAND
#define TRI_RAND rand
#endif
#ifndef TRI_SRAND
#define TRI_SRAND srand
#endif

namespace {

class Generateur {
 public:
  void semer(unsigned int graine) {
    constexpr int64_t MODULE = 2147483647;  // 2^31 - 1, a prime
    constexpr int64_t MULTIPLICATEUR = 16807;
    std::array<int32_t, SEMES> r{};
    r[0] = static_cast<int32_t>(graine == 0 ? 1u : graine);
    for (std::size_t i = 1; i < SEMES; ++i) {
      int64_t x = MULTIPLICATEUR * r[i - 1] % MODULE;
      if (x < 0) x += MODULE;
      r[i] = static_cast<int32_t>(x);
    }
    // The window holds r[i-31] to r[i-1] for the next i, 34: r[3] to r[30],
    // then r[31] to r[33], copies of r[0] to r[2].
    for (std::size_t k = 0; k < FENETRE; ++k) {
      fenetre_[k] = static_cast<uint32_t>(r[(k + 3) % SEMES]);
    }
    ancien_ = 0;
    for (int k = 0; k < ECARTES; ++k) suivant();
    seme_ = true;
  }

  int tirer() {
    if (!seme_) semer(1);
    return static_cast<int>(suivant() >> 1);
  }

 private:
  // r[0] to r[30] come from the seed; each later word from two in a window
  // of the last 31.
  static constexpr std::size_t SEMES = 31;
  static constexpr std::size_t FENETRE = 31;
  static constexpr std::size_t RETARD = 3;  // r[i-3], beside r[i-31]
  static constexpr int ECARTES = 310;       // r[34] to r[343]

  // r[i], in place of r[i-31], the oldest of the window (at ancien_),
  // which r[i-3] follows by 31 - 3 places.
  uint32_t suivant() {
    const uint32_t r =
        fenetre_[ancien_] + fenetre_[(ancien_ + FENETRE - RETARD) % FENETRE];
    fenetre_[ancien_] = r;
    ancien_ = (ancien_ + 1) % FENETRE;
    return r;
  }

  std::array<uint32_t, FENETRE> fenetre_{};
  std::size_t ancien_ = 0;
  bool seme_ = false;
};

// The program has one generator, as the C library has, and one thread.
Generateur generateur;

}  // namespace

extern "C" int TRI_RAND(void) { return generateur.tirer(); }

extern "C" void TRI_SRAND(unsigned int graine) { generateur.semer(graine); }
