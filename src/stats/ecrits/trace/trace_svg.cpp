// The trace as an SVG strip: one row a step (the input first), one column a
// position, each cell coloured from its value on viridis, a sequential map
// that colour-blind readers and greyscale prints read in order; the step's
// range outlined, its mark (the element placed, or a merge's split), a
// label a row, a title, a legend and a caption, on an opaque background.
// Plain SVG 1.1 shapes and text only, so that browsers and librsvg draw it
// alike. Everything is laid out from named sizes and from the texts' widths
// as DejaVu Sans draws them, so that every text and mark lies inside the
// picture at every size.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "trace_svg.hpp"

#include "couleurs.hpp"
#include "stats/ecrits/colonnes/alignement.hpp"
#include "stats/mesure/entrees/stabilite.hpp"

namespace {

// Geometry, in pixels (the picture's user units).
constexpr double MARGE = 16;                   // blank border around everything
constexpr double CELLULE_CARREE = 24;          // square cells up to...
constexpr std::size_t POSITIONS_CARREES = 32;  // ...this many positions,
constexpr double LARGEUR_CELLULES = 800;       // then share at most this,
constexpr double CELLULE_MIN = 4;   // never below TRACE_SVG_MAX's share of it
constexpr double HAUTEUR_MIN = 16;  // a row is never lower than its label
constexpr double ECART_ETIQUETTE = 8;  // between a row's label and its cells
constexpr double ECART_LEGENDE = 6;    // between the legend's parts
constexpr double LARGEUR_CARTE = 200;  // the legend's gradient...
constexpr double HAUTEUR_CARTE = 14;   // ...and its height, or a swatch's side
constexpr double MARQUE_MIN = 8;       // the placed element's bar, at the least
constexpr double MARQUE_HAUTEUR = 4;
// Baselines of the title, the legend and the caption's lines; the first row
// starts at HAUT, below the positions.
constexpr double Y_TITRE = 28;
constexpr double Y_LEGENDE = 58;
constexpr double Y_NOTE = 80;
constexpr double INTERLIGNE_NOTE = 14;
constexpr double HAUT = 110;
// Font sizes.
constexpr double POLICE_TITRE = 16;  // bold
constexpr double POLICE_LEGENDE = 12;
constexpr double POLICE_NOTE = 11;
constexpr double POLICE_ETIQUETTE = 11;
constexpr double POLICE_POSITION = 10;
constexpr double POLICE_VALEUR_MAX = 12;
constexpr double POLICE_VALEUR_MIN = 7;  // smaller values are not written
// A line of text sits centred on a height with its baseline this many ems
// below the middle: half DejaVu Sans' capital height (0.73 em).
constexpr double DEMI_CAPITALE = 0.36;

// The values' map: each value's colour, from the smallest to the largest;
// the middle of the map when they are all the same.
struct Carte {
  int64_t vMin, vMax;

  Couleur teinte(int64_t v) const { return viridisEntre(v, vMin, vMax); }
};

// The caption's line on what a step's row outlines and marks.
const char* legendeMarque(Operation o) {
  switch (o) {
    case Operation::insertion:
      return "la plage de l'étape est encadrée, l'élément inséré souligné";
    case Operation::fusion:
      return "la plage de la fusion est encadrée, un trait sépare ses deux "
             "moitiés";
    case Operation::partition:
      return "la plage de l'étape est encadrée, le pivot souligné";
  }
  return "";
}

constexpr char NOTE[] = "un rang par étape, une colonne par position ;";
// With the ranks among equal values, a third line of the caption.
constexpr char NOTE_RANGS[] =
    "en petit, le rang de chaque valeur parmi les égales de l'entrée ; un "
    "coin noir : deux égales voisines hors de l'ordre de l'entrée";
// A rank is written this much smaller than its value.
constexpr double RAPPORT_RANG = 0.6;
// The corner that marks equal neighbours out of input order: a third of
// the cell, at the least.
constexpr double COIN_MIN = 4;

// A coordinate or a size, to a tenth of a pixel.
std::string nombre(double x) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.1f", x);
  return texte;
}

// A text element at (x, y): `attributs` are its size, anchor and fill.
std::string texteSvg(double x, double y, const std::string& attributs,
                     const std::string& contenu) {
  return "<text x=\"" + nombre(x) + "\" y=\"" + nombre(y) + "\" " + attributs +
         ">" + echapperXml(contenu) + "</text>\n";
}

// Where everything goes, from the number of positions and the texts. Cells
// and the canvas are whole pixels: cells tile without a seam of background
// between them, and the opaque background covers every pixel a viewer
// draws.
struct Geometrie {
  std::size_t n;
  double haut;     // the first row's top, below the caption and positions
  double cellule;  // a column's width
  double hauteur;  // a row's height
  double gauche;   // the cells' left edge
  double largeur;
  double hauteurTotale;

