// The frames' layout: a column a position, each a bar and its gap; the
// gaps carry the range's outline and a merge's split, so that no mark is
// drawn over a bar and every bar shows its whole colour. The columns share
// the frame's width, which the title and captions may make wider than
// the columns' own. Right under the bars, a foot of the value's colour at
// every position (a zero stands there too), then the mark of the element
// placed, the values where they fit. Everything is laid out from named
// sizes and the pixel font's exact widths, so that it lies inside the
// frame at every size.

#include "animation_trace.hpp"

#include <algorithm>
#include <cmath>

#include "algorithmes.hpp"
#include "police_pixels.hpp"
#include "stats/mesure/trace/limites_trace.hpp"
#include "trace_texte.hpp"

namespace {

// Geometry, in pixels.
constexpr int MARGE = 12;
constexpr int ECHELLE = 2;  // the title's and caption's scale
constexpr int HAUTEUR_TEXTE = HAUTEUR_POLICE * ECHELLE;
constexpr int Y_TITRE = MARGE;
constexpr int Y_LEGENDE = Y_TITRE + HAUTEUR_TEXTE + 4;
constexpr int ECART_COMPTEUR = 24;  // between the caption and the counter
// Columns at least as wide as the SVG strip's cells: square cells up to
// 32 positions, then a share of 800 pixels, never less than 4; wider where
// the texts make the frame wider. A column's gap is an eighth of it,
// between 1 and 3 pixels: the outline's sides are drawn in it.
constexpr int COLONNE_CARREE = 24;
constexpr std::size_t POSITIONS_CARREES = 32;
constexpr int LARGEUR_COLONNES = 800;
constexpr int COLONNE_MIN = 4;
constexpr int VIDE_MAX = COLONNE_CARREE / 8;
// The range's outline: lines this thick above and below, its sides in
// the gaps.
constexpr int TRAIT = 2;
constexpr int HAUT_CADRE = Y_LEGENDE + HAUTEUR_TEXTE + 10;
constexpr int HAUT_BARRES = HAUT_CADRE + TRAIT + 3;
constexpr int HAUTEUR_BARRES = 150;
constexpr int PIED = HAUT_BARRES + HAUTEUR_BARRES;
constexpr int HAUTEUR_PIED = 8;
constexpr int MARQUE = PIED + HAUTEUR_PIED + 3;
constexpr int HAUTEUR_MARQUE = 5;
constexpr int MARQUE_MIN = 8;  // the placed element's mark, at the least
constexpr int VALEURS = MARQUE + HAUTEUR_MARQUE + 3;
constexpr int BAS_CADRE = VALEURS + (LIGNE_DE_BASE + 1) + 3;
constexpr int HAUTEUR = BAS_CADRE + TRAIT + MARGE;
// A merge's split: dashes of this many pixels, and the blanks between.
constexpr int TIRET = 4, BLANC_TIRET = 3;

// How long a frame stays, in hundredths of a second.
constexpr int DELAI_ENTREE = 150;
constexpr int DELAI_ETAPE = 60;
constexpr int DELAI_FIN = 300;

// The palette's fixed colours, before the map's.
constexpr uint8_t BLANC = 0, NOIR = 1, GRIS = 2, GRIS_CLAIR = 3;
constexpr Couleur FIXES[] = {{0xff, 0xff, 0xff},
                             {0x00, 0x00, 0x00},
                             {0x44, 0x44, 0x44},
                             {0x99, 0x99, 0x99}};

// b - a, exact in unsigned 64 bits where it may leave int64_t.
long double ecart(int64_t a, int64_t b) {
  return static_cast<long double>(static_cast<uint64_t>(b) -
                                  static_cast<uint64_t>(a));
}

}  // namespace

AnimationTrace::AnimationTrace(const Trace& trace)
    : trace_(trace), tables_(tables(trace)), titre_(titreTrace(trace)) {
  TRI_PRECONDITION(!trace.depart.empty() &&
                   trace.depart.size() <=
                       static_cast<std::size_t>(TRACE_GIF_MAX));
  const std::size_t n = trace.depart.size();
  const auto [pMin, pMax] =
      std::minmax_element(trace.depart.begin(), trace.depart.end());
  bas_ = std::min<int64_t>(0, *pMin);
  haut_ = std::max<int64_t>(0, *pMax);

  palette_.assign(std::begin(FIXES), std::end(FIXES));
  std::vector<int64_t> valeurs = trace.depart;
  std::sort(valeurs.begin(), valeurs.end());
  valeurs.erase(std::unique(valeurs.begin(), valeurs.end()), valeurs.end());
  for (const int64_t v : valeurs) {
    const Couleur c = viridisEntre(v, *pMin, *pMax);
    // Close values may share a colour: each colour is written once.
    auto p = std::find_if(
        palette_.begin() + std::size(FIXES), palette_.end(),
        [c](Couleur d) { return c.r == d.r && c.g == d.g && c.b == d.b; });
    if (p == palette_.end()) p = palette_.insert(p, c);
    teintes_.emplace_back(v, static_cast<uint8_t>(p - palette_.begin()));
  }

  int texte = largeurPixels(titre_, ECHELLE);
  for (std::size_t k = 0; k < images(); ++k) {
    const std::string c = compteur(k);
    texte = std::max(
        texte,
        largeurPixels(k == 0 ? "entrée" : legendeEtape(trace.etapes[k - 1]),
                      ECHELLE) +
            (c.empty() ? 0 : ECART_COMPTEUR + largeurPixels(c, ECHELLE)));
  }
  const int positions = static_cast<int>(n);
  const int propre = n <= POSITIONS_CARREES
                         ? COLONNE_CARREE
                         : std::max(COLONNE_MIN, LARGEUR_COLONNES / positions);
  // The texts' width, between the margins, shared by the columns where
  // theirs is narrower: six elements' bars spanned a third of the frame.
  colonne_ = std::max(propre, texte / positions);
  const int vide = std::clamp(colonne_ / 8, 1, VIDE_MAX);
  barre_ = colonne_ - vide;
  gauche_ = MARGE + vide;  // the gap before the first column is the margin's
  zero_ = y(0);
  largeur_ = std::max(x(n) + MARGE, MARGE + texte + MARGE);
  hauteur_ = HAUTEUR;
}

