// Reading -e's list of shapes: each by its name, with or without its
// accents, or by a prefix and its number (valeurs:K, dents:K, queue:P);
// for a misspelt one, the nearest name.

#include "formes.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "commun/arguments.hpp"
#include "commun/citation.hpp"
#include "contrat.hpp"
#include "proche.hpp"

namespace {

// A shape of -e: named by a word alone ("orgue"), or by a prefix and a
// number ("dents:" and K); its definition in the help, a line (within 45
// columns) a '\n', with the number's range after it for a prefix.
struct NomDeForme {
  std::string_view nom;  // the word, or the prefix with its ':'
  // In words, with its accents, for a title or a sentence ("presque
  // triée"); a prefix's is the prefix, its number following as written.
  std::string_view mots;
  Forme::Genre genre;
  const char* aide;
  // For a prefix: the number's letter in the help, its range, and its
  // words for the messages: what is missing, what is invalid.
  char lettre = '\0';
  int64_t min = 0;
  int64_t max = 0;
  const char* attendu = "";  // "un nombre de valeurs"
  const char* nombre = "";   // "nombre de valeurs"
};

// In the order of the help and of a refusal's list.
constexpr NomDeForme NOMS[] = {
    {"aleatoire", "aléatoire", Forme::Genre::aleatoire,
     "la table de tri : n tirages rand() % 50"},
    {"croissante", "croissante", Forme::Genre::croissante,
     "ses valeurs en ordre croissant"},
    {"decroissante", "décroissante", Forme::Genre::decroissante,
     "ses valeurs en ordre décroissant"},
    {"presque-triee", "presque triée", Forme::Genre::presqueTriee,
     "croissante, puis ⌈n/100⌉ échanges de T[p]\n"
     "et T[q], p = rand() % n puis q = rand() % n,\n"
     "tirés après les n valeurs de la table"},
    {"permutation", "permutation", Forme::Genre::permutation,
     "T[k] = k, puis pour k de n - 1 à 1 :\n"
     "j = rand() % (k + 1), T[k] et T[j] échangés"},
    {"constante", "constante", Forme::Genre::constante,
     "n fois le premier tirage % 50"},
    {"valeurs:", "valeurs:", Forme::Genre::valeurs, "n tirages rand() % K", 'K',
     1, TAILLE_MAX, "un nombre de valeurs", "nombre de valeurs"},
    {"orgue", "orgue", Forme::Genre::orgue,
     "les ⌈n/2⌉ premiers des n tirages rand() % 50\n"
     "en ordre croissant, puis les autres en ordre\n"
     "décroissant"},
    {"dents:", "dents:", Forme::Genre::dents,
     "les n tirages rand() % 50 en K dents,\n"
     "chacune en ordre croissant : la d-ième,\n"
     "d de 0 à K - 1, de ⌊dn/K⌋ à ⌊(d+1)n/K⌋ - 1",
     'K', 1, TAILLE_MAX, "un nombre de dents", "nombre de dents"},
    {"queue:", "queue:", Forme::Genre::queue,
     "les n - m premiers des n tirages rand() % 50\n"
     "en ordre croissant, puis les m suivants tels\n"
     "que tirés, m = ⌈P·n/100⌉",
     'P', 0, 100, "un pourcentage", "pourcentage"},
    {"decalee", "décalée", Forme::Genre::decalee,
     "croissante, son plus petit élément déplacé\n"
     "à la fin"},
};

// A table given by --table or --fichier, which -e does not name.
constexpr std::string_view TABLE_DONNEE = "table donnée";

bool prefixe(const NomDeForme& f) { return f.lettre != '\0'; }

// "valeurs:K", as the help and a refusal name a prefixed shape.
std::string nomAffiche(const NomDeForme& f) {
  return prefixe(f) ? std::string(f.nom) + f.lettre : std::string(f.nom);
}

// "K de 1 à 2147483647", or "K va de 1 à 2147483647".
std::string domaine(const NomDeForme& f, const char* de = " de ") {
  return std::string(1, f.lettre) + de + std::to_string(f.min) + " à " +
         std::to_string(f.max);
}

// Where the help's shapes and their definitions start, and how wide a line
// of a definition may be.
constexpr std::size_t RETRAIT_FORMES = 20;
constexpr std::size_t RETRAIT_DEFINITIONS = 35;
constexpr std::size_t LARGEUR_DEFINITION = 45;

// Characters of UTF-8 text: its bytes that do not continue one.
std::size_t caracteres(std::string_view texte) {
  return static_cast<std::size_t>(std::count_if(
      texte.begin(), texte.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A definition, and for a prefix its number's range after it, on its last
// line where it fits.
std::string definition(const NomDeForme& f) {
  std::string texte = f.aide;
  if (!prefixe(f)) return texte;
  const std::string d = domaine(f);
  const std::size_t derniere = texte.rfind('\n') + 1;  // 0 for one line
  const bool tient = caracteres(std::string_view(texte).substr(derniere)) + 2 +
                         caracteres(d) <=
                     LARGEUR_DEFINITION;
  return texte + (tient ? ", " : ",\n") + d;
}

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
// or the nearest prefix for a misspelt one before its number ('valeur:7',
// peut-être 'valeurs:7').
std::string formeInconnue(std::string_view item) {
  std::string erreur = "forme inconnue " + citer(item);
  std::vector<std::string_view> noms, prefixes;
  for (const NomDeForme& f : NOMS)
    (prefixe(f) ? prefixes : noms).push_back(f.nom);
  std::optional<std::string> proche;
  if (const auto nom = plusProche(item, noms)) proche = std::string(*nom);
  const std::size_t deuxPoints = item.find(':');
  if (!proche && deuxPoints != std::string_view::npos) {
    if (const auto p = plusProche(item.substr(0, deuxPoints + 1), prefixes)) {
      proche = std::string(*p) + std::string(item.substr(deuxPoints + 1));
    }
  }
  if (proche) erreur += ", peut-être " + citer(*proche);
  return erreur;
}

// A shape named by a prefix, its number read strictly within its range.
std::variant<Forme, std::string> lirePrefixee(const NomDeForme& f,
                                              std::string_view item) {
  const std::string_view k = item.substr(f.nom.size());
  if (k.empty()) {
    return "la forme '" + std::string(f.nom) + "' attend " + f.attendu;
  }
  const auto nombre = lireDecimal(k);
  if (!nombre || *nombre < static_cast<uint64_t>(f.min) ||
      *nombre > static_cast<uint64_t>(f.max)) {
    return std::string(f.nombre) + " invalide " + citer(item) + " : " +
           domaine(f, " va de ");
  }
  Forme forme{.genre = f.genre, .nom = std::string(item)};
  (f.genre == Forme::Genre::valeurs ? forme.valeurs : forme.parametre) =
      static_cast<int64_t>(*nombre);
  return forme;
}

// One item of the list, or what is wrong with it. A name is read with or
// without its accents, and stands in the report as written without them.
std::variant<Forme, std::string> lireForme(std::string_view item) {
  const std::string plat = sansAccents(item);
  for (const NomDeForme& f : NOMS) {
    if (!prefixe(f) && plat == f.nom) {
      return Forme{.genre = f.genre, .nom = std::string(f.nom)};
    }
  }
  for (const NomDeForme& f : NOMS) {
    if (prefixe(f) && item.substr(0, f.nom.size()) == f.nom) {
      return lirePrefixee(f, item);
    }
  }
  return formeInconnue(item);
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
      return "forme vide dans la liste " + citer(liste);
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
    if (!texte.empty()) texte += ", ";
    texte += nomAffiche(f);
    if (prefixe(f)) texte += " (" + domaine(f) + ")";
  }
  return texte;
}

std::string aideFormes() {
  std::string texte;
  for (const NomDeForme& f : NOMS)
    texte += ligneDAide(nomAffiche(f), definition(f));
  return texte;
}

std::string nomEnMots(const Forme& forme) {
  if (forme.genre == Forme::Genre::donnee) return std::string(TABLE_DONNEE);
  for (const NomDeForme& f : NOMS) {
    if (f.genre != forme.genre) continue;
    if (!prefixe(f)) return std::string(f.mots);
    // The number as the command line wrote it: "dents:3".
    return std::string(f.mots) + forme.nom.substr(f.nom.size());
  }
  TRI_PRECONDITION(false);  // every genre but a given table has its row
  return forme.nom;
}
