// The trace as an SVG strip: one row a step (the input first), one column a
// position, each cell coloured from its value on viridis, a sequential map
// that colour-blind readers and greyscale prints read in order; the step's
// range outlined, a label a row, a title and a legend, on an opaque
// background. Plain SVG 1.1 shapes and text only, so that browsers and
// librsvg draw it alike.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "algorithmes.hpp"
#include "commun/arguments.hpp"
#include "trace.hpp"

namespace {

// Viridis at nine even stops, from the smallest value to the largest.
constexpr std::array<std::array<int, 3>, 9> VIRIDIS = {{{0x44, 0x01, 0x54},
                                                        {0x47, 0x2d, 0x7b},
                                                        {0x3b, 0x52, 0x8b},
                                                        {0x2c, 0x72, 0x8e},
                                                        {0x21, 0x91, 0x8c},
                                                        {0x28, 0xae, 0x80},
                                                        {0x5e, 0xc9, 0x62},
                                                        {0xad, 0xdc, 0x30},
                                                        {0xfd, 0xe7, 0x25}}};

struct Couleur {
  int r, g, b;
};

// The colour of `t` in [0, 1] on the map, between its two nearest stops.
Couleur viridis(double t) {
  const double x = std::clamp(t, 0.0, 1.0) * (VIRIDIS.size() - 1);
  const auto k = std::min(static_cast<std::size_t>(x), VIRIDIS.size() - 2);
  const double f = x - static_cast<double>(k);
  const auto melange = [&](std::size_t c) {
    return static_cast<int>(std::lround(VIRIDIS[k][c] * (1 - f) +
                                        VIRIDIS[k + 1][c] * f));
  };
  return {melange(0), melange(1), melange(2)};
}

std::string hex(Couleur c) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "#%02x%02x%02x", c.r, c.g, c.b);
  return texte;
}

// Dark cells get white figures, light ones black.
const char* encre(Couleur c) {
  return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 140 ? "#ffffff"
                                                         : "#000000";
}

std::string nombre(double x) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.1f", x);
  return texte;
}

}  // namespace

