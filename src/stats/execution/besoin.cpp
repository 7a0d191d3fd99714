// The memory need of a run of tri-stats, from the table of the sorts, and
// its refusal where the room this process has now is too small.

#include "besoin.hpp"

#include <algorithm>

#include "algorithmes.hpp"
#include "commun/arguments.hpp"
#include "commun/memoire.hpp"
#include "commun/place_systeme.hpp"
#include "stats/mesure/cache.hpp"

namespace {

// octetsParElementStats, the given table's own copy aside.
uint64_t octetsSansTable(const OptionsStats& options) {
  // --theorie's inversion count and --desordre's measures take a third
  // table's worth.
  uint64_t octets =
      (options.theorie || options.desordre ? 3 : 2) * sizeof(int64_t);
  for (const char lettre : options.algorithmes) {
    octets = std::max(octets, octetsParElementMesure(algorithme(lettre)));
  }
  // The positions (4 bytes an element), and the scratch of a merge of them
  // or of their count (at most 4).
  constexpr uint64_t SUIVI = 8;
  return octets + (options.stabilite ? SUIVI : 0);
}

// What the measures of `options` take: octetsParElementStats an element,
// and the cache model's bytes, which do not grow with the table, whatever
// its size. (Spread over the largest size asked, the model's 24 MiB were
// about a byte an element at 2147483647: the size advised under a 64 MiB
// limit then needed 80 MiB.)
ParElement octetsDesMesures(const OptionsStats& options) {
  return {octetsParElementStats(options), octetsDuModele(options.cache)};
}

}  // namespace

PlanDeMesure planDeMesure(const OptionsStats& options) {
  return {.lettres = options.algorithmes,
          .formes = options.formes,
          .tailles = options.tailles,
          .tables = options.tables,
          .cache = !options.cache.empty()};
}

uint64_t octetsParElementStats(const OptionsStats& options) {
  // A given table is kept beside the input table it is copied into.
  const bool donnee = options.formes.size() == 1 &&
                      options.formes[0].genre == Forme::Genre::donnee;
  return octetsSansTable(options) + (donnee ? sizeof(int64_t) : 0);
}

uint64_t valeursTenables(const OptionsStats& options, uint64_t place) {
  return static_cast<uint64_t>(
      tailleMaximale({octetsSansTable(options) + sizeof(int64_t),
                      octetsDuModele(options.cache)},
                     place));
}

std::optional<std::string> annonceMesureLongue(const OptionsStats& options) {
  return annonceMesureLongue(planDeMesure(options));
}

int64_t plusGrandeTaille(const OptionsStats& options) {
  return *std::max_element(options.tailles.begin(), options.tailles.end());
}

std::optional<std::string> refusMemoire(const char* programme,
                                        const OptionsStats& options) {
  const int64_t plusGrande = plusGrandeTaille(options);
  const ParElement octets = octetsDesMesures(options);
  const auto place = placePour(besoinMemoire(octets, plusGrande));
  if (tientDans(octets, plusGrande, place)) return std::nullopt;
  return refusDansPlace(programme, options, *place);
}

std::string refusDansPlace(const char* programme, const OptionsStats& options,
                           uint64_t place) {
  const int64_t plusGrande = plusGrandeTaille(options);
  const ParElement octets = octetsDesMesures(options);
  const std::string objet = "mesurer " + nombreElements(plusGrande);
  const bool donnee = options.formes.front().genre == Forme::Genre::donnee;
  std::string refus = messageRefus(programme, objet, octets, plusGrande, place,
                                   donnee ? Conseil::table : Conseil::taille);
  // Memory's advice stands; where a quadratic sort would not finish there
  // in reasonable time, the refusal says so too.
  const int64_t conseil = tailleConseillee(octets, place);
  if (conseil > 0) {
    if (const auto duree = dureeAuConseil(planDeMesure(options), conseil)) {
      refus += " ; " + *duree;
    }
  }
  return refus;
}
