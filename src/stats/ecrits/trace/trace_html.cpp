// The trace as one self-contained HTML page: the skeleton, style sheets and
// scripts of src/stats/ecrits/page/ (compiled in as strings by page.cmake),
// with the parts the traces make (parties_page.hpp) written into it: the
// title, the JSON data block and the key's colours; and the page's program
// (programme_embarque.hpp) where the build carries one.

#include "trace_html.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contrat.hpp"
#include "programme_embarque.hpp"
#include "stats/page_trace.hpp"
#include "trace_texte.hpp"

namespace {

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

std::string traceHtml(const PartiesPage& parties, Formulaire formulaire) {
  // The style sheets and the scripts, in page.cmake's order.
  std::string style, script;
  for (const char* s : PAGE_STYLES) style += s;
  for (const char* s : PAGE_SCRIPTS) script += s;
  // The program defines the global ProgrammeTri, which the page's script,
  // after it, calls: a classic script of its own, which never holds
  // "</script" (embarquer.cmake refuses it).
  const std::optional<std::string_view> programme = programmePage();
  std::string elementProgramme;
  if (programme) {
    elementProgramme.reserve(programme->size() + 20);
    elementProgramme += "<script>\n";
    elementProgramme += *programme;
    elementProgramme += "</script>\n";
  }
  return remplir(PAGE_TRACE_HTML,
                 {{"wasm", programme ? " 'wasm-unsafe-eval'" : ""},
                  {"titre", echapperXml(parties.titre)},
                  {"ouverte", formulaire == Formulaire::ouvert ? " open" : ""},
                  {"style", style},
                  {"donnees", parties.donnees},
                  {"teintes", parties.teintes},
                  {"programme", elementProgramme},
                  {"script", script}});
}

std::string traceHtml(const std::vector<Trace>& traces, Egales egales) {
  return traceHtml(partiesPage(traces, egales));
}
