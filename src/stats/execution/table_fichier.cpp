// Reading --fichier's table: the room read first, the values kept within
// it, and the refusal made from the same room where they do not fit.

#include "table_fichier.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "besoin.hpp"
#include "commun/memoire.hpp"
#include "commun/place_systeme.hpp"
#include "stats/commande/table_donnee.hpp"
#include "stats/mesure/duree.hpp"

std::optional<std::string> lireTableDuFichier(const char* programme,
                                              OptionsStats& options) {
  const bool trace = !options.trace.empty();
  // The room is read once, before the table takes any of it: each value
  // kept would otherwise count twice, in the usage and in the need.
  std::optional<uint64_t> place;
  if (!trace) place = placeDuSysteme();
  const uint64_t garder =
      trace   ? static_cast<uint64_t>(formeDeTrace(options.formeTrace).limite)
      : place ? valeursTenables(options, *place)
              : UINT64_MAX;
  // The start kept of a table too large: enough for the time the refusal
  // estimates at the size it advises.
  TableLue lue = lireTableFichier(options.fichier, garder,
                                  static_cast<uint64_t>(ESSAI_MAX));
  const auto refus = [programme](const std::string& message) {
    return std::string(programme) + ": " + message;
  };
  if (lue.erreur) return refus(*lue.erreur);
  const auto n = static_cast<int64_t>(lue.nombre);
  if (lue.entiere) {
    if (auto erreur = prendreTable(options, std::move(lue.valeurs))) {
      return refus(*erreur);
    }
    return std::nullopt;
  }
  // Only the start is kept: the options serve the refusal alone.
  options.tailles = {n};
  options.formes = {
      Forme{.genre = Forme::Genre::donnee,
            .nom = "table",
            .donnees = std::make_shared<const std::vector<int64_t>>(
                std::move(lue.valeurs))}};
  if (trace) return refus(*verifierTailleTrace(options));
  // Values go unkept only where the room is known.
  return refusDansPlace(programme, options, place.value_or(0));
}
