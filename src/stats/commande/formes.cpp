// Reading -e's list of shapes: each by its name, with or without its
// accents, or as valeurs:K; for a misspelt one, the nearest name.

#include "formes.hpp"

#include <optional>
#include <utility>

#include "commun/arguments.hpp"
#include "proche.hpp"

namespace {

constexpr std::string_view PREFIXE_VALEURS = "valeurs:";

// The shapes named by a word alone.
constexpr std::pair<std::string_view, Forme::Genre> NOMS[] = {
    {"aleatoire", Forme::Genre::aleatoire},
    {"croissante", Forme::Genre::croissante},
    {"decroissante", Forme::Genre::decroissante},
    {"presque-triee", Forme::Genre::presqueTriee},
    {"permutation", Forme::Genre::permutation},
    {"constante", Forme::Genre::constante},
};

// "forme inconnue 'croissant', peut-être 'croissante'": the nearest name,
// or valeurs:K for a misspelt prefix before its number.
std::string formeInconnue(std::string_view item) {
  std::string erreur = "forme inconnue '" + std::string(item) + "'";
  std::vector<std::string_view> noms;
  for (const auto& nom : NOMS) noms.push_back(nom.first);
  std::optional<std::string> proche;
  if (const auto nom = plusProche(item, noms)) proche = std::string(*nom);
  const std::size_t deuxPoints = item.find(':');
  const std::string_view prefixe = PREFIXE_VALEURS;
  if (!proche && deuxPoints != std::string_view::npos &&
      plusProche(item.substr(0, deuxPoints + 1), {&prefixe, 1})) {
    proche =
        std::string(PREFIXE_VALEURS) + std::string(item.substr(deuxPoints + 1));
  }
  if (proche) erreur += ", peut-être '" + *proche + "'";
  return erreur;
}

// One item of the list, or what is wrong with it. A name is read with or
// without its accents, and stands in the report as written without them.
std::variant<Forme, std::string> lireForme(std::string_view item) {
  const std::string plat = sansAccents(item);
  for (const auto& [nom, genre] : NOMS) {
    if (plat == nom) return Forme{.genre = genre, .nom = std::string(nom)};
  }
  if (item.substr(0, PREFIXE_VALEURS.size()) != PREFIXE_VALEURS) {
    return formeInconnue(item);
  }
  const std::string_view k = item.substr(PREFIXE_VALEURS.size());
  if (k.empty()) {
    return std::string("la forme 'valeurs:' attend un nombre de valeurs");
  }
  const auto valeurs = lireDecimal(k);
  if (!valeurs || *valeurs < 1 || *valeurs > TAILLE_MAX) {
    return "nombre de valeurs invalide '" + std::string(item) +
           "' : K va de 1 à " + std::to_string(TAILLE_MAX);
  }
  return Forme{.genre = Forme::Genre::valeurs,
               .valeurs = static_cast<int64_t>(*valeurs),
               .nom = std::string(item)};
}

}  // namespace

std::variant<std::vector<Forme>, std::string> lireFormes(
    std::string_view liste) {
  std::vector<Forme> formes;
  for (std::size_t debut = 0;;) {
    const std::size_t virgule = liste.find(',', debut);
    const std::string_view item = liste.substr(
        debut, virgule == std::string_view::npos ? virgule : virgule - debut);
    if (item.empty()) {
      return "forme vide dans la liste '" + std::string(liste) + "'";
    }
    auto lue = lireForme(item);
    if (auto* erreur = std::get_if<std::string>(&lue)) return *erreur;
    formes.push_back(std::get<Forme>(std::move(lue)));
    if (virgule == std::string_view::npos) return formes;
    debut = virgule + 1;
  }
}
