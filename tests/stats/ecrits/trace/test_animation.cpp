// The GIF trace's pieces without the GIF, in every build (giflib or not):
// the pixel font's coverage of every text a frame writes and its widths,
// and the frames themselves, whose feet hold each value's colour at every
// step (what the browserless trace_gif test reads back from the decoded
// GIF), with a blank margin, the input named in words in the title. And,
// where the build has giflib, the GIF decoded by giflib's own reader, each
// frame drawn over the one before as a viewer draws it, against the
// animation's frames pixel for pixel (skipped without giflib).

#include <gtest/gtest.h>

#if TRI_AVEC_GIF
#include <gif_lib.h>
#endif

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algorithmes.hpp"
#include "commun.hpp"
#include "commun/arguments.hpp"
#include "stats/ecrits/trace/animation_trace.hpp"
#include "stats/ecrits/trace/police_pixels.hpp"
#include "stats/ecrits/trace/trace_gif.hpp"
#include "stats/ecrits/trace/trace_texte.hpp"

namespace {

// Every input's name in words, as the titles write it.
const char* const FORMES[] = {"aléatoire",     "croissante",  "décroissante",
                              "presque triée", "permutation", "constante",
                              "valeurs:7",     "orgue",       "dents:3",
                              "queue:20",      "décalée",     "table donnée"};

// Every text a frame can write: the sorts' titles, the shapes' names, the
// sizes, every step's caption on every shape up to 200 elements, the
// counter and the values.
TEST(PolicePixels, CoversEveryTextAFrameWrites) {
  for (const char lettre : {'i', 'f', 'r'}) {
    EXPECT_TRUE(couvert(algorithme(lettre).titre)) << lettre;
  }
  for (const std::string forme : FORMES) {
    EXPECT_TRUE(couvert(", entrée " + forme + ", ")) << forme;
  }
  for (const int64_t n : {1, 2, 199, 200}) {
    EXPECT_TRUE(couvert(nombreElements(n))) << n;
  }
  EXPECT_TRUE(couvert("entrée étape 0123456789/-"));
  for (const std::string forme : {"aleatoire", "decroissante", "valeurs:3"}) {
    for (const std::size_t n : {2u, 17u, 200u}) {
      const auto table = commun::entreeAttendue(forme, n);
      for (const char lettre : {'i', 'f', 'r'}) {
        for (const EtapeTracee& e :
             tracer(algorithme(lettre), {forme, forme}, table).etapes) {
          ASSERT_TRUE(couvert(legendeEtape(e))) << legendeEtape(e);
        }
      }
    }
  }
  EXPECT_FALSE(couvert("€"));
  EXPECT_FALSE(couvert("\xC3"));  // a lead byte cut short
}

// Widths from the glyphs: the blank after each glyph but the last, all of
// it scaled.
TEST(PolicePixels, MeasuresTextsFromItsGlyphs) {
  const struct {
    const char* texte;
    int echelle, largeur;
  } cas[] = {
      {"", 1, 0},    {"i", 1, 3},
      {"ab", 1, 11}, {"ab", 2, 22},
      {"é", 1, 5},   {"[0, 4)", 1, 3 + 1 + 5 + 1 + 2 + 1 + 3 + 1 + 5 + 1 + 3},
      {"m", 3, 15}};
  for (const auto& c : cas) {
    EXPECT_EQ(largeurPixels(c.texte, c.echelle), c.largeur) << c.texte;
  }
  // What it draws is as wide as it says, from where it starts.
  ImageIndexee image(40, 20, 0);
  dessinerTexte(image, 3, 2, "[0, 4)", 1, 1);
  int gauche = 40, droite = -1;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (image.pixel(x, y) == 1) {
        gauche = std::min(gauche, x);
        droite = std::max(droite, x);
      }
    }
  }
  EXPECT_EQ(gauche, 3);
  EXPECT_EQ(droite - gauche + 1, largeurPixels("[0, 4)", 1));
}

// A frame a step and the input; each position's foot in its value's
// colour; nothing drawn in the margin; a palette with room for the GIF's
// free index.
TEST(AnimationTrace, PaintsEachStepsTableInTheMapsColours) {
  for (const std::string forme : {"aleatoire", "valeurs:1000", "constante"}) {
    for (const std::size_t n : {1u, 5u, 33u, 200u}) {
      const auto table = commun::entreeAttendue(forme, n);
      const auto [petit, grand] =
          std::minmax_element(table.begin(), table.end());
      for (const char lettre : {'i', 'f', 'r'}) {
        const Trace trace = tracer(algorithme(lettre), {forme, forme}, table);
        const AnimationTrace a(trace);
        ASSERT_EQ(a.images(), trace.etapes.size() + 1);
        ASSERT_LE(a.palette().size(), 255u);
        // The layout's words, as the GIF's comment gives them.
        const std::string d = a.disposition();
        const auto mot = [&](const std::string& nom) {
          const std::size_t p = d.find(" " + nom + "=");
          return std::stoi(d.substr(p + nom.size() + 2));
        };
        const auto t = tables(trace);
        for (std::size_t k = 0; k < a.images();
             k += std::max<std::size_t>(1, a.images() / 7)) {
          const ImageIndexee im = a.image(k);
          ASSERT_EQ(im.largeur, a.largeur());
          for (std::size_t p = 0; p < n; ++p) {
            const int x = mot("gauche") + static_cast<int>(p) * mot("colonne") +
                          mot("barre") / 2;
            const Couleur c = a.palette()[im.pixel(x, mot("pied"))];
            const Couleur attendue = viridisEntre(t[k][p], *petit, *grand);
            ASSERT_TRUE(c.r == attendue.r && c.g == attendue.g &&
                        c.b == attendue.b)
                << lettre << " " << forme << " " << n << " step " << k
                << " position " << p;
          }
          for (int y = 0; y < im.hauteur; ++y) {
            for (const int x : {0, 7, im.largeur - 8, im.largeur - 1}) {
              ASSERT_EQ(im.pixel(x, y), im.pixel(0, 0)) << x << " " << y;
            }
          }
        }
      }
    }
  }
}

