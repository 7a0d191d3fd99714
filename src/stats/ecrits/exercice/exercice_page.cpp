// The exercises' face to the page's program: its requests read strictly,
// the attempt and its grading written as JSON.

#include "exercice_page.hpp"

#include <optional>

#include "commun/arguments.hpp"
#include "commun/citation.hpp"
#include "stats/ecrits/json.hpp"
#include "stats/mesure/exercice/code.hpp"

namespace {

// The items `ecrire` writes of each of `xs`, as a JSON list.
template <typename Liste, typename Ecrire>
std::string liste(const Liste& xs, Ecrire ecrire) {
  std::string j = "[";
  bool premier = true;
  for (const auto& x : xs) {
    // The comma goes before each item but the first, so an empty list comes out as "[]" and no
    // comma trails.
    if (!premier) j += ',';
    premier = false;
    j += ecrire(x);
  }
  return j + ']';
}

// Taking uint64_t lets the narrower unsigned fields and the size_t counts pass through without
// loss.
std::string nombre(uint64_t x) { return std::to_string(x); }

// "la 3e", "la 1re": an answer's rank for a message.
std::string rang(std::size_t k) {
  // `k` counts from 1: lireReponses passes its index plus one, so index 0 reads "la 1re" and index
  // 2 "la 3e".
  return "la " + std::to_string(k) + (k == 1 ? "re" : "e");
}

}  // namespace

// Sort, size and seed are checked in that order and the first fault returns at once, so a message
// speaks of one field only.
std::variant<Exercice, std::string> lireExercice(std::string_view tri,
                                                 std::string_view taille,
                                                 std::string_view graine) {
  // The length test comes before tri[0], which an empty text does not have; a text of several
  // letters is refused rather than read by its first.
  const Algorithme* a = tri.size() == 1 ? chercherAlgorithme(tri[0]) : nullptr;
  // A sort that is found but has no `tracer` gets the same message as an unknown letter.
  if (a == nullptr || a->tracer == nullptr) {
    return "tri d'exercice invalide " + citer(tri) +
           " : un exercice se fait sur " +
           lettresEnMots(Lettres::tracees, "ou");
  }
  const std::optional<uint64_t> n = lireDecimal(taille);
  if (!n || *n < TAILLE_EXERCICE_MIN || *n > TAILLE_EXERCICE_MAX) {
    return "taille d'exercice invalide " + citer(taille) + " : de " +
           std::to_string(TAILLE_EXERCICE_MIN) + " à " +
           std::to_string(TAILLE_EXERCICE_MAX) +
           " éléments, en chiffres décimaux";
  }
  const std::optional<uint64_t> g = lireDecimal(graine);
  // The bound is tested on the 64-bit value, before the cast below: 4294967295 passes, while
  // 4294967296 would otherwise wrap to seed 0.
  if (!g || *g > UINT32_MAX) {
    return "graine invalide " + citer(graine) + " : un nombre de 0 à " +
           std::to_string(UINT32_MAX) + ", en chiffres décimaux";
  }
  return Exercice{.methode = a->methode,
                  .taille = static_cast<uint32_t>(*n),
                  .graine = static_cast<uint32_t>(*g)};
}

