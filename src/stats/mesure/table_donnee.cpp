// Reading a given table: the values one by one, strictly, and the file
// that holds them.

#include "table_donnee.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "commun/arguments.hpp"
#include "commun/sortie.hpp"

namespace {

bool estBlanc(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

// What a refused value's message adds: the values the table takes.
constexpr char VALEURS_ACCEPTEES[] =
    "la table prend des entiers décimaux de -9223372036854775808 à "
    "9223372036854775807";

// One value: an optional sign, then decimal digits only, within 64 bits.
bool lireValeur(std::string_view mot, int64_t& valeur) {
  // from_chars reads a '-' itself (INT64_MIN has no positive twin), not a
  // '+'.
  const bool plus = !mot.empty() && mot.front() == '+';
  if (plus) mot.remove_prefix(1);
  const std::string_view chiffres =
      mot.substr(!plus && !mot.empty() && mot.front() == '-' ? 1 : 0);
  if (chiffres.empty()) return false;
  for (const char c : chiffres) {
    if (!estChiffre(c)) return false;
  }
  const auto [fin, erreur] =
      std::from_chars(mot.data(), mot.data() + mot.size(), valeur);
  return erreur == std::errc() && fin == mot.data() + mot.size();
}

}  // namespace

std::variant<std::vector<int64_t>, std::string> lireTable(
    std::string_view texte) {
  std::vector<int64_t> valeurs;
  std::size_t k = 0;
  const auto passerBlancs = [&] {
    while (k < texte.size() && estBlanc(texte[k])) ++k;
  };
  // A value is expected at k: at the start, and after each comma.
  bool attendue = false;
  for (passerBlancs(); k < texte.size() || attendue;) {
    const std::size_t position = valeurs.size();
    if (k == texte.size() || texte[k] == ',') {
      return "valeur vide en position " + std::to_string(position) +
             " : une virgule sépare deux valeurs";
    }
    const std::size_t debut = k;
    while (k < texte.size() && !estBlanc(texte[k]) && texte[k] != ',') ++k;
    const std::string_view mot = texte.substr(debut, k - debut);
    int64_t v = 0;
    if (!lireValeur(mot, v)) {
      return "valeur invalide '" + std::string(mot) + "' en position " +
             std::to_string(position) + " : " + VALEURS_ACCEPTEES;
    }
    valeurs.push_back(v);
    passerBlancs();
    attendue = k < texte.size() && texte[k] == ',';
    if (attendue) {
      ++k;
      passerBlancs();
    }
  }
  if (valeurs.empty()) {
    return std::string("table vide : donnez au moins une valeur");
  }
  return valeurs;
}

std::string nomFichier(const std::string& chemin) {
  return chemin == "-" ? std::string("l'entrée standard") : "'" + chemin + "'";
}

std::optional<std::string> lireFichier(const std::string& chemin,
                                       std::string& texte) {
  const bool entreeStandard = chemin == "-";
  const auto raison = [&] {
    return "impossible de lire " + nomFichier(chemin) + " : " +
           raisonSysteme(errno);
  };
  const auto fermer = [entreeStandard](std::FILE* f) {
    if (f != nullptr && !entreeStandard) std::fclose(f);
  };
  const std::unique_ptr<std::FILE, decltype(fermer)> f(
      entreeStandard ? stdin : std::fopen(chemin.c_str(), "r"), fermer);
  if (f == nullptr) return raison();
  texte.clear();
  char tampon[1 << 16];
  for (;;) {
    const std::size_t lu = std::fread(tampon, 1, sizeof tampon, f.get());
    texte.append(tampon, lu);
    if (lu < sizeof tampon) break;
  }
  if (std::ferror(f.get()) != 0) return raison();
  return std::nullopt;
}