  double x(uint64_t position) const {
    return gauche + cellule * static_cast<double>(position);
  }
  double y(std::size_t ligne) const {
    return haut + hauteur * static_cast<double>(ligne);
  }
};

// For `n` positions (at least one) in `lignes` rows labelled `etiquettes`,
// below texts `largeurEnTete` wide and a caption of `lignesNote` lines
// beyond its two.
Geometrie geometrie(std::size_t n, std::size_t lignes,
                    const std::vector<std::string>& etiquettes,
                    double largeurEnTete, std::size_t lignesNote) {
  Geometrie g{};
  g.n = n;
  g.haut = HAUT + INTERLIGNE_NOTE * static_cast<double>(lignesNote);
  g.cellule = n <= POSITIONS_CARREES
                  ? CELLULE_CARREE
                  : std::max(CELLULE_MIN, std::floor(LARGEUR_CELLULES /
                                                     static_cast<double>(n)));
  g.hauteur = std::max(g.cellule, HAUTEUR_MIN);
  double plusLongue = 0;
  for (const std::string& e : etiquettes) {
    plusLongue = std::max(plusLongue, largeurTexte(e, POLICE_ETIQUETTE));
  }
  g.gauche = std::ceil(MARGE + plusLongue + ECART_ETIQUETTE);
  // The last position's number may reach past its column.
  const double positions =
      g.x(n) + largeurTexte(std::to_string(n - 1), POLICE_POSITION) / 2;
  g.largeur = std::ceil(std::max(positions, MARGE + largeurEnTete) + MARGE);
  g.hauteurTotale = std::ceil(g.y(lignes) + MARGE);
  return g;
}

// The legend on its line from the left margin: "valeur", the smallest
// value, the map, the largest; a single swatch when every value is the same
// (a map from one value to itself would show colours no cell has). Returns
// its elements, and its width in `largeur`.
std::string legende(const Carte& carte, double& largeur) {
  const std::string attributs =
      "font-size=\"" + nombre(POLICE_LEGENDE) + "\" fill=\"#000000\"";
  const auto boite = [](double x, double l, const std::string& fond) {
    // Centred on the legend's line of text.
    const double haut =
        Y_LEGENDE - POLICE_LEGENDE * DEMI_CAPITALE - HAUTEUR_CARTE / 2;
    return "<rect class=\"legende\" x=\"" + nombre(x) + "\" y=\"" +
           nombre(haut) + "\" width=\"" + nombre(l) + "\" height=\"" +
           nombre(HAUTEUR_CARTE) + "\" fill=\"" + fond +
           "\" stroke=\"#000000\" stroke-width=\"0.5\"/>\n";
  };
  // Each part from where the one before ends.
  double x = MARGE;
  std::string s;
  const auto texte = [&](const std::string& contenu) {
    s += texteSvg(x, Y_LEGENDE, attributs, contenu);
    x += largeurTexte(contenu, POLICE_LEGENDE) + ECART_LEGENDE;
  };
  texte("valeur");
  if (carte.vMin == carte.vMax) {
    // One swatch, then the value: "valeur [colour] 7".
    s += boite(x, HAUTEUR_CARTE, hex(carte.teinte(carte.vMin)));
    x += HAUTEUR_CARTE + ECART_LEGENDE;
    texte(std::to_string(carte.vMin));
  } else {
    s += "<defs><linearGradient id=\"carte\" x1=\"0\" x2=\"1\" y1=\"0\" "
         "y2=\"0\">";
    for (std::size_t k = 0; k < VIRIDIS.size(); ++k) {
      s += "<stop offset=\"" +
           nombre(100.0 * static_cast<double>(k) / ECARTS_VIRIDIS) +
           "%\" stop-color=\"" + hex(VIRIDIS[k]) + "\"/>";
    }
    s += "</linearGradient></defs>\n";
    texte(std::to_string(carte.vMin));
    s += boite(x, LARGEUR_CARTE, "url(#carte)");
    x += LARGEUR_CARTE + ECART_LEGENDE;
    texte(std::to_string(carte.vMax));
  }
  largeur = x - ECART_LEGENDE - MARGE;
  return s;
}