// The title the first frame draws is the input's name in words, accents
// and all: its ink, from the title's first black pixel, is the font's
// drawing of the whole title there, at one of its scales.
TEST(AnimationTrace, TitlesTheInputInWords) {
  const std::vector<int64_t> table = {5, 2, 4, 6, 1, 3};
  for (const std::string mots : FORMES) {
    const ImageIndexee im =
        AnimationTrace(tracer(algorithme('i'), {"x", mots}, table)).image(0);
    const uint8_t fond = im.pixel(0, 0);
    // The black index: the title's first pixel, the T's top left.
    int x0 = -1, y0 = -1;
    for (int y = 0; y < im.hauteur && y0 < 0; ++y) {
      for (int x = 0; x < im.largeur; ++x) {
        if (im.pixel(x, y) != fond) {
          x0 = x;
          y0 = y;
          break;
        }
      }
    }
    ASSERT_GE(y0, 0) << mots;
    const uint8_t encre = im.pixel(x0, y0);
    const std::string titre =
        "Tri par insertion (i), entrée " + mots + ", 6 éléments";
    ASSERT_TRUE(couvert(titre)) << titre;
    bool dessine = false;
    for (int echelle = 1; echelle <= 4 && !dessine; ++echelle) {
      ImageIndexee attendue(im.largeur, im.hauteur, fond);
      dessinerTexte(attendue, x0, y0, titre, echelle, encre);
      dessine = true;
      for (int y = y0; y < y0 + HAUTEUR_POLICE * echelle && dessine; ++y) {
        for (int x = 0; x < im.largeur; ++x) {
          if ((im.pixel(x, y) == encre) != (attendue.pixel(x, y) == encre)) {
            dessine = false;
            break;
          }
        }
      }
    }
    EXPECT_TRUE(dessine) << mots;
  }
}

TEST(TraceGif, IsAGif89aFileWhereTheBuildHasGiflib) {
  if (!gifDisponible()) GTEST_SKIP() << "built without giflib";
  const std::string gif =
      traceGif(tracer(algorithme('r'), {"table", "table"}, {5, 1, 4, 2, 3}));
  EXPECT_EQ(gif.rfind("GIF89a", 0), 0u);
  EXPECT_EQ(gif.back(), ';');  // the trailer
  EXPECT_NE(gif.find("NETSCAPE2.0"), std::string::npos);
}

#if TRI_AVEC_GIF
// giflib's reader: from the string the user data points to, from its start.
struct Lecture {
  const std::string& octets;
  std::size_t lus = 0;
};

int lireGif(GifFileType* gif, GifByteType* vers, int n) {
  auto& l = *static_cast<Lecture*>(gif->UserData);
  const std::size_t k =
      std::min(static_cast<std::size_t>(n), l.octets.size() - l.lus);
  std::copy_n(l.octets.data() + l.lus, k, vers);
  l.lus += k;
  return static_cast<int>(k);
}
#endif

// The GIF decoded by giflib's reader and drawn as a viewer draws it, each
// frame's rectangle over the frame before, its transparent pixels showing
// that one, is each of the animation's frames, pixel for pixel: a
// rectangle a column or a row short keeps some of the frame before.
TEST(TraceGif, ShowsEachFramePixelForPixel) {
#if !TRI_AVEC_GIF
  GTEST_SKIP() << "built without giflib";
#else
  for (const auto& [lettre, table] :
       {std::pair{'i', std::vector<int64_t>{5, 1, 4, 2, 3}},
        std::pair{'f', commun::tableDuProgramme(24)},
        std::pair{'r', commun::tableDuProgramme(64)},
        std::pair{'i', commun::decroissants(200)}}) {
    const Trace t = tracer(algorithme(lettre), {"table", "table"}, table);
    const AnimationTrace animation(t);
    const std::string octets = traceGif(t);
    Lecture lecture{octets};
    int erreur = 0;
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(
        DGifOpen(&lecture, lireGif, &erreur),
        [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    ASSERT_TRUE(gif) << erreur;
    ASSERT_EQ(DGifSlurp(gif.get()), GIF_OK) << gif->Error;
    ASSERT_EQ(static_cast<std::size_t>(gif->ImageCount), animation.images());
    ASSERT_EQ(gif->SWidth, animation.largeur());
    ASSERT_EQ(gif->SHeight, animation.hauteur());
    std::vector<uint8_t> ecran(
        static_cast<std::size_t>(gif->SWidth * gif->SHeight));
    for (int k = 0; k < gif->ImageCount; ++k) {
      const SavedImage& image = gif->SavedImages[k];
      const GifImageDesc& r = image.ImageDesc;
      GraphicsControlBlock controle{};
      ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), k, &controle), GIF_OK);
      for (int j = 0; j < r.Height; ++j) {
        for (int i = 0; i < r.Width; ++i) {
          const GifByteType p = image.RasterBits[j * r.Width + i];
          if (p != controle.TransparentColor) {
            ecran[static_cast<std::size_t>((r.Top + j) * gif->SWidth + r.Left +
                                           i)] = p;
          }
        }
      }
      ASSERT_TRUE(ecran == animation.image(static_cast<std::size_t>(k)).pixels)
          << lettre << " on " << table.size() << ", frame " << k;
    }
  }
#endif
}

}  // namespace
