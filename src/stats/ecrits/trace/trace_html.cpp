// The trace as one self-contained HTML page: the skeleton, style sheets and
// scripts of src/stats/ecrits/page/ (compiled in as strings by page.cmake),
// with the parts the traces make (parties_page.hpp) written into it: the
// title, the JSON data block and the key's colours.

#include "trace_html.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "contrat.hpp"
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

std::string traceHtml(const PartiesPage& parties) {
  // The style sheets and the scripts, in page.cmake's order.
  std::string style, script;
  for (const char* s : PAGE_STYLES) style += s;
  for (const char* s : PAGE_SCRIPTS) script += s;
  return remplir(PAGE_TRACE_HTML, {{"titre", echapperXml(parties.titre)},
                                   {"style", style},
                                   {"donnees", parties.donnees},
                                   {"teintes", parties.teintes},
                                   {"script", script}});
}

std::string traceHtml(const std::vector<Trace>& traces, Egales egales) {
  return traceHtml(partiesPage(traces, egales));
}
