// tri-stats --trace as aligned text and as CSV, and the operations' names,
// the captions and the escapes that the SVG strip (trace_svg.cpp) and the
// page (trace_html.cpp) share with them.

#include "trace_texte.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "algorithmes.hpp"
#include "commun/arguments.hpp"
#include "contrat.hpp"
#include "stats/ecrits/colonnes/alignement.hpp"
#include "stats/mesure/entrees/stabilite.hpp"
#include "stats/mesure/trace/pas.hpp"
#include "stats/mesure/trace/pseudocode.hpp"

namespace {

std::string sansBlancsFinaux(std::string ligne) {
  while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
  return ligne;
}

// A step's operation and range: "fusion [0, 4, 8)", the middle for a merge.
std::string operationEtPlage(const EtapeTracee& e) {
  std::string texte = nomOperation(e.operation, Langue::francais);
  texte += " [";
  texte += std::to_string(e.first);
  if (e.operation == Operation::fusion) {
    texte += ", ";
    texte += std::to_string(e.middle);
  }
  texte += ", ";
  texte += std::to_string(e.size);
  texte += ')';
  return texte;
}

// The text label of a step: its operation and range, indented two spaces a
// level below the top call for the recursive sorts (insertion's steps are
// at level 0).
std::string etiquette(const EtapeTracee& e) {
  const std::string retrait(
      e.profondeur > 1 ? 2 * static_cast<std::size_t>(e.profondeur - 1) : 0,
      ' ');
  return retrait + operationEtPlage(e);
}

constexpr char GRAS[] = "\033[1m";
constexpr char PALE[] = "\033[2m";
constexpr char NORMAL[] = "\033[0m";

// The text form's widths, in columns.
struct Largeurs {
  std::size_t cellule;       // a table's cell: the widest value or position
  std::size_t etiquette;     // the widest label
  std::size_t comparaisons;  // the heading, or the total if wider
  std::size_t ecritures;
};

// The widths of the trace's text form, `total` holding its summed counts
// and `valeurs` the text of each input element.
Largeurs largeurs(const Trace& trace, const EtapeTracee& total,
                  const std::vector<std::string>& valeurs) {
  const std::size_t n = trace.depart.size();
  Largeurs l{
      .cellule = std::to_string(n - 1).size(),
      .etiquette = std::max(largeur("positions"), largeur("entrée")),
      .comparaisons = std::max(largeur("comparaisons"),
                               std::to_string(total.comparaisons).size()),
      .ecritures = std::max(largeur("écritures"),
                            std::to_string(total.ecritures).size())};
  for (const std::string& v : valeurs) {
    l.cellule = std::max(l.cellule, largeur(v));
  }
  for (const EtapeTracee& e : trace.etapes) {
    l.etiquette = std::max(l.etiquette, largeur(etiquette(e)));
  }
  return l;
}

// A table as cells: a separator ('[' where the range of step `e` starts,
// ']' after it ends), a mark ('*' on the placed element), the value on the
// right, as `valeurs` writes the input element at each origin; no step for
// the input.
std::string ligneTable(const std::vector<uint64_t>& origines,
                       const std::vector<std::string>& valeurs,
                       const EtapeTracee* e, const Largeurs& l, bool couleur) {
  const std::size_t n = origines.size();
  std::string texte;
  for (std::size_t k = 0; k <= n; ++k) {
    const bool debut = e != nullptr && k == e->first;
    const bool fin = e != nullptr && k == e->size;
    texte += debut ? '[' : fin ? ']' : ' ';
    if (k == n) break;
    const bool place =
        e != nullptr && e->operation != Operation::fusion && k == e->position;
    const bool dehors = e != nullptr && (k < e->first || k >= e->size);
    texte += place ? '*' : ' ';
    const std::string v = aDroite(valeurs[origines[k]], l.cellule);
    if (couleur && (place || dehors)) {
      texte += (place ? GRAS : PALE) + v + NORMAL;
    } else {
      texte += v;
    }
  }
  return texte;
}

// A line of the text form: the label, the table's cells, the two counts.
std::string ligneTexte(const Largeurs& l, const std::string& etiq,
                       const std::string& table, const std::string& c,
                       const std::string& e) {
  return sansBlancsFinaux(aGauche(etiq, l.etiquette) + " " + table + "  " +
                          aDroite(c, l.comparaisons) + "  " +
                          aDroite(e, l.ecritures)) +
         "\n";
}

}  // namespace

