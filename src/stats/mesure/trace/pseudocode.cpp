// The traced sorts' pseudo-code and the kinds of fine step: written once
// here, for the page's code panel and for the fine trace's line numbers.
// Each listing says what the program's sort does, not how its tuned code
// does it: its comparisons in their order, its ties, its writes and its
// exchanges, as the counts count them.

#include "pseudocode.hpp"

#include "contrat.hpp"

namespace {

using enum Role;

constexpr LigneCode INSERTION[] = {
    {0, "triInsertion(A, n) :", aucun},
    {1, "pour i de 1 à n - 1 :", aucun},
    {2, "cle ← A[i]", aucun},
    {2, "j ← i - 1", aucun},
    {2, "tant que j ≥ 0 et cle < A[j] :", comparer},
    {3, "A[j + 1] ← A[j]", decaler},
    {3, "j ← j - 1", aucun},
    {2, "A[j + 1] ← cle", poser},
};

constexpr LigneCode FUSION[] = {
    {0, "sousTriFusion(A, first, size) :", appel},
    {1, "si size - first < 2 : retour", retourCourt},
    {1, "middle ← ⌊(first + size) / 2⌋", aucun},
    {1, "sousTriFusion(A, first, middle)", aucun},
    {1, "sousTriFusion(A, middle, size)", aucun},
    {1, "fusion(A, first, middle, size)", retour},
    {0, "fusion(A, first, middle, size) :", aucun},
    {1, "ag ← copie de A[first, middle)", copieG},
    {1, "ad ← copie de A[middle, size)", copieD},
    {1, "indg ← 0 ; indd ← 0", aucun},
    {1, "pour i de first à size - 1 :", aucun},
    {2, "si indg = longueur(ag) :", aucun},
    {3, "A[i] ← ad[indd] ; indd ← indd + 1", prendDSeul},
    {2, "sinon si indd = longueur(ad) :", aucun},
    {3, "A[i] ← ag[indg] ; indg ← indg + 1", prendGSeul},
    {2, "sinon si ag[indg] < ad[indd] :", comparer},
    {3, "A[i] ← ag[indg] ; indg ← indg + 1", prendG},
    {2, "sinon :  ▹ à égalité, ad d'abord", aucun},
    {3, "A[i] ← ad[indd] ; indd ← indd + 1", prendD},
};

// As in the merge listing, size is the end of the range, exclusive, not its length: the pivot is
// A[size - 1] and j stops at size - 2. The return sits on the second recursive call, as no line
// follows it in that function.
constexpr LigneCode RAPIDE[] = {
    {0, "sousTriRapide(A, first, size) :", appel},
    {1, "si size - first < 2 : retour", retourCourt},
    {1, "p ← partition(A, first, size)", aucun},
    {1, "sousTriRapide(A, first, p)", aucun},
    {1, "sousTriRapide(A, p + 1, size)", retour},
    {0, "partition(A, first, size) :", aucun},
    {1, "pivot ← A[size - 1] ; i ← first", aucun},
    {1, "pour j de first à size - 2 :", aucun},
    {2, "si A[j] ≤ pivot :", comparer},
    {3, "échanger A[i] et A[j] ; i ← i + 1", echanger},
    {1, "échanger A[i] et A[size - 1]", placerPivot},
    {1, "renvoyer i", aucun},
};

using enum Question;

// The listings and these arrays are named constants because a row of MONTRES only refers to them;
// they must live as long as the rows that triMontre hands out by reference.
constexpr Question QUESTIONS_INSERTION[] = {arrivee};
constexpr Question QUESTIONS_FUSION[] = {sortie};
constexpr Question QUESTIONS_RAPIDE[] = {cote, arrivee};

// The traced sorts, in the order of Methode.
constexpr TriMontre MONTRES[] = {
    {Methode::insertion, "insertion", INSERTION, Brouillon::cle,
     QUESTIONS_INSERTION},
    {Methode::fusion, "fusion", FUSION, Brouillon::moities, QUESTIONS_FUSION},
    {Methode::rapide, "rapide", RAPIDE, Brouillon::aucun, QUESTIONS_RAPIDE},
};

// Each traced sort in its place, in the order of Methode.
constexpr bool montresEnOrdre() {
  // Both code and triMontre index MONTRES by the value of Methode, so a row out of place would
  // show one sort with the listing of another.
  for (std::size_t k = 0; k < std::size(MONTRES); ++k) {
    if (static_cast<std::size_t>(MONTRES[k].methode) != k) return false;
  }
  return true;
}
static_assert(montresEnOrdre());

// No check of its own: m must be one of the three sorts with a row, as the method of every row of
// GENRES is.
constexpr std::span<const LigneCode> code(Methode m) {
  return MONTRES[static_cast<std::size_t>(m)].code;
}

using enum Genre;

constexpr std::string_view APPEL = "appel sur [{first}, {size})";
constexpr std::string_view RETOUR_COURT =
    "[{first}, {size}) a moins de deux éléments : retour";
constexpr std::string_view RETOUR = "[{first}, {size}) est trié : retour";
// PREND tells where the value comes from, as its source is a scratch table; VA does without, both
// its places being the table itself.
constexpr std::string_view PREND = "{va} va de {ca} en position {b}";
constexpr std::string_view VA = "{va} va en position {b}";

// clang-format off
constexpr GenrePas GENRES[] = {
    {insComparer, Methode::insertion, Geste::comparaison, comparer, Lieu::cle, Lieu::table, false, "{va} < {vb} ?", "", {"i", "j", "cle"}},
    {insDecaler, Methode::insertion, Geste::ecriture, decaler, Lieu::table, Lieu::table, false, "{va} se décale en position {b}", "", {"i", "j", "cle"}},
    {insPoser, Methode::insertion, Geste::ecriture, poser, Lieu::cle, Lieu::table, true, "la clé {va} se pose en position {b}", "", {"i", "j", "cle"}},
    {fusAppel, Methode::fusion, Geste::appel, Role::appel, Lieu::sans, Lieu::sans, false, APPEL, "", {"first", "size"}},
    {fusRetourCourt, Methode::fusion, Geste::retour, retourCourt, Lieu::sans, Lieu::sans, false, RETOUR_COURT, "", {"first", "size"}},
    {fusRetour, Methode::fusion, Geste::retour, Role::retour, Lieu::sans, Lieu::sans, false, RETOUR, "", {"first", "size"}},
    {fusCopieG, Methode::fusion, Geste::ecriture, copieG, Lieu::table, Lieu::ag, false, "{va} est copié de {ca} dans {cb}", "", {"first", "middle"}},
    {fusCopieD, Methode::fusion, Geste::ecriture, copieD, Lieu::table, Lieu::ad, false, "{va} est copié de {ca} dans {cb}", "", {"middle", "size"}},
    {fusComparer, Methode::fusion, Geste::comparaison, comparer, Lieu::ag, Lieu::ad, false, "{va} < {vb} ?", "", {"i", "indg", "indd"}},
    {fusPrendDSeul, Methode::fusion, Geste::ecriture, prendDSeul, Lieu::ad, Lieu::table, false, "ag est épuisé : {va} va de {ca} en position {b}", "", {"i", "indg", "indd"}},
    {fusPrendGSeul, Methode::fusion, Geste::ecriture, prendGSeul, Lieu::ag, Lieu::table, false, "ad est épuisé : {va} va de {ca} en position {b}", "", {"i", "indg", "indd"}},
    {fusPrendG, Methode::fusion, Geste::ecriture, prendG, Lieu::ag, Lieu::table, false, PREND, "", {"i", "indg", "indd"}},
    {fusPrendD, Methode::fusion, Geste::ecriture, prendD, Lieu::ad, Lieu::table, false, PREND, "", {"i", "indg", "indd"}},
    {rapAppel, Methode::rapide, Geste::appel, Role::appel, Lieu::sans, Lieu::sans, false, APPEL, "", {"first", "size"}},
    {rapRetourCourt, Methode::rapide, Geste::retour, retourCourt, Lieu::sans, Lieu::sans, false, RETOUR_COURT, "", {"first", "size"}},
    {rapRetour, Methode::rapide, Geste::retour, Role::retour, Lieu::sans, Lieu::sans, false, RETOUR, "", {"first", "size"}},
    {rapComparer, Methode::rapide, Geste::comparaison, comparer, Lieu::table, Lieu::table, false, "{va} ≤ {vb} ?", "", {"i", "j", "pivot"}},
    {rapEchanger, Methode::rapide, Geste::echange, echanger, Lieu::table, Lieu::table, false, "échange de {va} (position {a}) et {vb} (position {b})", "échange de {va} avec lui-même, en position {a}", {"i", "j", "pivot"}},
    {rapEcrireI, Methode::rapide, Geste::ecriture, echanger, Lieu::table, Lieu::table, false, VA, "", {"i", "j", "pivot", "inter"}},
    {rapEcrireJ, Methode::rapide, Geste::ecriture, echanger, Lieu::table, Lieu::table, false, VA, "", {"i", "j", "pivot", "inter"}},
    {rapPivot, Methode::rapide, Geste::echange, placerPivot, Lieu::table, Lieu::table, false, "échange de {va} (position {a}) et du pivot {vb} (position {b})", "échange du pivot {vb} avec lui-même, en position {b}", {"i", "pivot"}},
    {rapPivotPlace, Methode::rapide, Geste::ecriture, placerPivot, Lieu::table, Lieu::table, true, "le pivot {va} est placé en position {b} ; [{first}, {b}) à gauche, [{b+1}, {size}) à droite", "", {"i", "pivot", "inter"}},
    {rapPivotEcrire, Methode::rapide, Geste::ecriture, placerPivot, Lieu::table, Lieu::table, false, VA, "", {"i", "pivot", "inter"}},
};
// clang-format on

constexpr std::size_t compter(const std::array<std::string_view, 4>& noms) {
  // Names fill the array from the front and the first empty one ends the count: {"i", "pivot"}
  // gives 2. The bound is tested first, so that four names give 4 without reading past the array.
  std::size_t k = 0;
  while (k < noms.size() && !noms[k].empty()) ++k;
  return k;
}

// The line of the code of `m` whose role is `r`, from 1; 0 where no line,
// or more than one, has it.
constexpr uint32_t ligne(Methode m, Role r) {
  uint32_t trouvee = 0;
  const auto lignes = code(m);
  for (std::size_t k = 0; k < lignes.size(); ++k) {
    if (lignes[k].role != r) continue;
    // An ambiguous role gets the same answer as a missing one, so that genresEnOrdre refuses both
    // with a single test.
    if (trouvee != 0) return 0;
    trouvee = static_cast<uint32_t>(k + 1);
  }
  return trouvee;
}

// Each kind in its place, naming one line of its sort's code.
constexpr bool genresEnOrdre() {
  for (std::size_t k = 0; k < std::size(GENRES); ++k) {
    // genrePas takes the row by the value of the kind, without searching, which is right only
    // while each row is in its place.
    if (static_cast<std::size_t>(GENRES[k].genre) != k) return false;
    if (ligne(GENRES[k].methode, GENRES[k].role) == 0) return false;
  }
  return true;
}
static_assert(genresEnOrdre());

}  // namespace

