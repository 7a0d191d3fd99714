// The named wrong versions: one row each, and the rule each answers by,
// beside the fine steps whose questions it answers. A landing's rule counts
// in the range the page shows (the inserted key after the sorted part
// before it; the pivot after the part it has scanned), a comparison's
// compares the two values shown.

#include "fautes.hpp"

#include <algorithm>

#include "contrat.hpp"

namespace {

using enum Faute;

// How many of the range's values before its last (the key, the pivot)
// `compte` counts: those before which a version puts that last value.
template <typename Compte>
uint32_t avantLeDernier(const QuestionPosee& q, Compte compte) {
  TRI_PRECONDITION(q.sorte == Question::arrivee && !q.plage.empty());
  const int64_t dernier = q.plage.back();
  return static_cast<uint32_t>(
      std::count_if(q.plage.begin(), q.plage.end() - 1,
                    [&](int64_t v) { return compte(v, dernier); }));
}

// The answer of a comparison question: the first (ag, left of the pivot)
// where `premiere` holds.
uint32_t choix(bool premiere) { return premiere ? 0 : 1; }

// The key stops at the first value less than it: it lands after the values
// less than it alone, before its equals.
std::optional<uint32_t> selonInsertionEgales(const QuestionPosee& q) {
  return avantLeDernier(q, [](int64_t v, int64_t cle) { return v < cle; });
}

std::optional<uint32_t> selonFusionGaucheAEgalite(const QuestionPosee& q) {
  TRI_PRECONDITION(q.sorte == Question::sortie);
  return choix(q.va <= q.vb);
}

std::optional<uint32_t> selonPartitionEgalesADroite(const QuestionPosee& q) {
  if (q.sorte == Question::cote) return choix(q.va < q.vb);
  return avantLeDernier(q, [](int64_t v, int64_t pivot) { return v < pivot; });
}

// Its comparisons are the program's; the pivot, counted among the values
// not greater than it, lands one place further, past the range where none
// is greater.
std::optional<uint32_t> selonPartitionBalayageTropLong(const QuestionPosee& q) {
  if (q.sorte == Question::cote) return choix(q.va <= q.vb);
  const uint32_t apres =
      avantLeDernier(q, [](int64_t v, int64_t pivot) { return v <= pivot; }) +
      1;
  if (apres == q.choix) return std::nullopt;
  return apres;
}

constexpr VersionFautive VERSIONS[] = {
    {insertionEgales, Methode::insertion, "insertion-egales",
     "la clé passe devant ses égales",
     "Vos réponses font passer la clé devant les valeurs égales à elle, "
     "comme si elle reculait tant que cle ≤ A[j] : elle ne recule que tant "
     "que cle < A[j], et se pose donc juste après les valeurs égales à "
     "elle, qui restent devant.",
     selonInsertionEgales},
    {fusionGaucheAEgalite, Methode::fusion, "fusion-gauche-a-egalite",
     "à égalité, ag d'abord",
     "Vos réponses font sortir la tête de ag quand les deux têtes sont "
     "égales : ce tri ne prend ag que si sa tête est strictement plus "
     "petite (ag[indg] < ad[indd]) ; à égalité, c'est la tête de ad qui "
     "sort.",
     selonFusionGaucheAEgalite},
    {partitionEgalesADroite, Methode::rapide, "partition-egales-a-droite",
     "les égales au pivot à droite",
     "Vos réponses envoient à droite du pivot les valeurs égales à lui, "
     "comme si la partition testait A[j] < pivot : elle teste "
     "A[j] ≤ pivot, garde à gauche les valeurs égales au pivot avec les "
     "plus petites, et place le pivot après elles.",
     selonPartitionEgalesADroite},
    {partitionBalayageTropLong, Methode::rapide, "partition-balayage-trop-long",
     "le pivot compté parmi les petites",
     "Vos réponses placent le pivot une position trop à droite, comme si "
     "la boucle allait jusqu'à size - 1 et comptait le pivot parmi les "
     "valeurs qui ne le dépassent pas : elle s'arrête à size - 2, et le "
     "pivot se place en position i, juste après ces valeurs.",
     selonPartitionBalayageTropLong},
};

// Each row in its place, each sort's rows together in the order of
// Methode, so that a sort's versions are one stretch of the table.
constexpr bool versionsEnOrdre() {
  for (std::size_t k = 0; k < std::size(VERSIONS); ++k) {
    const VersionFautive& v = VERSIONS[k];
    if (static_cast<std::size_t>(v.faute) != k) return false;
    if (v.methode == Methode::bibliotheque) return false;
    if (k > 0 && v.methode < VERSIONS[k - 1].methode) return false;
  }
  return true;
}
static_assert(versionsEnOrdre());

}  // namespace

std::span<const VersionFautive> versionsFautives() { return VERSIONS; }

std::span<const VersionFautive> versionsDuTri(Methode m) {
  TRI_PRECONDITION(m != Methode::bibliotheque);
  const auto toutes = versionsFautives();
  const auto debut =
      std::find_if(toutes.begin(), toutes.end(),
                   [m](const VersionFautive& v) { return v.methode == m; });
  const auto fin =
      std::find_if(debut, toutes.end(),
                   [m](const VersionFautive& v) { return v.methode != m; });
  return {debut, fin};
}

const VersionFautive& versionFautive(Faute f) {
  return VERSIONS[static_cast<std::size_t>(f)];
}

std::optional<uint32_t> repondreEnFaute(Faute f, const QuestionPosee& q) {
  const auto reponse = versionFautive(f).repondre(q);
  TRI_PRECONDITION(!reponse || *reponse < q.choix);
  return reponse;
}