uint8_t AnimationTrace::teinte(int64_t v) const {
  const auto p = std::lower_bound(teintes_.begin(), teintes_.end(), v,
                                  [](const std::pair<int64_t, uint8_t>& t,
                                     int64_t w) { return t.first < w; });
  TRI_PRECONDITION(p != teintes_.end() && p->first == v);
  return p->second;
}

int AnimationTrace::y(int64_t v) const {
  if (haut_ == bas_) return HAUT_BARRES + HAUTEUR_BARRES;  // every value 0
  return HAUT_BARRES +
         static_cast<int>(std::lround(HAUTEUR_BARRES * ecart(v, haut_) /
                                      ecart(bas_, haut_)));
}

std::string AnimationTrace::compteur(std::size_t k) const {
  if (trace_.etapes.empty()) return "";
  return "étape " + std::to_string(k) + "/" +
         std::to_string(trace_.etapes.size());
}

int AnimationTrace::delai(std::size_t k) const {
  TRI_PRECONDITION(k < images());
  return k + 1 == images() ? DELAI_FIN : k == 0 ? DELAI_ENTREE : DELAI_ETAPE;
}

std::string AnimationTrace::disposition() const {
  return std::string("tri-stats trace ") + trace_.algorithme->lettre +
         ": n=" + std::to_string(trace_.depart.size()) +
         " colonne=" + std::to_string(colonne_) +
         " barre=" + std::to_string(barre_) +
         " gauche=" + std::to_string(gauche_) +
         " haut=" + std::to_string(HAUT_BARRES) +
         " hauteur=" + std::to_string(HAUTEUR_BARRES) +
         " zero=" + std::to_string(zero_) + " pied=" + std::to_string(PIED) +
         " hauteur_pied=" + std::to_string(HAUTEUR_PIED);
}

ImageIndexee AnimationTrace::image(std::size_t k) const {
  TRI_PRECONDITION(k < images());
  const std::vector<int64_t>& table = tables_[k];
  const std::size_t n = table.size();
  const int vide = colonne_ - barre_;
  ImageIndexee im(largeur_, hauteur_, BLANC);
  if (bas_ < 0)
    im.remplir(gauche_ - vide, zero_, x(n) - gauche_ + vide, 1, GRIS_CLAIR);

  const EtapeTracee* e = k == 0 ? nullptr : &trace_.etapes[k - 1];
  if (e != nullptr) {
    // The range's outline, its sides in the gaps on each side of it.
    const int gauche = x(e->first) - vide, droite = x(e->size);
    im.remplir(gauche, HAUT_CADRE, droite - gauche, TRAIT, NOIR);
    im.remplir(gauche, BAS_CADRE, droite - gauche, TRAIT, NOIR);
    im.remplir(gauche, HAUT_CADRE, vide, BAS_CADRE + TRAIT - HAUT_CADRE, NOIR);
    im.remplir(droite - vide, HAUT_CADRE, vide, BAS_CADRE + TRAIT - HAUT_CADRE,
               NOIR);
    if (e->operation == Operation::fusion) {
      for (int j = HAUT_CADRE + TRAIT; j < BAS_CADRE;
           j += TIRET + BLANC_TIRET) {
        im.remplir(x(e->middle) - vide, j, vide, std::min(TIRET, BAS_CADRE - j),
                   NOIR);
      }
    }
  }
  for (std::size_t p = 0; p < n; ++p) {
    const int64_t v = table[p];
    const uint8_t c = teinte(v);
    const int haut = y(v);
    if (v > 0) {
      const int sommet = std::min(haut, zero_ - 1);  // a pixel at the least
      im.remplir(x(p), sommet, barre_, zero_ - sommet, c);
    } else if (v < 0) {
      im.remplir(x(p), zero_, barre_, std::max(haut - zero_, 1), c);
    }
    im.remplir(x(p), PIED, barre_, HAUTEUR_PIED, c);
    const std::string texte = std::to_string(v);
    const int l = largeurPixels(texte, 1);
    if (l + 1 <= colonne_) {
      dessinerTexte(im, x(p) + (barre_ - l) / 2, VALEURS, texte, 1, NOIR);
    }
  }
  if (e != nullptr && e->operation != Operation::fusion) {
    const int l = std::max(barre_, MARQUE_MIN);
    im.remplir(x(e->position) + (barre_ - l) / 2, MARQUE, l, HAUTEUR_MARQUE,
               NOIR);
  }
  dessinerTexte(im, MARGE, Y_TITRE, titre_, ECHELLE, NOIR);
  dessinerTexte(im, MARGE, Y_LEGENDE,
                e == nullptr ? "entrée" : legendeEtape(*e), ECHELLE, NOIR);
  const std::string c = compteur(k);
  if (!c.empty()) {
    dessinerTexte(im, largeur_ - MARGE - largeurPixels(c, ECHELLE), Y_LEGENDE,
                  c, ECHELLE, GRIS);
  }
  return im;
}
