// The trace as one self-contained HTML page: the skeleton, style sheet and
// script of src/stats/page/ (compiled in as strings by page.cmake), with the
// traces written into it as a JSON data block. The page replays each step's
// range into the tables; it never sorts anything itself, so what it shows
// is what the program's own sorts did.

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "algorithmes.hpp"
#include "commun/arguments.hpp"
#include "stats/page_trace.hpp"
#include "trace.hpp"
#include "tris/detail/contrat.hpp"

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

// Values are written once, as their decimal text (exact whatever their
// size), and the tables as indices into that ascending list.
class Valeurs {
 public:
  explicit Valeurs(std::vector<int64_t> valeurs) : valeurs_(std::move(valeurs)) {
    std::sort(valeurs_.begin(), valeurs_.end());
    valeurs_.erase(std::unique(valeurs_.begin(), valeurs_.end()),
                   valeurs_.end());
  }

  std::string json() const {
    std::string j = "[";
    for (std::size_t k = 0; k < valeurs_.size(); ++k) {
      if (k > 0) j += ',';
      j += '"' + std::to_string(valeurs_[k]) + '"';
    }
    return j + ']';
  }

  // The indices of [debut, fin), each value one of the list's.
  template <typename It>
  std::string indices(It debut, It fin) const {
    std::string j = "[";
    for (It v = debut; v != fin; ++v) {
      if (v != debut) j += ',';
      j += std::to_string(
          std::lower_bound(valeurs_.begin(), valeurs_.end(), *v) -
          valeurs_.begin());
    }
    return j + ']';
  }

 private:
  std::vector<int64_t> valeurs_;
};

// A step as the script reads it: [first, size, split or null, placed
// position or null, comparisons, writes, caption, the range's values].
std::string etapeJson(const EtapeTracee& e, const Valeurs& valeurs) {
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
  j += valeurs.indices(e.plage.begin(), e.plage.end());
  return j + ']';
}

std::string donneesJson(const std::vector<Trace>& traces) {
  const Trace& premiere = traces.front();
  const Valeurs valeurs(premiere.depart);
  std::string j = "{\"entree\":" + chaineJson(premiere.entree) +
                  ",\"taille\":" + std::to_string(premiere.depart.size()) +
                  ",\"valeurs\":" + valeurs.json() + ",\"depart\":" +
                  valeurs.indices(premiere.depart.begin(),
                                  premiere.depart.end()) +
                  ",\"tris\":[";
  for (std::size_t t = 0; t < traces.size(); ++t) {
    if (t > 0) j += ',';
    j += "{\"lettre\":\"" + std::string(1, traces[t].lettre) +
         "\",\"nom\":" + chaineJson(algorithme(traces[t].lettre).titre) +
         ",\"etapes\":[";
    for (std::size_t k = 0; k < traces[t].etapes.size(); ++k) {
      if (k > 0) j += ",\n";
      j += etapeJson(traces[t].etapes[k], valeurs);
    }
    j += "]}";
  }
  return j + "]}";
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

// The skeleton with each {{name}} replaced by its part; what is put in is
// not read again for names.
std::string remplir(std::string_view modele, const std::string& titreHtml,
                    const std::string& donnees) {
  std::string page;
  page.reserve(modele.size() + donnees.size() + sizeof PAGE_TRACE_CSS +
               sizeof PAGE_TRACE_JS);
  std::size_t k = 0;
  for (std::size_t d; (d = modele.find("{{", k)) != std::string_view::npos;) {
    const std::size_t f = modele.find("}}", d);
    page += modele.substr(k, d - k);
    const std::string_view nom = modele.substr(d + 2, f - d - 2);
    if (nom == "titre") {
      page += titreHtml;
    } else if (nom == "style") {
      page += PAGE_TRACE_CSS;
    } else if (nom == "donnees") {
      page += donnees;
    } else {
      page += PAGE_TRACE_JS;
    }
    k = f + 2;
  }
  page += modele.substr(k);
  return page;
}

}  // namespace

std::string traceHtml(const std::vector<Trace>& traces) {
  TRI_PRECONDITION(!traces.empty());
  for (const Trace& t : traces) {
    TRI_PRECONDITION(t.depart == traces.front().depart);
  }
  return remplir(PAGE_TRACE_HTML, echapperXml(titre(traces)),
                 donneesJson(traces));
}