const TriMontre& triMontre(Methode m) {
  // The library's sorts have no row in MONTRES; their index would fall past its end.
  TRI_PRECONDITION(m != Methode::bibliotheque);
  return MONTRES[static_cast<std::size_t>(m)];
}

std::string_view nomBrouillon(Brouillon b) {
  // With no default, a compiler that checks switches over an enum can point out a new value left
  // without a name. The return after the switch serves only a value that is none of the
  // enumerators.
  switch (b) {
    case Brouillon::aucun:
      return "aucun";
    case Brouillon::cle:
      return "cle";
    case Brouillon::moities:
      return "moities";
  }
  return "";
}

std::string_view nomQuestion(Question q) {
  switch (q) {
    case Question::arrivee:
      return "arrivee";
    case Question::sortie:
      return "sortie";
    case Question::cote:
      return "cote";
  }
  return "";
}

// Goes through triMontre, and so has its precondition, unlike code above.
std::span<const LigneCode> codeDuTri(Methode m) { return triMontre(m).code; }

std::span<const GenrePas> genresDePas() { return GENRES; }

const GenrePas& genrePas(Genre g) {
  return GENRES[static_cast<std::size_t>(g)];
}

uint32_t ligneDuGenre(Genre g) {
  // The result is never 0 for a kind of the table, as genresEnOrdre has checked while compiling.
  // For rapPivot, rapPivotPlace and rapPivotEcrire alike it is 11.
  const GenrePas& p = genrePas(g);
  return ligne(p.methode, p.role);
}

std::size_t nombreDeVariables(Genre g) {
  // Tells how many entries of a step's variables have a meaning. The values cannot tell, since 0
  // is an ordinary one, for indg at the start of a merge say. rapPivot has 2, its two writes 3,
  // with inter.
  return compter(genrePas(g).variables);
}

std::string_view nomGeste(Geste g, NomsDesGestes pour) {
  // Any other value of pour gets the French words, written without accents.
  const bool csv = pour == NomsDesGestes::csv;
  switch (g) {
    case Geste::comparaison:
      return csv ? "comparison" : "comparaison";
    case Geste::ecriture:
      return csv ? "write" : "ecriture";
    case Geste::echange:
      return csv ? "exchange" : "echange";
    case Geste::appel:
      return csv ? "call" : "appel";
    case Geste::retour:
      return csv ? "return" : "retour";
  }
  return "";
}

std::string_view nomLieu(Lieu l) {
  switch (l) {
    case Lieu::sans:
      // Calls and returns have no place on either side, and the empty name says so.
      return "";
    case Lieu::table:
      return "table";
    case Lieu::ag:
      return "ag";
    case Lieu::ad:
      return "ad";
    case Lieu::cle:
      return "cle";
  }
  return "";
}
