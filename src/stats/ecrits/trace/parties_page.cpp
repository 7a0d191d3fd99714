// The parts of the trace page that its traces make: the title, the JSON
// data block the page's script plays (each sort's coarse steps and, up to
// TRACE_DETAIL_MAX elements, its fine steps) and the key's colours. The
// page replays the moves they write (where each element of a step's range
// came from, which element each write puts where); it never sorts anything
// itself, so what it shows is what the program's own sorts did. The native
// page (trace_html.cpp) and the page's own program, which traces another
// table in the browser, write them through these same functions.

#include "parties_page.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "algorithmes.hpp"
#include "contrat.hpp"
#include "couleurs.hpp"
#include "stats/ecrits/json.hpp"
#include "stats/mesure/entrees/stabilite.hpp"
#include "stats/mesure/trace/pas.hpp"
#include "stats/mesure/trace/pseudocode.hpp"
#include "trace_texte.hpp"

namespace {

// Numbers as a JSON list; with `texte`, each as a string, so that a value
// beyond a double's 53 bits reaches the page exact.
template <typename It>
std::string listeJson(It debut, It fin, bool texte) {
  std::string j = "[";
  for (It v = debut; v != fin; ++v) {
    if (v != debut) j += ',';
    if (texte) j += '"';
    j += std::to_string(*v);
    if (texte) j += '"';
  }
  return j + ']';
}

// An int64 as JSON: a number where a double holds it exactly, else its
// decimal text as a string. The script reads both back with String().
std::string entierJson(int64_t v) {
  constexpr int64_t EXACT = int64_t{1} << 53;
  std::string texte = std::to_string(v);
  if (v > -EXACT && v < EXACT) return texte;
  std::string chaine = "\"";
  chaine += texte;
  chaine += '"';
  return chaine;
}

// The records the script reads are arrays whose fields the data block
// names, in a schema written from the same table that writes the records:
// the script finds each field by its name, so that a field added here
// cannot be read in another's place.
template <typename T>
struct Champ {
  std::string_view nom;
  void (*ecrire)(std::string& j, const T& x);
};

template <typename T, std::size_t N>
std::string schemaJson(const Champ<T> (&champs)[N]) {
  std::string j = "[";
  for (std::size_t k = 0; k < N; ++k) {
    if (k > 0) j += ',';
    j += chaineJson(champs[k].nom);
  }
  return j + ']';
}

// The fields of `x` in the order of `champs`, and `suite` after them.
template <typename T, std::size_t N>
std::string enregistrementJson(const Champ<T> (&champs)[N], const T& x,
                               std::string_view suite = "") {
  std::string j = "[";
  for (std::size_t k = 0; k < N; ++k) {
    if (k > 0) j += ',';
    champs[k].ecrire(j, x);
  }
  j += suite;
  return j + ']';
}

// A coarse step as the page reads it: the step, the part of its range
// whose elements changed ([lo, lo + origines.size()), their input
// positions after it), and the last of its fine steps (0 without them).
struct EtapePage {
  const EtapeTracee& e;
  uint64_t lo;
  std::vector<uint64_t> origines;
  uint64_t dernierPas;
};

void nombre(std::string& j, uint64_t x) { j += std::to_string(x); }

// first and size, the step's range; coupure, a merge's split; place, where
// the inserted element or the pivot landed; cle, the position of the
// element an insertion takes aside; the step's comparisons and writes, its
// caption, and without its count (intitule); lo and origines, what it
// moved; dernierPas, its last fine step.
constexpr Champ<EtapePage> CHAMPS_ETAPE[] = {
    {"first", [](std::string& j, const EtapePage& p) { nombre(j, p.e.first); }},
    {"size", [](std::string& j, const EtapePage& p) { nombre(j, p.e.size); }},
    {"coupure",
     [](std::string& j, const EtapePage& p) {
       j += p.e.operation == Operation::fusion ? std::to_string(p.e.middle)
                                               : "null";
     }},
    {"place",
     [](std::string& j, const EtapePage& p) {
       j += p.e.operation == Operation::fusion ? "null"
                                               : std::to_string(p.e.position);
     }},
    {"cle",
     [](std::string& j, const EtapePage& p) {
       j += p.e.operation == Operation::insertion ? std::to_string(p.e.middle)
                                                  : "null";
     }},
    {"comparaisons",
     [](std::string& j, const EtapePage& p) { nombre(j, p.e.comparaisons); }},
    {"ecritures",
     [](std::string& j, const EtapePage& p) { nombre(j, p.e.ecritures); }},
    {"legende", [](std::string& j,
                   const EtapePage& p) { j += chaineJson(legendeEtape(p.e)); }},
    {"intitule",
     [](std::string& j, const EtapePage& p) {
       j += chaineJson(intituleEtape(p.e));
     }},
    {"lo", [](std::string& j, const EtapePage& p) { nombre(j, p.lo); }},
    {"origines",
     [](std::string& j, const EtapePage& p) {
       j += listeJson(p.origines.begin(), p.origines.end(), false);
     }},
    {"dernierPas",
     [](std::string& j, const EtapePage& p) { nombre(j, p.dernierPas); }},
};

// A fine step's fields by what it does (its kind, first, says which);
// its variables' values follow them.
void genre(std::string& j, const Pas& p) {
  nombre(j, static_cast<uint64_t>(p.genre));
}
void a(std::string& j, const Pas& p) { nombre(j, p.a); }
void b(std::string& j, const Pas& p) { nombre(j, p.b); }
constexpr Champ<Pas> CHAMPS_COMPARAISON[] = {
    {"genre", genre},
    {"a", a},
    {"b", b},
    {"reponse",
     [](std::string& j, const Pas& p) { j += p.reponse ? "1" : "0"; }},
};
constexpr Champ<Pas> CHAMPS_ECRITURE[] = {
    {"genre", genre},
    {"a", a},
    {"b", b},
    {"origine", [](std::string& j, const Pas& p) { nombre(j, p.origine); }},
};
constexpr Champ<Pas> CHAMPS_ECHANGE[] = {{"genre", genre}, {"a", a}, {"b", b}};
constexpr Champ<Pas> CHAMPS_APPEL[] = {
    {"genre", genre},
    {"first", [](std::string& j, const Pas& p) { nombre(j, p.first); }},
    {"size", [](std::string& j, const Pas& p) { nombre(j, p.size); }},
    {"profondeur",
     [](std::string& j, const Pas& p) { nombre(j, p.profondeur); }},
};

std::string pasJson(const Pas& p) {
  std::string variables;
  for (std::size_t k = 0; k < nombreDeVariables(p.genre); ++k) {
    variables += ',';
    variables += entierJson(p.variables[k]);
  }
  switch (genrePas(p.genre).geste) {
    case Geste::comparaison:
      return enregistrementJson(CHAMPS_COMPARAISON, p, variables);
    case Geste::ecriture:
      return enregistrementJson(CHAMPS_ECRITURE, p, variables);
    case Geste::echange:
      return enregistrementJson(CHAMPS_ECHANGE, p, variables);
    case Geste::appel:
    case Geste::retour:
      return enregistrementJson(CHAMPS_APPEL, p, variables);
  }
  return "[]";
}

std::string schemasJson() {
  return "{\"etape\":" + schemaJson(CHAMPS_ETAPE) +
         ",\"pas\":{\"comparaison\":" + schemaJson(CHAMPS_COMPARAISON) +
         ",\"ecriture\":" + schemaJson(CHAMPS_ECRITURE) +
         ",\"echange\":" + schemaJson(CHAMPS_ECHANGE) +
         ",\"appel\":" + schemaJson(CHAMPS_APPEL) +
         ",\"retour\":" + schemaJson(CHAMPS_APPEL) + "}}";
}

// The kinds of fine step, in the order of their numbers.
std::string genresJson() {
  std::string j = "[";
  for (const GenrePas& g : genresDePas()) {
    if (j.size() > 1) j += ",\n";
    j += "{\"geste\":" + chaineJson(nomGeste(g.geste, NomsDesGestes::page)) +
         ",\"ligne\":" + std::to_string(ligneDuGenre(g.genre)) +
         ",\"lieuA\":" + chaineJson(nomLieu(g.lieuA)) +
         ",\"lieuB\":" + chaineJson(nomLieu(g.lieuB)) +
         ",\"place\":" + (g.place ? "true" : "false") +
         ",\"legende\":" + chaineJson(g.legende) +
         ",\"legendeMemePlace\":" + chaineJson(g.legendeMemePlace) +
         ",\"variables\":[";
    for (std::size_t k = 0; k < nombreDeVariables(g.genre); ++k) {
      if (k > 0) j += ',';
      j += chaineJson(g.variables[k]);
    }
    j += "]}";
  }
  return j + "]";
}

// The code of a sort, a line a record: its indentation and text.
std::string codeJson(Methode m) {
  std::string j = "[";
  for (const LigneCode& l : codeDuTri(m)) {
    if (j.size() > 1) j += ',';
    j += '[';
    j += std::to_string(l.retrait);
    j += ',';
    j += chaineJson(l.texte);
    j += ']';
  }
  return j + "]";
}

// What the page draws and asks of a sort, as fields of its entry: its
// method, what it holds aside, the kinds of question it asks.
std::string montreJson(const TriMontre& m) {
  std::string j = ",\"methode\":" + chaineJson(m.nom) +
                  ",\"brouillon\":" + chaineJson(nomBrouillon(m.brouillon)) +
                  ",\"questions\":[";
  for (std::size_t k = 0; k < m.questions.size(); ++k) {
    if (k > 0) j += ',';
    j += chaineJson(nomQuestion(m.questions[k]));
  }
  return j + "]";
}

// A sort's coarse steps, and with `detail` its fine steps: each coarse
// step writes the input positions of the elements it moved, from the first
// to the last that changed (`origines` holds the positions before the
// step, brought to those after it). The values follow: the element at k is
// the input's element at its origin.
std::string triJson(const Trace& t, bool detail) {
  const std::vector<Pas> pas = detail ? detailler(t) : std::vector<Pas>();
  // The last fine step of each coarse step, from 1.
  std::vector<uint64_t> dernier(t.etapes.size() + 1, 0);
  for (std::size_t k = 0; k < pas.size(); ++k) dernier[pas[k].etape] = k + 1;
  const Algorithme& a = *t.algorithme;
  std::string j = "{\"lettre\":\"" + std::string(1, a.lettre) +
                  "\",\"nom\":" + chaineJson(a.titre) +
                  montreJson(triMontre(a.methode)) +
                  ",\"code\":" + codeJson(a.methode) + ",\"etapes\":[";
  std::vector<uint64_t> avant(t.depart.size());
  for (std::size_t k = 0; k < avant.size(); ++k) avant[k] = k;
  for (std::size_t s = 0; s < t.etapes.size(); ++s) {
    const EtapeTracee& e = t.etapes[s];
    std::size_t lo = 0, hi = e.origines.size();
    while (lo < hi && e.origines[lo] == avant[e.first + lo]) ++lo;
    while (hi > lo && e.origines[hi - 1] == avant[e.first + hi - 1]) --hi;
    std::copy(e.origines.begin(), e.origines.end(),
              avant.begin() + static_cast<std::ptrdiff_t>(e.first));
    const auto debut = e.origines.begin();
    const EtapePage p{
        e, e.first + lo,
        std::vector<uint64_t>(debut + static_cast<std::ptrdiff_t>(lo),
                              debut + static_cast<std::ptrdiff_t>(hi)),
        dernier[s + 1]};
    if (s > 0) j += ",\n";
    j += enregistrementJson(CHAMPS_ETAPE, p);
  }
  j += "],\"pas\":[";
  for (std::size_t k = 0; k < pas.size(); ++k) {
    if (k > 0) j += ",\n";
    j += pasJson(pas[k]);
  }
  return j + "]}";
}

std::string donneesJson(const std::vector<Trace>& traces, bool rangs) {
  const std::vector<int64_t>& depart = traces.front().depart;
  const bool detail =
      depart.size() <= static_cast<std::size_t>(TRACE_DETAIL_MAX);
  std::string j =
      "{\"schemas\":" + schemasJson() +
      ",\"entree\":" + chaineJson(traces.front().entree.nom) +
      ",\"entreeEnMots\":" + chaineJson(traces.front().entree.mots) +
      ",\"taille\":" + std::to_string(depart.size()) +
      ",\"depart\":" + listeJson(depart.begin(), depart.end(), true);
  if (rangs) {
    const std::vector<uint64_t> r = rangsParmiLesEgales(depart);
    j += ",\"rangs\":" + listeJson(r.begin(), r.end(), false);
  }
  j += ",\"detail\":" + std::string(detail ? "true" : "false") +
       ",\"detailMax\":" + std::to_string(TRACE_DETAIL_MAX) +
       ",\"genres\":" + genresJson() + ",\n\"tris\":[";
  for (std::size_t t = 0; t < traces.size(); ++t) {
    if (t > 0) j += ",\n";
    j += triJson(traces[t], detail);
  }
  return j + "]}";
}

// The colour of each input element as the SVG strip paints its cell, and
// the ink on it, for the printed key: [["#440154","#ffffff"],...].
std::string teintesJson(const std::vector<int64_t>& depart) {
  const auto [petit, grand] = std::minmax_element(depart.begin(), depart.end());
  std::string j = "[";
  for (std::size_t k = 0; k < depart.size(); ++k) {
    const Couleur c = viridisEntre(depart[k], *petit, *grand);
    j += (k > 0 ? ",[\"" : "[\"") + hex(c) + "\",\"" + encre(c) + "\"]";
  }
  return j + "]";
}

}  // namespace

PartiesPage partiesPage(const std::vector<Trace>& traces, Egales egales) {
  TRI_PRECONDITION(!traces.empty());
  for (const Trace& t : traces) {
    TRI_PRECONDITION(t.depart == traces.front().depart);
  }
  std::vector<const Algorithme*> tris;
  for (const Trace& t : traces) tris.push_back(t.algorithme);
  return {.titre = titreTraces(tris, traces.front().entree.mots,
                               traces.front().depart.size()),
          .donnees = donneesJson(traces, egales == Egales::avecRang),
          .teintes = teintesJson(traces.front().depart)};
}