const char* nomOperation(Operation o, Langue langue) {
  switch (o) {
    case Operation::insertion:
      return "insertion";
    case Operation::fusion:
      return langue == Langue::anglais ? "merge" : "fusion";
    case Operation::partition:
      return "partition";
  }
  return "";
}

std::string legendeEtape(const EtapeTracee& e) {
  return operationEtPlage(e) + " : " + std::to_string(e.comparaisons) +
         (e.comparaisons == 1 ? " comparaison" : " comparaisons");
}

std::string intituleEtape(const EtapeTracee& e) { return operationEtPlage(e); }

std::string titreTraces(const std::vector<const Algorithme*>& tris,
                        std::string_view entree, std::size_t n) {
  TRI_PRECONDITION(!tris.empty());
  std::string t;
  for (std::size_t k = 0; k < tris.size(); ++k) {
    std::string nom = tris[k]->titre;
    // "Tri par insertion (i), tri fusion (f) et tri rapide (r)".
    if (k > 0) {
      nom[0] = 't';
      t += k + 1 == tris.size() ? " et " : ", ";
    }
    t += nom;
  }
  t += ", entrée ";
  t += entree;
  return t + ", " + nombreElements(static_cast<int64_t>(n));
}

std::string titreTrace(const Trace& trace) {
  return titreTraces({trace.algorithme}, trace.entree.mots,
                     trace.depart.size());
}

std::string echapperXml(const std::string& texte) {
  std::string e;
  for (const char c : texte) {
    if (c == '&') {
      e += "&amp;";
    } else if (c == '<') {
      e += "&lt;";
    } else if (c == '>') {
      e += "&gt;";
    } else if (c == '"') {
      e += "&quot;";
    } else {
      e += c;
    }
  }
  return e;
}

// What a line of a trace holds besides the table (and its origins): its
// counts and range, its label, its marks and colours, within this many
// bytes.
constexpr std::size_t MARGE_LIGNE = 256;

std::string traceCsv(const Trace& trace) {
  const auto t = tables(trace);
  const auto o = origines(trace);
  const auto valeurs = [](const auto& table) {
    std::string texte;
    for (std::size_t k = 0; k < table.size(); ++k) {
      if (k > 0) texte += ' ';
      texte += std::to_string(table[k]);
    }
    return texte;
  };
  std::string texte =
      "step,operation,first,middle,size,position,comparisons,writes,depth,"
      "table,origins\n0,input,,,,,0,0,0," +
      valeurs(t[0]) + "," + valeurs(o[0]) + "\n";
  // Each row's table and origins are permutations of the input's, as long
  // as written; its other fields take at most MARGE_LIGNE bytes. The text
  // is given its room at once, rather than doubling it as it grows: at 1000
  // elements of 20 digits, the peak of --trace i --csv went from 56 MiB to
  // 50 MiB so.
  texte.reserve(texte.size() +
                trace.etapes.size() * (valeurs(t[0]).size() +
                                       valeurs(o[0]).size() + MARGE_LIGNE));
  for (std::size_t k = 0; k < trace.etapes.size(); ++k) {
    const EtapeTracee& e = trace.etapes[k];
    const bool fusion = e.operation == Operation::fusion;
    const bool partition = e.operation == Operation::partition;
    texte += std::to_string(k + 1) + "," +
             nomOperation(e.operation, Langue::anglais) + "," +
             std::to_string(e.first) + "," +
             (partition ? "" : std::to_string(e.middle)) + "," +
             std::to_string(e.size) + "," +
             (fusion ? "" : std::to_string(e.position)) + "," +
             std::to_string(e.comparaisons) + "," +
             std::to_string(e.ecritures) + "," + std::to_string(e.profondeur) +
             "," + valeurs(t[k + 1]) + "," + valeurs(o[k + 1]) + "\n";
  }
  return texte;
}