std::string traceSvg(const Trace& trace) {
  const auto t = tables(trace);
  const std::size_t n = trace.depart.size();
  const auto [pMin, pMax] =
      std::minmax_element(trace.depart.begin(), trace.depart.end());
  const int64_t vMin = *pMin, vMax = *pMax;
  const auto teinte = [&](int64_t v) {
    return viridis(vMax == vMin ? 0.5
                                : static_cast<double>(v - vMin) /
                                      static_cast<double>(vMax - vMin));
  };

  // Geometry, in pixels: square cells up to 32 positions, then narrower;
  // rows never lower than their label needs.
  const double cellule = n <= 32 ? 24.0 : std::max(4.0, 800.0 / static_cast<double>(n));
  const double hauteur = std::max(cellule, 16.0);
  const double marge = 16.0;
  std::size_t plusLongue = 0;
  std::vector<std::string> etiquettes{"entrée"};
  for (const EtapeTracee& e : trace.etapes) {
    etiquettes.push_back(legendeEtape(e));
  }
  for (const std::string& e : etiquettes) {
    plusLongue = std::max(plusLongue, e.size());
  }
  const double gauche = marge + 6.5 * static_cast<double>(plusLongue) + 12.0;
  const double haut = 96.0;
  const double largeur =
      std::max(gauche + cellule * static_cast<double>(n) + marge, 460.0);
  const double bas = haut + hauteur * static_cast<double>(t.size()) + marge;
  const std::string titre = std::string(algorithme(trace.lettre).titre) + ", entrée " +
                            trace.entree + ", " +
                            nombreElements(static_cast<int64_t>(n));

  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      nombre(largeur) + "\" height=\"" + nombre(bas) + "\" viewBox=\"0 0 " +
      nombre(largeur) + " " + nombre(bas) +
      "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n"
      "<title>" +
      echapperXml(titre) + "</title>\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  s += "<text x=\"" + nombre(marge) + "\" y=\"28\" font-size=\"16\" " +
       "font-weight=\"bold\" fill=\"#000000\">" + echapperXml(titre) + "</text>\n";

  // The legend: the map from the smallest value to the largest.
  s += "<defs><linearGradient id=\"carte\" x1=\"0\" x2=\"1\" y1=\"0\" "
       "y2=\"0\">";
  for (std::size_t k = 0; k < VIRIDIS.size(); ++k) {
    const auto& c = VIRIDIS[k];
    s += "<stop offset=\"" + nombre(100.0 * static_cast<double>(k) / 8.0) +
         "%\" stop-color=\"" + hex({c[0], c[1], c[2]}) + "\"/>";
  }
  s += "</linearGradient></defs>\n";
  s += "<text x=\"" + nombre(marge) +
       "\" y=\"58\" font-size=\"12\" fill=\"#000000\">valeur</text>\n";
  s += "<text x=\"" + nombre(marge + 52) +
       "\" y=\"58\" font-size=\"12\" text-anchor=\"end\" fill=\"#000000\">" +
       std::to_string(vMin) + "</text>\n";
  s += "<rect x=\"" + nombre(marge + 58) +
       "\" y=\"47\" width=\"200\" height=\"14\" fill=\"url(#carte)\" "
       "stroke=\"#000000\" stroke-width=\"0.5\"/>\n";
  s += "<text x=\"" + nombre(marge + 264) +
       "\" y=\"58\" font-size=\"12\" fill=\"#000000\">" +
       std::to_string(vMax) + "</text>\n";
  s += "<text x=\"" + nombre(marge) +
       "\" y=\"80\" font-size=\"11\" fill=\"#444444\">un rang par étape, "
       "une colonne par position ; la plage de l'étape est encadrée, "
       "l'élément placé souligné</text>\n";

  // The positions above the columns, where they fit.
  const std::size_t pas = cellule >= 18 ? 1 : cellule >= 8 ? 5 : 10;
  for (std::size_t k = 0; k < n; k += pas) {
    s += "<text x=\"" +
         nombre(gauche + cellule * (static_cast<double>(k) + 0.5)) +
         "\" y=\"" + nombre(haut - 4) +
         "\" font-size=\"10\" text-anchor=\"middle\" fill=\"#444444\">" +
         std::to_string(k) + "</text>\n";
  }

  const double police = std::min(12.0, cellule * 0.5);
  for (std::size_t r = 0; r < t.size(); ++r) {
    const double y = haut + hauteur * static_cast<double>(r);
    s += "<text x=\"" + nombre(gauche - 8) + "\" y=\"" +
         nombre(y + hauteur / 2 + 4) +
         "\" font-size=\"11\" text-anchor=\"end\" fill=\"#000000\">" +
         echapperXml(etiquettes[r]) + "</text>\n";
    for (std::size_t k = 0; k < n; ++k) {
      const double x = gauche + cellule * static_cast<double>(k);
      const Couleur c = teinte(t[r][k]);
      const std::string ou = "data-etape=\"" + std::to_string(r) +
                             "\" data-position=\"" + std::to_string(k) + "\"";
      s += "<rect class=\"cellule\" " + ou + " x=\"" + nombre(x) + "\" y=\"" +
           nombre(y) + "\" width=\"" + nombre(cellule) + "\" height=\"" +
           nombre(hauteur) + "\" fill=\"" + hex(c) + "\"/>\n";
      const std::string valeur = std::to_string(t[r][k]);
      if (police * 0.62 * static_cast<double>(valeur.size()) + 2 <= cellule &&
          police >= 7) {
        s += "<text class=\"valeur\" " + ou + " x=\"" +
             nombre(x + cellule / 2) + "\" y=\"" +
             nombre(y + hauteur / 2 + police * 0.35) + "\" font-size=\"" +
             nombre(police) + "\" text-anchor=\"middle\" fill=\"" + encre(c) +
             "\">" + valeur + "</text>\n";
      }
    }
    if (r == 0) continue;
    // The range, outlined white then black: it shows on any colour.
    const EtapeTracee& e = trace.etapes[r - 1];
    const std::string cadre =
        "x=\"" + nombre(gauche + cellule * static_cast<double>(e.first)) +
        "\" y=\"" + nombre(y + 1) + "\" width=\"" +
        nombre(cellule * static_cast<double>(e.size - e.first)) +
        "\" height=\"" + nombre(hauteur - 2) + "\" fill=\"none\"";
    s += "<rect " + cadre + " stroke=\"#ffffff\" stroke-width=\"3\"/>\n";
    if (e.operation != Operation::fusion) {
      // The element placed (inserted, or the pivot): a bar under it.
      s += "<rect class=\"place\" x=\"" +
           nombre(gauche + cellule * static_cast<double>(e.position) + 2) +
           "\" y=\"" + nombre(y + hauteur - 5) + "\" width=\"" +
           nombre(std::max(cellule - 4, 2.0)) +
           "\" height=\"3\" fill=\"#000000\" stroke=\"#ffffff\" "
           "stroke-width=\"0.75\"/>\n";
    }
    s += "<rect class=\"plage\" data-etape=\"" + std::to_string(r) + "\" " +
         cadre + " stroke=\"#000000\" stroke-width=\"1.5\"/>\n";
  }
  s += "</svg>\n";
  return s;
}