// The mark of a step's row: a bar under the element placed (the inserted
// one, or the pivot), wide enough to see where cells are narrow; for a
// merge, a line at its split. White under black, so that it shows on any
// colour.
std::string marque(const Geometrie& g, const EtapeTracee& e, double y) {
  if (e.operation == Operation::fusion) {
    const std::string ligne = "x1=\"" + nombre(g.x(e.middle)) + "\" x2=\"" +
                              nombre(g.x(e.middle)) + "\" y1=\"" +
                              nombre(y + 1) + "\" y2=\"" +
                              nombre(y + g.hauteur - 1) + "\"";
    return "<line " + ligne + " stroke=\"#ffffff\" stroke-width=\"3\"/>\n" +
           "<line class=\"milieu\" " + ligne +
           " stroke=\"#000000\" stroke-width=\"1.5\"/>\n";
  }
  const double largeur = std::max(g.cellule - 4, MARQUE_MIN);
  const double centre = g.x(e.position) + g.cellule / 2;
  return "<rect class=\"place\" x=\"" + nombre(centre - largeur / 2) +
         "\" y=\"" + nombre(y + g.hauteur - MARQUE_HAUTEUR - 2) +
         "\" width=\"" + nombre(largeur) + "\" height=\"" +
         nombre(MARQUE_HAUTEUR) +
         "\" fill=\"#000000\" stroke=\"#ffffff\" stroke-width=\"0.75\"/>\n";
}

// What --stabilite adds to a row's cells: each one's rank among the equal
// values of the input, and whether it stands out of input order with an
// equal neighbour.
struct Rangs {
  std::vector<uint64_t> rangs;
  std::vector<bool> horsOrdre;
};

// A cell's value where it fits, with its rank small after it where both
// fit; and with a corner where it is out of order with an equal
// neighbour.
std::string valeurCellule(const Geometrie& g, std::size_t k, double y,
                          const std::string& ou, Couleur c, int64_t v,
                          const Rangs* r) {
  const double police = std::min(POLICE_VALEUR_MAX, g.cellule / 2);
  const std::string valeur = std::to_string(v);
  const double lValeur = largeurTexte(valeur, police);
  std::string rang;
  double lRang = 0;
  if (r != nullptr && lValeur + 3 +
                              largeurTexte(std::to_string(r->rangs[k]),
                                           police * RAPPORT_RANG) <=
                          g.cellule) {
    rang = std::to_string(r->rangs[k]);
    lRang = largeurTexte(rang, police * RAPPORT_RANG);
  }
  std::string s;
  if (r != nullptr && r->horsOrdre[k]) {
    const double coin = std::max(COIN_MIN, g.cellule / 3);
    const double droite = g.x(k) + g.cellule;
    s += "<path class=\"inversee\" " + ou + " d=\"M" + nombre(droite - coin) +
         " " + nombre(y) + "H" + nombre(droite) + "V" + nombre(y + coin) +
         "Z\" fill=\"#000000\" stroke=\"#ffffff\" stroke-width=\"0.75\"/>\n";
  }
  if (lValeur + 2 > g.cellule || police < POLICE_VALEUR_MIN) return s;
  // The value and its rank centred together, the rank on a lower line.
  const double milieu = g.x(k) + (g.cellule - lRang) / 2;
  const double ligne = y + g.hauteur / 2 + police * DEMI_CAPITALE;
  s += "<text class=\"valeur\" " + ou + " x=\"" + nombre(milieu) + "\" y=\"" +
       nombre(ligne) + "\" font-size=\"" + nombre(police) +
       "\" text-anchor=\"middle\" fill=\"" + encre(c) + "\">" + valeur +
       "</text>\n";
  if (!rang.empty()) {
    s += "<text class=\"rang\" " + ou + " x=\"" +
         nombre(milieu + lValeur / 2 + 1) + "\" y=\"" +
         nombre(ligne + police * 0.1) + "\" font-size=\"" +
         nombre(police * RAPPORT_RANG) + "\" fill=\"" + encre(c) + "\">" +
         rang + "</text>\n";
  }
  return s;
}

// Row `r`: its label, its cells with their values where they fit (and
// their ranks with `rangs`), and for a step (`e` not null) its range
// outlined and its mark.
std::string ligneEtape(const Geometrie& g, std::size_t r,
                       const std::vector<int64_t>& table,
                       const std::string& etiquette, const EtapeTracee* e,
                       const Carte& carte, const Rangs* rangs) {
  const double y = g.y(r);
  std::string s =
      texteSvg(g.gauche - ECART_ETIQUETTE,
               y + g.hauteur / 2 + POLICE_ETIQUETTE * DEMI_CAPITALE,
               "class=\"etiquette\" font-size=\"" + nombre(POLICE_ETIQUETTE) +
                   "\" text-anchor=\"end\" fill=\"#000000\"",
               etiquette);
  for (std::size_t k = 0; k < g.n; ++k) {
    const Couleur c = carte.teinte(table[k]);
    const std::string ou = "data-etape=\"" + std::to_string(r) +
                           "\" data-position=\"" + std::to_string(k) + "\"";
    s += "<rect class=\"cellule\" " + ou + " x=\"" + nombre(g.x(k)) +
         "\" y=\"" + nombre(y) + "\" width=\"" + nombre(g.cellule) +
         "\" height=\"" + nombre(g.hauteur) + "\" fill=\"" + hex(c) + "\"/>\n";
    s += valeurCellule(g, k, y, ou, c, table[k], rangs);
  }
  if (e == nullptr) return s;
  // The range, outlined white then black: it shows on any colour.
  const std::string cadre =
      "x=\"" + nombre(g.x(e->first)) + "\" y=\"" + nombre(y + 1) +
      "\" width=\"" + nombre(g.x(e->size) - g.x(e->first)) + "\" height=\"" +
      nombre(g.hauteur - 2) + "\" fill=\"none\"";
  s += "<rect " + cadre + " stroke=\"#ffffff\" stroke-width=\"3\"/>\n";
  s += marque(g, *e, y);
  s += "<rect class=\"plage\" data-etape=\"" + std::to_string(r) + "\" " +
       cadre + " stroke=\"#000000\" stroke-width=\"1.5\"/>\n";
  return s;
}