std::variant<std::vector<uint32_t>, std::string> lireReponses(
    const Essai& essai, std::string_view texte) {
  std::vector<uint32_t> reponses;
  const auto separateur = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == ',';
  };
  // Each turn moves `debut` past one separator or one whole word. In "0, 2" the word "0" is read,
  // the comma and the blank are skipped singly, then "2" is read; runs of separators thus never
  // make an empty answer.
  for (std::size_t debut = 0; debut < texte.size();) {
    if (separateur(texte[debut])) {
      ++debut;
      continue;
    }
    std::size_t fin = debut;
    while (fin < texte.size() && !separateur(texte[fin])) ++fin;
    const std::string_view mot = texte.substr(debut, fin - debut);
    // The answers already stored give the index of the question this word answers.
    const std::size_t q = reponses.size();
    // Tested before questions[q] is read, which would otherwise run past the end; an extra word is
    // refused whatever it holds.
    if (q == essai.questions.size()) {
      return "plus de réponses que les " +
             std::to_string(essai.questions.size()) +
             " questions de l'exercice";
    }
    const std::optional<uint64_t> k = lireDecimal(mot);
    const uint32_t choix = essai.questions[q].choix;
    // With two choices, 0 and 1 pass, and 2 is refused with "de 0 à 1". Comparing before narrowing
    // keeps a huge number from wrapping into range.
    if (!k || *k >= choix) {
      return "réponse invalide " + citer(mot) + " (" + rang(q + 1) +
             ") : le rang d'une réponse de sa question, de 0 à " +
             std::to_string(choix - 1);
    }
    reponses.push_back(static_cast<uint32_t>(*k));
    debut = fin;
  }
  // Fewer answers than questions is no error: diagnosticJson grades a partial attempt.
  return reponses;
}

std::string essaiJson(const Essai& essai) {
  std::string questions = "[";
  for (std::size_t k = 0; k < essai.questions.size(); ++k) {
    const QuestionPosee& q = essai.questions[k];
    std::vector<std::string> noms;
    // Names are listed by index, so a position in "reponses" is the number that lireReponses
    // accepts and that "juste" holds.
    for (uint32_t r = 0; r < q.choix; ++r) noms.push_back(nomReponse(q, r));
    if (k > 0) questions += ',';
    questions += "{\"pas\":" + nombre(q.pas) + ",\"etape\":" + nombre(q.etape) +
                 ",\"sorte\":" + chaineJson(nomQuestion(q.sorte)) +
                 ",\"reponses\":" + liste(noms, chaineJson) +
                 ",\"juste\":" + nombre(q.juste) + ",\"fautives\":" +
                 liste(essai.fautives,
                       [k](const auto& fv) {
                         // `fautives` is indexed by version, then by question; taking entry `k` of
                         // each version turns it into one list per question.
                         return fv[k] ? nombre(*fv[k]) : std::string("null");
                       }) +
                 "}";
  }
  questions += ']';
  const auto version = [](const VersionFautive& v) {
    return "{\"nom\":" + chaineJson(v.nom) +
           ",\"titre\":" + chaineJson(v.titre) +
           ",\"explication\":" + chaineJson(v.explication) + "}";
  };
  const Exercice& x = essai.exercice;
  // The table's values are quoted because they are 64-bit, and a JavaScript number is exact only
  // up to 2^53; size and seed fit in 32 bits and stay bare.
  return "{\"tri\":" + chaineJson(triMontre(x.methode).nom) +
         ",\"taille\":" + nombre(x.taille) + ",\"graine\":" + nombre(x.graine) +
         ",\"table\":" +
         liste(essai.table,
               [](int64_t v) { return chaineJson(std::to_string(v)); }) +
         ",\"questions\":" + questions +
         ",\"versions\":" + liste(essai.versions, version) + "}";
}

std::string diagnosticJson(const Essai& essai,
                           std::span<const uint32_t> reponses) {
  const Diagnostic d = diagnostiquer(essai, reponses);
  // coderEssai is called only when the counts match; until then "code" is null.
  const bool fini = reponses.size() == essai.questions.size();
  return "{\"repondues\":" + nombre(reponses.size()) +
         ",\"justes\":" + nombre(justes(essai, reponses)) +
         ",\"verdict\":" + chaineJson(nomVerdict(d.verdict)) +
         ",\"programme\":" + (d.programme ? "true" : "false") + ",\"fautes\":" +
         liste(d.fautes,
               [](Faute f) { return chaineJson(versionFautive(f).nom); }) +
         ",\"code\":" +
         (fini ? chaineJson(coderEssai(essai, reponses))
               : std::string("null")) +
         "}";
}
