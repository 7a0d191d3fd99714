// The trace as one self-contained HTML page: the skeleton, style sheet and
// script of src/stats/ecrits/page/ (compiled in as strings by page.cmake), with
// the traces written into it as a JSON data block. The page replays where each
// element of a step's range came from into the tables; it never sorts anything
// itself, so what it shows is what the program's own sorts did.

#include "trace_html.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "algorithmes.hpp"
#include "commun/arguments.hpp"
#include "contrat.hpp"
#include "couleurs.hpp"
#include "stats/mesure/stabilite.hpp"
#include "stats/page_trace.hpp"

namespace {

// `texte` as a JSON string that can sit inside an HTML script element:
// '<', '>' and '&' written as escapes, so no "</script>" can end it.
std::string chaineJson(std::string_view texte) {
  std::string j = "\"";
  for (const char c : texte) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      j += '\\';
      j += c;
    } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
      char echappe[8];
      std::snprintf(echappe, sizeof echappe, "\\u%04x", u);
      j += echappe;
    } else {
      j += c;
    }
  }
  return j + '"';
}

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

// A step as the script reads it: [first, size, split or null, placed
// position or null, comparisons, writes, caption, lo, origins], where
// origins are the input positions of the elements of [lo, lo + their
// number) after the step, the shortest part of the range whose elements
// changed (`avant` holds the input positions before the step, and is
// brought to those after it). The values follow: the element at k is the
// input's element at its origin.
std::string etapeJson(const EtapeTracee& e, std::vector<uint64_t>& avant) {
  std::size_t lo = 0, hi = e.origines.size();
  while (lo < hi && e.origines[lo] == avant[e.first + lo]) ++lo;
  while (hi > lo && e.origines[hi - 1] == avant[e.first + hi - 1]) --hi;
  std::copy(e.origines.begin(), e.origines.end(),
            avant.begin() + static_cast<std::ptrdiff_t>(e.first));
  const bool fusion = e.operation == Operation::fusion;
  std::string j = "[";
  for (const uint64_t champ : {e.first, e.size}) {
    j += std::to_string(champ);
    j += ',';
  }
  j += fusion ? std::to_string(e.middle) : "null";
  j += ',';
  j += fusion ? "null" : std::to_string(e.position);
  for (const uint64_t champ : {e.comparaisons, e.ecritures}) {
    j += ',';
    j += std::to_string(champ);
  }
  j += ',';
  j += chaineJson(legendeEtape(e));
  j += ',';
  j += std::to_string(e.first + lo);
  j += ',';
  const auto debut = e.origines.begin();
  j += listeJson(debut + static_cast<std::ptrdiff_t>(lo),
                 debut + static_cast<std::ptrdiff_t>(hi), false);
  return j + ']';
}

std::string donneesJson(const std::vector<Trace>& traces, bool rangs) {
  const std::vector<int64_t>& depart = traces.front().depart;
  std::string j =
      "{\"entree\":" + chaineJson(traces.front().entree) +
      ",\"taille\":" + std::to_string(depart.size()) +
      ",\"depart\":" + listeJson(depart.begin(), depart.end(), true);
  if (rangs) {
    const std::vector<uint64_t> r = rangsParmiLesEgales(depart);
    j += ",\"rangs\":" + listeJson(r.begin(), r.end(), false);
  }
  j += ",\"tris\":[";
  for (std::size_t t = 0; t < traces.size(); ++t) {
    if (t > 0) j += ',';
    j += "{\"lettre\":\"" + std::string(1, traces[t].lettre) +
         "\",\"nom\":" + chaineJson(algorithme(traces[t].lettre).titre) +
         ",\"etapes\":[";
    std::vector<uint64_t> origines(depart.size());
    for (std::size_t k = 0; k < origines.size(); ++k) origines[k] = k;
    for (std::size_t k = 0; k < traces[t].etapes.size(); ++k) {
      if (k > 0) j += ",\n";
      j += etapeJson(traces[t].etapes[k], origines);
    }
    j += "]}";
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

// "Tri par insertion (i), tri fusion (f) et tri rapide (r), entrée
// aleatoire, 24 éléments".
std::string titre(const std::vector<Trace>& traces) {
  std::string t;
  for (std::size_t k = 0; k < traces.size(); ++k) {
    std::string nom = algorithme(traces[k].lettre).titre;
    if (k > 0) {
      nom[0] = 't';
      t += k + 1 == traces.size() ? " et " : ", ";
    }
    t += nom;
  }
  return t + ", entrée " + traces.front().entree + ", " +
         nombreElements(static_cast<int64_t>(traces.front().depart.size()));
}

// A part of the page, and the name that stands for it in the skeleton.
struct Partie {
  std::string_view nom;
  std::string_view texte;
};

// The skeleton with each {{name}} replaced by its part (the skeleton names
// only these); what is put in is not read again for names.
std::string remplir(std::string_view modele,
                    std::initializer_list<Partie> parties) {
  std::string page;
  std::size_t taille = modele.size();
  for (const Partie& p : parties) taille += p.texte.size();
  page.reserve(taille);
  std::size_t k = 0;
  for (std::size_t d; (d = modele.find("{{", k)) != std::string_view::npos;) {
    const std::size_t f = modele.find("}}", d);
    page += modele.substr(k, d - k);
    const std::string_view nom = modele.substr(d + 2, f - d - 2);
    const auto p = std::find_if(parties.begin(), parties.end(),
                                [&](const Partie& q) { return q.nom == nom; });
    TRI_PRECONDITION(p != parties.end());
    page += p->texte;
    k = f + 2;
  }
  page += modele.substr(k);
  return page;
}

}  // namespace

std::string traceHtml(const std::vector<Trace>& traces, Egales egales) {
  const bool rangs = egales == Egales::avecRang;
  TRI_PRECONDITION(!traces.empty());
  for (const Trace& t : traces) {
    TRI_PRECONDITION(t.depart == traces.front().depart);
  }
  // The player's style and script, then each feature's of its own, each
  // script a function of its own run once the player is set up.
  const std::string style = std::string(PAGE_TRACE_CSS) + PAGE_ACCES_CSS +
                            PAGE_PREDIRE_CSS + PAGE_IMPRESSION_CSS;
  const std::string script = std::string(PAGE_TRACE_JS) + PAGE_ACCES_JS +
                             PAGE_LIEN_JS + PAGE_PREDIRE_JS + PAGE_SON_JS +
                             PAGE_FEUILLE_JS;
  return remplir(PAGE_TRACE_HTML,
                 {{"titre", echapperXml(titre(traces))},
                  {"style", style},
                  {"donnees", donneesJson(traces, rangs)},
                  {"teintes", teintesJson(traces.front().depart)},
                  {"script", script}});
}