namespace {

// A row of the fine CSV written into room reserved for it, allocating
// nothing: the numbers by std::to_chars, the texts copied.
class Rangee {
 public:
  explicit Rangee(char* debut) : p_(debut) {}
  void texte(std::string_view t) {
    std::memcpy(p_, t.data(), t.size());
    p_ += t.size();
  }
  void octet(char c) { *p_++ = c; }
  template <typename N>
  void nombre(N x) {
    p_ = std::to_chars(p_, p_ + CHIFFRES_MAX, x).ptr;
  }
  // A number and the comma after it.
  template <typename N>
  void champ(N x) {
    nombre(x);
    octet(',');
  }
  char* fin() const { return p_; }

  // The most characters a 64-bit number takes, its sign included.
  static constexpr std::size_t CHIFFRES_MAX = 20;

 private:
  char* p_;
};

// What a fine row holds besides its table, within this many bytes: eight
// numbers of at most 20 characters, the operation's and places' names,
// the answer, fifteen commas and up to four variables, each a short name,
// '=' and a number.
constexpr std::size_t MARGE_RANGEE = 512;
// The fine CSV goes out in pieces of about this many bytes.
constexpr std::size_t MORCEAU_DETAIL = std::size_t{1} << 16;

}  // namespace

void ecrireTraceDetailCsv(const Trace& trace, const Ecrire& ecrire) {
  TRI_PRECONDITION(trace.depart.size() <=
                   static_cast<std::size_t>(TRACE_DETAIL_MAX));
  // Every allocation is made here, before the first byte goes out: the
  // steps, each value's text (written again in every row's table, which
  // points at them) and the room of a piece and of its last row. A row's
  // table holds n of the input's values, some of them twice while a merge
  // writes back (none longer than the longest).
  const std::vector<Pas> pas = detailler(trace);
  std::vector<std::string> valeurs;
  std::size_t plusLongue = 0;
  for (const int64_t v : trace.depart) {
    valeurs.push_back(std::to_string(v));
    plusLongue = std::max(plusLongue, valeurs.back().size());
  }
  std::vector<const std::string*> table;
  for (const std::string& v : valeurs) table.push_back(&v);
  const std::size_t rangeeMax = MARGE_RANGEE + table.size() * (plusLongue + 1);
  std::vector<char> tampon(MORCEAU_DETAIL + rangeeMax);
  char* const debut = tampon.data();
  Rangee r(debut);
  const auto ecrireTable = [&] {
    for (std::size_t k = 0; k < table.size(); ++k) {
      if (k > 0) r.octet(' ');
      r.texte(*table[k]);
    }
    r.octet('\n');
  };
  r.texte(
      "step,coarse_step,operation,line,a,a_where,a_value,b,b_where,b_value,"
      "answer,first,size,depth,variables,table\n0,0,input,,,,,,,,,,,,,");
  ecrireTable();
  for (std::size_t k = 0; k < pas.size(); ++k) {
    if (r.fin() - debut >= static_cast<std::ptrdiff_t>(MORCEAU_DETAIL)) {
      ecrire(
          std::string_view(debut, static_cast<std::size_t>(r.fin() - debut)));
      r = Rangee(debut);
    }
    const Pas& p = pas[k];
    const GenrePas& g = genrePas(p.genre);
    r.champ(k + 1);
    r.champ(p.etape);
    r.texte(nomGeste(g.geste, NomsDesGestes::csv));
    r.octet(',');
    r.champ(ligneDuGenre(p.genre));
    const bool deux = g.geste == Geste::comparaison ||
                      g.geste == Geste::ecriture || g.geste == Geste::echange;
    if (deux) {
      r.champ(p.a);
      r.texte(nomLieu(g.lieuA));
      r.octet(',');
      r.champ(p.va);
      r.champ(p.b);
      r.texte(nomLieu(g.lieuB));
      r.octet(',');
      if (g.geste != Geste::ecriture) r.nombre(p.vb);
      r.octet(',');
      if (g.geste == Geste::comparaison) r.texte(p.reponse ? "true" : "false");
      r.octet(',');
    } else {
      r.texte(",,,,,,,");
    }
    r.champ(p.first);
    r.champ(p.size);
    r.champ(p.profondeur);
    for (std::size_t v = 0; v < nombreDeVariables(p.genre); ++v) {
      if (v > 0) r.octet(' ');
      r.texte(g.variables[v]);
      r.octet('=');
      r.nombre(p.variables[v]);
    }
    r.octet(',');
    if (g.geste == Geste::ecriture && g.lieuB == Lieu::table) {
      table[p.b] = &valeurs[p.origine];
    }
    ecrireTable();
  }
  ecrire(std::string_view(debut, static_cast<std::size_t>(r.fin() - debut)));
}

