// The glyphs, a row a string ('#' ink, '.' blank), each as wide as its
// shape needs: narrow marks and i, l, t take less room than m and w.
// Lower case letters stand on rows 2 to 6 (their accents on rows 0 and 1),
// capitals and digits on rows 0 to 6, descenders on rows 7 and 8; rows not
// given are blank.

#include "police_pixels.hpp"

#include <cstring>

namespace {

// A row left out of a glyph's initializer is a null pointer, which the code below takes as
// "nothing here". No width is stored: it is the length of row 0, so row 0 must be given even when
// it is blank, as the dots of 'a' or 'c' show.
struct Glyphe {
  char32_t c;
  const char* lignes[HAUTEUR_POLICE];
};

// The bodies shared by a letter and its accented forms, rows 2 to 6.
#define CORPS_A ".###.", "....#", ".####", "#...#", ".####"
// Each of these macros expands to a comma-separated run of row strings, so it fills several places
// of `lignes` at once. This body is four columns wide: 'c' and 'ç' put their own four-column blank
// rows above it, since the five-column accents would not match.
#define CORPS_C ".###", "#...", "#...", "#...", ".###"
#define CORPS_E ".###.", "#...#", "#####", "#....", ".###."
// Three columns wide, which is why 'î' and 'ï' spell out their accent rows instead of using
// CIRCONFLEXE and TREMA.
#define CORPS_I "##.", ".#.", ".#.", ".#.", "###"
#define CORPS_O ".###.", "#...#", "#...#", "#...#", ".###."
#define CORPS_U "#...#", "#...#", "#...#", "#...#", ".####"
// Seven rows, not five: the last two are the descender, so with two rows above it the glyph
// reaches row 8.
#define CORPS_Y "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."
// Accents on rows 0 and 1, five columns wide (three for i).
#define AIGU "...#.", "..#.."
#define GRAVE ".#...", "..#.."
#define CIRCONFLEXE "..#..", ".#.#."
// The second row is blank but must be present: without it the letter's body would move up a row.
#define TREMA ".#.#.", "....."

// Searched from the top, so of two entries for one character only the first would be found.
// Accented letters are single code points: an 'e' followed by a combining accent is two
// characters, and the accent has no entry.
constexpr Glyphe GLYPHES[] = {
    {U' ', {"...", "...", "...", "...", "...", "...", "..."}},
    {U'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {U'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {U'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {U'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {U'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {U'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {U'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {U'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {U'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {U'a', {".....", ".....", CORPS_A}},
    {U'b', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####."}},
    {U'c', {"....", "....", CORPS_C}},
    {U'd', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"}},
    {U'e', {".....", ".....", CORPS_E}},
    {U'f', {"..##", ".#..", "###.", ".#..", ".#..", ".#..", ".#.."}},
    {U'g',
     {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#",
      ".###."}},
    {U'h', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    {U'i', {".#.", "...", CORPS_I}},
    {U'j', {"..#", "...", ".##", "..#", "..#", "..#", "..#", "..#", "##."}},
    {U'k', {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"}},
    {U'l', {"##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {U'm', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {U'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    {U'o', {".....", ".....", CORPS_O}},
    {U'p',
     {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....",
      "#...."}},
    {U'q',
     {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#",
      "....#"}},
    {U'r', {"....", "....", "#.##", "##..", "#...", "#...", "#..."}},
    {U's', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {U't', {".#..", ".#..", "###.", ".#..", ".#..", ".#..", "..##"}},
    {U'u', {".....", ".....", CORPS_U}},
    {U'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {U'w', {".....", ".....", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {U'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {U'y', {".....", ".....", CORPS_Y}},
    {U'z', {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"}},
    {U'à', {GRAVE, CORPS_A}},
    {U'â', {CIRCONFLEXE, CORPS_A}},
    {U'ä', {TREMA, CORPS_A}},
    {U'ç', {"....", "....", CORPS_C, "..#.", ".##."}},
    {U'é', {AIGU, CORPS_E}},
    {U'è', {GRAVE, CORPS_E}},
    {U'ê', {CIRCONFLEXE, CORPS_E}},
    {U'ë', {TREMA, CORPS_E}},
    {U'î', {".#.", "#.#", CORPS_I}},
    {U'ï', {"#.#", "...", CORPS_I}},
    {U'ô', {CIRCONFLEXE, CORPS_O}},
    {U'ö', {TREMA, CORPS_O}},
    {U'ù', {GRAVE, CORPS_U}},
    {U'û', {CIRCONFLEXE, CORPS_U}},
    {U'ü', {TREMA, CORPS_U}},
    {U'ÿ', {TREMA, CORPS_Y}},
    {U'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {U'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {U'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {U'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {U'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {U'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {U'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {U'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {U'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {U'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {U'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {U'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {U'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {U'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {U'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {U'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {U'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {U'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {U'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {U'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {U'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {U'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {U'[', {"###", "#..", "#..", "#..", "#..", "#..", "###"}},
    {U']', {"###", "..#", "..#", "..#", "..#", "..#", "###"}},
    {U'(', {"..#", ".#.", "#..", "#..", "#..", ".#.", "..#"}},
    {U')', {"#..", ".#.", "..#", "..#", "..#", ".#.", "#.."}},
    {U',', {"..", "..", "..", "..", "..", "..", ".#", "#."}},
    {U'.', {".", ".", ".", ".", ".", ".", "#"}},
    {U':', {".", ".", ".", "#", ".", ".", "#"}},
    {U';', {"..", "..", "..", ".#", "..", "..", ".#", "#."}},
    {U'-', {"....", "....", "....", "....", "####"}},
    {U'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {U'\'', {"#", "#"}},
    {U'=', {"....", "....", "....", "####", "....", "####"}},
    {U'+', {".....", ".....", "..#..", "..#..", "#####", "..#..", "..#.."}},
    {U'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
};

#undef CORPS_A
#undef CORPS_C
#undef CORPS_E
#undef CORPS_I
#undef CORPS_O
#undef CORPS_U
#undef CORPS_Y
#undef AIGU
#undef GRAVE
#undef CIRCONFLEXE
#undef TREMA

// Every glyph's rows are as wide as its first, and made of '#' and '.'.
constexpr bool bienFormes() {
  // Evaluated at compile time over the whole table, so a glyph typed with a short or long row
  // stops the build instead of being drawn wrong.
  for (const Glyphe& g : GLYPHES) {
    std::size_t l = 0;
    while (g.lignes[0][l] != '\0') ++l;
    for (const char* ligne : g.lignes) {
      // Skips a missing row but still checks those after it. Drawing stops at the first missing
      // row, so a blank row between inked ones has to be written out in dots, as in '=' or ':'.
      if (ligne == nullptr) continue;
      std::size_t k = 0;
      for (; ligne[k] != '\0'; ++k) {
        if (ligne[k] != '#' && ligne[k] != '.') return false;
      }
      // For example, a four-column "...." above a five-column ".###." gives k = 5 against l = 4
      // and fails.
      if (k != l) return false;
    }
  }
  return true;
}
// dessinerTexte relies on this: it reads each row up to row 0's width without looking for the
// row's end.
static_assert(bienFormes(), "a glyph of the font is ragged");

// The pointer leads into the constant table, so it stays valid for the whole run and nobody frees
// it.
const Glyphe* glyphe(char32_t c) {
  for (const Glyphe& g : GLYPHES) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

int largeurGlyphe(const Glyphe& g) {
  return static_cast<int>(std::strlen(g.lignes[0]));
}

// The characters of `texte`, decoded from UTF-8 one by one: `f` gets each
// one's glyph, null where the font has none (or the byte is not UTF-8).
template <typename F>
void pourChaqueCaractere(std::string_view texte, F f) {
  for (std::size_t k = 0; k < texte.size();) {
    // Unsigned, because a plain char may be signed: 0xC3 would then be negative and pass for ASCII
    // in the test below.
    const auto octet = static_cast<unsigned char>(texte[k]);
    // The lead byte gives the sequence's length. A stray continuation byte (0x80 to 0xBF) also
    // lands on 2 here; the test of `valide` turns it down.
    const std::size_t longueur = octet < 0x80   ? 1
                                 : octet < 0xE0 ? 2
                                 : octet < 0xF0 ? 3
                                                : 4;
    // Keeps the lead byte's payload bits; the loop adds six more from each following byte. 'é' is
    // C3 A9: 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = longueur == 1 ? octet
                 : longueur == 2
                     ? octet & 0x1Fu
                     : (longueur == 3 ? octet & 0x0Fu : octet & 0x07u);
    // The length test must come before the loop: a sequence cut off by the end of the text would
    // otherwise be read past its last byte.
    bool valide = (octet & 0xC0u) != 0x80u && k + longueur <= texte.size();
    for (std::size_t j = 1; valide && j < longueur; ++j) {
      const auto suite = static_cast<unsigned char>(texte[k + j]);
      valide = (suite & 0xC0u) == 0x80u;
      c = (c << 6) | (suite & 0x3Fu);
    }
    f(valide ? glyphe(c) : nullptr);
    // After a bad sequence, moves on by one byte only, so that a good character right behind it is
    // kept: C3 followed by 'a' gives one null, then the glyph of 'a'.
    k += valide ? longueur : 1;
  }
}

// As pourChaqueCaractere, a character without a glyph drawn as '?': the
// texts are checked to be covered, and a miss never reaches past the font.
template <typename F>
void pourChaqueGlyphe(std::string_view texte, F f) {
  // Dereferenced without a test, so '?' must stay in GLYPHES. Being static, it is looked up only
  // once for each type of `f`.
  static const Glyphe& inconnu = *glyphe(U'?');
  pourChaqueCaractere(texte,
                      [&](const Glyphe* g) { f(g != nullptr ? *g : inconnu); });
}

}  // namespace

// Goes through pourChaqueCaractere because pourChaqueGlyphe would replace a miss with '?' and hide
// it. An empty text is covered.
bool couvert(std::string_view texte) {
  bool tout = true;
  pourChaqueCaractere(texte,
                      [&](const Glyphe* g) { tout = tout && g != nullptr; });
  return tout;
}

int largeurPixels(std::string_view texte, int echelle) {
  TRI_PRECONDITION(couvert(texte) && echelle >= 1);
  int l = 0;
  pourChaqueGlyphe(texte, [&](const Glyphe& g) {
    l += (largeurGlyphe(g) + ESPACE_POLICE) * echelle;
  });
  // Takes off the gap counted after the last glyph. "il" at scale 2 is (3 + 3) * 2 pixels plus one
  // gap of 2 * ESPACE_POLICE. An empty text has no gap to take off and would come out negative
  // without the test.
  return l == 0 ? 0 : l - ESPACE_POLICE * echelle;
}

// (x, y) is the top left corner of row 0, the accents' row, not the baseline. Only ink is painted,
// so the background shows through the blanks, and remplir cuts whatever passes the image's edge.
void dessinerTexte(ImageIndexee& image, int x, int y, std::string_view texte,
                   int echelle, uint8_t couleur) {
  TRI_PRECONDITION(couvert(texte) && echelle >= 1);
  pourChaqueGlyphe(texte, [&](const Glyphe& g) {
    const int l = largeurGlyphe(g);
    // Both tests are needed: a short glyph ends at its first null row, while one that fills the
    // array has no null to stop at.
    for (int r = 0; r < HAUTEUR_POLICE && g.lignes[r] != nullptr; ++r) {
      for (int c = 0; c < l; ++c) {
        if (g.lignes[r][c] == '#') {
          // Each ink dot becomes a square of `echelle` pixels a side: at scale 3, row 2, column 4
          // is painted from (x + 12, y + 6), 3 by 3.
          image.remplir(x + c * echelle, y + r * echelle, echelle, echelle,
                        couleur);
        }
      }
    }
    // The same advance as in largeurPixels; the two must change together, or measured and drawn
    // widths would differ. `x` is this function's own copy, so the caller's position does not
    // move.
    x += (l + ESPACE_POLICE) * echelle;
  });
}
