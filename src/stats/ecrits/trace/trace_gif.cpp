// The GIF's bytes: giflib writes the frames of AnimationTrace into a
// string, through its output callback. Each frame after the first is only
// the smallest rectangle holding what changed, drawn over the frame before
// it (disposal "do not dispose"), its unchanged pixels transparent: a step
// moves a range, and the rest of the picture is written once, the long
// runs of the transparent index costing little to the compression.

#include "trace_gif.hpp"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "animation_trace.hpp"

#if TRI_AVEC_GIF
#include <gif_lib.h>
#endif

bool gifDisponible() { return TRI_AVEC_GIF != 0; }

#if TRI_AVEC_GIF

namespace {

// giflib's output: appended to the string its user data points to.
int ecrire(GifFileType* gif, const GifByteType* octets, int longueur) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(octets),
               static_cast<std::size_t>(longueur));
  return longueur;
}

// The palette's last entry, which no colour takes (AnimationTrace has at
// most 255): a later frame's pixel that shows the one before it.
constexpr GifPixelType TRANSPARENT = 255;

void verifier(int resultat) {
  if (resultat == GIF_ERROR) throw std::bad_alloc();
}

// The rectangle of `image` that differs from `avant`: x, y, width,
// height; one pixel where nothing does (a frame has at least one).
struct Rectangle {
  int x, y, l, h;
};
Rectangle difference(const ImageIndexee& avant, const ImageIndexee& image) {
  int x0 = image.largeur, y0 = image.hauteur, x1 = -1, y1 = -1;
  for (int j = 0; j < image.hauteur; ++j) {
    for (int i = 0; i < image.largeur; ++i) {
      if (avant.pixel(i, j) != image.pixel(i, j)) {
        x0 = std::min(x0, i);
        x1 = std::max(x1, i);
        y0 = std::min(y0, j);
        y1 = std::max(y1, j);
      }
    }
  }
  if (x1 < 0) return {0, 0, 1, 1};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

struct Fermer {
  void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

}  // namespace

std::string traceGif(const Trace& trace) {
  const AnimationTrace animation(trace);
  std::string sortie;
  int erreur = 0;
  std::unique_ptr<GifFileType, Fermer> gif(EGifOpen(&sortie, ecrire, &erreur));
  if (!gif) throw std::bad_alloc();

  // A palette of 256: the GIF's is a power of two.
  GifColorType couleurs[256] = {};
  const auto& palette = animation.palette();
  for (std::size_t k = 0; k < palette.size(); ++k) {
    couleurs[k] = {static_cast<GifByteType>(palette[k].r),
                   static_cast<GifByteType>(palette[k].g),
                   static_cast<GifByteType>(palette[k].b)};
  }
  const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> carte(
      GifMakeMapObject(256, couleurs), GifFreeMapObject);
  if (!carte) throw std::bad_alloc();
  EGifSetGifVersion(gif.get(), true);
  verifier(EGifPutScreenDesc(gif.get(), animation.largeur(),
                             animation.hauteur(), 8, 0, carte.get()));
  // Looped forever: the application block browsers and viewers read.
  verifier(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE));
  verifier(EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0"));
  const GifByteType boucle[] = {1, 0, 0};
  verifier(EGifPutExtensionBlock(gif.get(), 3, boucle));
  verifier(EGifPutExtensionTrailer(gif.get()));
  verifier(EGifPutComment(gif.get(), animation.disposition().c_str()));

  std::vector<GifPixelType> ligne;
  std::optional<ImageIndexee> avant;
  for (std::size_t k = 0; k < animation.images(); ++k) {
    const ImageIndexee image = animation.image(k);
    const Rectangle r = avant ? difference(*avant, image)
                              : Rectangle{0, 0, image.largeur, image.hauteur};
    GraphicsControlBlock controle{};
    controle.DisposalMode = DISPOSE_DO_NOT;
    controle.DelayTime = animation.delai(k);
    controle.TransparentColor = avant ? TRANSPARENT : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&controle, extension);
    verifier(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, extension));
    verifier(EGifPutImageDesc(gif.get(), r.x, r.y, r.l, r.h, false, nullptr));
    // giflib masks the line it is given in place: a copy of each row.
    ligne.resize(static_cast<std::size_t>(r.l));
    for (int j = r.y; j < r.y + r.h; ++j) {
      for (int i = 0; i < r.l; ++i) {
        const uint8_t p = image.pixel(r.x + i, j);
        ligne[static_cast<std::size_t>(i)] =
            avant && avant->pixel(r.x + i, j) == p ? TRANSPARENT : p;
      }
      verifier(EGifPutLine(gif.get(), ligne.data(), r.l));
    }
    avant = image;
  }
  const int fin = EGifCloseFile(gif.release(), &erreur);
  if (fin == GIF_ERROR) throw std::bad_alloc();
  return sortie;
}

#else

std::string traceGif(const Trace&) {
  TRI_PRECONDITION(gifDisponible());
  return "";
}

#endif