std::string traceDetailCsv(const Trace& trace) {
  std::string texte;
  ecrireTraceDetailCsv(
      trace, [&texte](std::string_view morceau) { texte += morceau; });
  return texte;
}

std::string traceTexte(const Trace& trace, OptionsTexte options) {
  const bool couleur = options.couleur;
  const bool rangs = options.egales == Egales::avecRang;
  const auto o = origines(trace);
  const std::size_t n = trace.depart.size();
  EtapeTracee total{};
  for (const EtapeTracee& e : trace.etapes) {
    total.comparaisons += e.comparaisons;
    total.ecritures += e.ecritures;
  }
  // Each element is written as the input holds it, wherever it goes.
  std::vector<std::string> valeurs;
  const std::vector<uint64_t> r =
      rangs ? rangsParmiLesEgales(trace.depart) : std::vector<uint64_t>();
  for (std::size_t p = 0; p < n; ++p) {
    valeurs.push_back(std::to_string(trace.depart[p]) +
                      (rangs ? indice(r[p]) : ""));
  }
  const Largeurs l = largeurs(trace, total, valeurs);

  std::string positions;
  for (std::size_t k = 0; k < n; ++k) {
    positions += "  " + aDroite(std::to_string(k), l.cellule);
  }
  positions += ' ';
  std::string texte =
      titreTrace(trace) + "\n" +
      ligneTexte(l, "positions", positions, "comparaisons", "écritures");
  const std::string entree = ligneTexte(
      l, "entrée", ligneTable(o[0], valeurs, nullptr, l, couleur), "", "");
  // Each line is as wide as the input's, give or take the marks and the
  // colours of its range: the text is given its room at once (at 1000
  // elements of 20 digits, --trace i --stabilite's peak went from 64 MiB to
  // 43 MiB so, and its address space from 81 MiB to 64 MiB once the room
  // was counted from the input's line alone, not from it and the
  // positions').
  texte.reserve(texte.size() +
                (trace.etapes.size() + 2) * (entree.size() + MARGE_LIGNE));
  texte += entree;
  for (std::size_t k = 0; k < trace.etapes.size(); ++k) {
    const EtapeTracee& e = trace.etapes[k];
    texte += ligneTexte(
        l, etiquette(e), ligneTable(o[k + 1], valeurs, &e, l, couleur),
        std::to_string(e.comparaisons), std::to_string(e.ecritures));
  }
  texte += ligneTexte(l, "total", std::string(positions.size(), ' '),
                      std::to_string(total.comparaisons),
                      std::to_string(total.ecritures));
  return texte;
}
