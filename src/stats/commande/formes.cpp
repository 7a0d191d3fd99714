// Reading -e's list of shapes: each by its name, with or without its
// accents, or as valeurs:K; for a misspelt one, the nearest name.

#include "formes.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "commun/arguments.hpp"
#include "proche.hpp"

namespace {

constexpr std::string_view PREFIXE_VALEURS = "valeurs:";

// A shape named by a word alone, and its definition in the help, a line
// (within 45 columns) a '\n'.
struct NomDeForme {
  std::string_view nom;
  Forme::Genre genre;
  const char* aide;
};

constexpr NomDeForme NOMS[] = {
    {"aleatoire", Forme::Genre::aleatoire,
     "la table de tri : n tirages rand() % 50"},
    {"croissante", Forme::Genre::croissante, "ses valeurs en ordre croissant"},
    {"decroissante", Forme::Genre::decroissante,
     "ses valeurs en ordre décroissant"},
    {"presque-triee", Forme::Genre::presqueTriee,
     "croissante, puis ⌈n/100⌉ échanges de T[p]\n"
     "et T[q], p = rand() % n puis q = rand() % n,\n"
     "tirés après les n valeurs de la table"},
    {"permutation", Forme::Genre::permutation,
     "T[k] = k, puis pour k de n - 1 à 1 :\n"
     "j = rand() % (k + 1), T[k] et T[j] échangés"},
    {"constante", Forme::Genre::constante, "n fois le premier tirage % 50"},
};

// valeurs:K, as the help and a refusal name it.
constexpr char VALEURS_K[] = "valeurs:K";

// Where the help's shapes and their definitions start.
constexpr std::size_t RETRAIT_FORMES = 20;
constexpr std::size_t RETRAIT_DEFINITIONS = 35;

// A shape's lines in the help: its name, then its definition's lines, the
// next ones under the first.
std::string ligneDAide(std::string_view nom, std::string_view definition) {
  std::string texte(RETRAIT_FORMES, ' ');
  texte += nom;
  // Two blanks at least after a name longer than its column.
  texte.append(std::max(RETRAIT_DEFINITIONS - RETRAIT_FORMES, nom.size() + 2) -
                   nom.size(),
               ' ');
  for (std::size_t debut = 0;;) {
    const std::size_t fin = definition.find('\n', debut);
    texte += definition.substr(debut, fin - debut);
    texte += '\n';
    if (fin == std::string_view::npos) return texte;
    texte.append(RETRAIT_DEFINITIONS, ' ');
    debut = fin + 1;
  }
}

// "forme inconnue 'croissant', peut-être 'croissante'": the nearest name,
// or valeurs:K for a misspelt prefix before its number.
std::string formeInconnue(std::string_view item) {
  std::string erreur = "forme inconnue '" + std::string(item) + "'";
  std::vector<std::string_view> noms;
  for (const NomDeForme& f : NOMS) noms.push_back(f.nom);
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
  for (const auto& [nom, genre, aide] : NOMS) {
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

std::string formesAcceptees() {
  std::string texte;
  for (const NomDeForme& f : NOMS) {
    texte += f.nom;
    texte += ", ";
  }
  return texte + VALEURS_K + " (K de 1 à " + std::to_string(TAILLE_MAX) + ")";
}

std::string aideFormes() {
  std::string texte;
  for (const NomDeForme& f : NOMS) texte += ligneDAide(f.nom, f.aide);
  return texte + ligneDAide(VALEURS_K, "n tirages rand() % K, K de 1 à " +
                                           std::to_string(TAILLE_MAX));
}