// The picture's frame: the SVG element of the geometry's size, its title,
// the opaque background.
std::string cadre(const Geometrie& g, const std::string& titre) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
         "width=\"" +
         nombre(g.largeur) + "\" height=\"" + nombre(g.hauteurTotale) +
         "\" viewBox=\"0 0 " + nombre(g.largeur) + " " +
         nombre(g.hauteurTotale) +
         "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n"
         "<title>" +
         echapperXml(titre) + "</title>\n" +
         "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

// The numbers of the positions above the columns, where they fit.
std::string positions(const Geometrie& g) {
  const std::size_t pas = g.cellule >= 18 ? 1 : g.cellule >= 8 ? 5 : 10;
  std::string s;
  for (std::size_t k = 0; k < g.n; k += pas) {
    s += texteSvg(g.x(k) + g.cellule / 2, g.haut - 4,
                  "font-size=\"" + nombre(POLICE_POSITION) +
                      "\" text-anchor=\"middle\" fill=\"#444444\"",
                  std::to_string(k));
  }
  return s;
}

}  // namespace

std::string traceSvg(const Trace& trace, Egales egales) {
  const bool avecRangs = egales == Egales::avecRang;
  const auto t = tables(trace);
  const auto o = origines(trace);
  const std::vector<uint64_t> parOrigine =
      avecRangs ? rangsParmiLesEgales(trace.depart) : std::vector<uint64_t>();
  const auto [pMin, pMax] =
      std::minmax_element(trace.depart.begin(), trace.depart.end());
  const Carte carte{*pMin, *pMax};
  // A trace of one element has no step, and no mark to tell of.
  const std::string marques =
      trace.etapes.empty() ? "" : legendeMarque(trace.etapes[0].operation);
  const std::string titre = titreTrace(trace);

  std::vector<std::string> etiquettes{"entrée"};
  for (const EtapeTracee& e : trace.etapes) {
    etiquettes.push_back(legendeEtape(e));
  }
  double largeurLegende = 0;
  const std::string laLegende = legende(carte, largeurLegende);
  const double enTete = std::max(
      {largeurTexte(titre, POLICE_TITRE, true), largeurLegende,
       largeurTexte(NOTE, POLICE_NOTE), largeurTexte(marques, POLICE_NOTE),
       avecRangs ? largeurTexte(NOTE_RANGS, POLICE_NOTE) : 0.0});
  const Geometrie g =
      geometrie(t[0].size(), t.size(), etiquettes, enTete, avecRangs ? 1 : 0);

  const std::string note =
      "font-size=\"" + nombre(POLICE_NOTE) + "\" fill=\"#444444\"";
  std::string s = cadre(g, titre);
  s += texteSvg(MARGE, Y_TITRE,
                "font-size=\"" + nombre(POLICE_TITRE) +
                    "\" font-weight=\"bold\" fill=\"#000000\"",
                titre);
  s += laLegende;
  s += texteSvg(MARGE, Y_NOTE, note, NOTE);
  s += texteSvg(MARGE, Y_NOTE + INTERLIGNE_NOTE, note, marques);
  if (avecRangs) {
    s += texteSvg(MARGE, Y_NOTE + 2 * INTERLIGNE_NOTE, note, NOTE_RANGS);
  }
  s += positions(g);
  for (std::size_t r = 0; r < t.size(); ++r) {
    Rangs rangs;
    if (avecRangs) {
      for (const uint64_t origine : o[r]) {
        rangs.rangs.push_back(parOrigine[origine]);
      }
      rangs.horsOrdre = horsOrdreDesEgales(t[r], o[r]);
    }
    s += ligneEtape(g, r, t[r], etiquettes[r],
                    r == 0 ? nullptr : &trace.etapes[r - 1], carte,
                    avecRangs ? &rangs : nullptr);
  }
  s += "</svg>\n";
  return s;
}
