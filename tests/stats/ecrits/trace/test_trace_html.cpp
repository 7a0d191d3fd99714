// The trace page: its data block worked out by hand (the schemas its
// records are read by, the coarse and fine steps), one file that asks for
// nothing else, its escapes, the ranks, its exact values.

#include "stats/ecrits/trace/trace_html.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stats/ecrits/trace/couleurs.hpp"
#include "stats/ecrits/trace/programme_embarque.hpp"
#include "stats/mesure/trace/limites_trace.hpp"

namespace {

const std::vector<int64_t> CINQ = {5, 1, 4, 2, 3};

// The page's data block: what its script replays.
std::string donnees(const std::string& page) {
  const std::string debut = "<script type=\"application/json\" id=\"donnees\">";
  const std::size_t d = page.find(debut);
  if (d == std::string::npos) return "";
  const std::size_t f = page.find("</script>", d);
  return page.substr(d + debut.size(), f - d - debut.size());
}

std::size_t occurrences(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t k = texte.find(motif); k != std::string::npos;
       k = texte.find(motif, k + 1)) {
    ++n;
  }
  return n;
}

// The schemas the script reads each record's fields by, written from the
// tables that write the records.
constexpr char SCHEMAS[] =
    "{\"schemas\":{\"etape\":[\"first\",\"size\",\"coupure\",\"place\","
    "\"cle\",\"comparaisons\",\"ecritures\",\"legende\",\"intitule\",\"lo\","
    "\"origines\","
    "\"dernierPas\"],\"pas\":{\"comparaison\":[\"genre\",\"a\",\"b\","
    "\"reponse\"],\"ecriture\":[\"genre\",\"a\",\"b\",\"origine\"],"
    "\"echange\":[\"genre\",\"a\",\"b\"],\"appel\":[\"genre\",\"first\","
    "\"size\",\"profondeur\"],\"retour\":[\"genre\",\"first\",\"size\","
    "\"profondeur\"]}},";

// The data block after its schemas, which it must begin with.
std::string apresSchemas(const std::string& page) {
  const std::string d = donnees(page);
  EXPECT_EQ(d.rfind(SCHEMAS, 0), 0u) << d.substr(0, 400);
  return d.rfind(SCHEMAS, 0) == 0 ? d.substr(sizeof SCHEMAS - 1) : "";
}

// A sort's part of the data block: from `"lettre":"L"` to the next sort's.
std::string partieDuTri(const std::string& d, char lettre) {
  const std::size_t debut = d.find(std::string("{\"lettre\":\"") + lettre);
  const std::size_t fin = d.find("{\"lettre\":", debut + 1);
  return debut == std::string::npos ? "" : d.substr(debut, fin - debut);
}

// The input's name as -e takes it, and in words for the worksheet. Each
// coarse step writes its caption with and without its count, the input
// positions of the elements it moved, from the first to the last that
// changed (nothing where it moved none), and its last fine step; each fine
// step its kind, positions, answer or element written, and its variables,
// as the fine CSV has them.
TEST(TraceHtml, WritesEachSortsStepsAsTheTraceHasThem) {
  const std::string d = apresSchemas(traceHtml(
      {tracer(algorithme('f'), {"presque-triee", "presque triée"}, CINQ),
       tracer(algorithme('r'), {"presque-triee", "presque triée"}, CINQ)}));
  EXPECT_EQ(d.rfind("\"entree\":\"presque-triee\",\"entreeEnMots\":\"presque "
                    "triée\",\"taille\":5,\"depart\":[\"5\",\"1\","
                    "\"4\",\"2\",\"3\"],\"detail\":true,\"detailMax\":200,"
                    "\"genres\":[{\"geste\":\"comparaison\",\"ligne\":5,"
                    "\"lieuA\":\"cle\",\"lieuB\":\"table\",\"place\":false,"
                    "\"legende\":\"{va} \\u003c {vb} ?\",",
                    0),
            0u)
      << d.substr(0, 400);
  const std::string f = partieDuTri(d, 'f');
  EXPECT_NE(f.find("\"etapes\":["
                   "[0,2,1,null,null,1,4,\"fusion [0, 1, 2) : 1 "
                   "comparaison\",\"fusion [0, 1, 2)\","
                   "0,[1,0],11],\n"
                   "[3,5,4,null,null,1,4,\"fusion [3, 4, 5) : 1 "
                   "comparaison\",\"fusion [3, 4, 5)\","
                   "5,[],25],\n"
                   "[2,5,3,null,null,2,6,\"fusion [2, 3, 5) : 2 "
                   "comparaisons\",\"fusion [2, 3, 5)\","
                   "2,[3,4,2],34],\n"
                   "[0,5,2,null,null,4,10,\"fusion [0, 2, 5) : 4 "
                   "comparaisons\",\"fusion [0, 2, 5)\","
                   "1,[3,4,2,0],50]],"),
            std::string::npos)
      << f.substr(0, 600);
  // The calls down to [0, 1) and [1, 2), then the merge of [0, 2): 5 and 1
  // copied into ag and ad, compared (5 < 1: no), 1 then 5 written back.
  EXPECT_NE(f.find("\"pas\":[[3,0,5,1,0,5],\n[3,0,2,2,0,2],\n[3,0,1,3,0,1],\n"
                   "[4,0,1,3,0,1],\n[3,1,2,3,1,2],\n[4,1,2,3,1,2],\n"
                   "[6,0,0,0,0,1],\n[7,1,0,1,1,2],\n[8,0,0,0,0,0,0],\n"
                   "[12,0,0,1,0,0,0],\n[10,0,1,0,1,0,1],\n[5,0,2,2,0,2],\n"),
            std::string::npos)
      << f.substr(0, 1200);
  const std::string r = partieDuTri(d, 'r');
  EXPECT_NE(r.find("\"etapes\":["
                   "[0,5,null,2,null,4,6,\"partition [0, 5) : 4 "
                   "comparaisons\",\"partition [0, 5)\","
                   "0,[1,3,4,0,2],14],\n"
                   "[0,2,null,1,null,1,4,\"partition [0, 2) : 1 "
                   "comparaison\",\"partition [0, 2)\","
                   "2,[],22],\n"
                   "[3,5,null,3,null,1,2,\"partition [3, 5) : 1 "
                   "comparaison\",\"partition [3, 5)\","
                   "3,[2,0],38]],"),
            std::string::npos)
      << r.substr(0, 600);
  // 5 <= 3: no; 1 <= 3: yes, exchanged with 5 (1 written to 0, then 5 to 1).
  EXPECT_NE(r.find("\"pas\":[[13,0,5,1,0,5],\n[16,0,4,0,0,0,3],\n"
                   "[16,1,4,1,0,1,3],\n[17,0,1,0,1,3],\n[18,1,0,1,0,1,3,5],\n"
                   "[19,0,1,0,0,1,3,5],\n"),
            std::string::npos)
      << r.substr(0, 1200);
  EXPECT_NE(r.find("\"code\":[[0,\"sousTriRapide(A, first, size) :\"],"
                   "[1,\"si size - first \\u003c 2 : retour\"],"),
            std::string::npos);
}

// Each sort's entry says, after its name, what the page draws and asks of
// it: its method, what it holds aside (insertion's key, merge sort's two
// halves, nothing), the kinds of question the prediction mode asks.
TEST(TraceHtml, WritesWhatEachSortHoldsAsideAndAsks) {
  const struct {
    char lettre;
    const char* entree;
  } cas[] = {
      {'i',
       "{\"lettre\":\"i\",\"nom\":\"Tri par insertion (i)\","
       "\"methode\":\"insertion\",\"brouillon\":\"cle\","
       "\"questions\":[\"arrivee\"],\"code\":[[0,"},
      {'f',
       "{\"lettre\":\"f\",\"nom\":\"Tri fusion (f)\","
       "\"methode\":\"fusion\",\"brouillon\":\"moities\","
       "\"questions\":[\"sortie\"],\"code\":[[0,"},
      {'r',
       "{\"lettre\":\"r\",\"nom\":\"Tri rapide (r)\","
       "\"methode\":\"rapide\",\"brouillon\":\"aucun\","
       "\"questions\":[\"cote\",\"arrivee\"],\"code\":[[0,"},
  };
  const std::string d =
      apresSchemas(traceHtml({tracer(algorithme('i'), {"x", "x"}, CINQ),
                              tracer(algorithme('f'), {"x", "x"}, CINQ),
                              tracer(algorithme('r'), {"x", "x"}, CINQ)}));
  for (const auto& c : cas) {
    EXPECT_EQ(partieDuTri(d, c.lettre).rfind(c.entree, 0), 0u)
        << partieDuTri(d, c.lettre).substr(0, 200);
  }
}

// Above the fine limit the page plays coarse steps: no fine step written.
TEST(TraceHtml, WritesNoFineStepAboveTheFineLimit) {
  const std::vector<int64_t> t(TRACE_DETAIL_MAX + 1, 7);
  const std::string d =
      apresSchemas(traceHtml({tracer(algorithme('i'), {"x", "x"}, t)}));
  EXPECT_NE(d.find(",\"detail\":false,\"detailMax\":200,"), std::string::npos);
  EXPECT_NE(d.find(",0]],\"pas\":[]}]}"), std::string::npos)
      << d.substr(d.size() - 200);
  const std::vector<int64_t> u(TRACE_DETAIL_MAX, 7);
  EXPECT_NE(apresSchemas(traceHtml({tracer(algorithme('i'), {"x", "x"}, u)}))
                .find(",\"detail\":true,"),
            std::string::npos);
}

// A variable's value beyond a double's 53 bits is written as its text.
TEST(TraceHtml, KeepsEveryVariableExact) {
  const std::string d = apresSchemas(traceHtml(
      {tracer(algorithme('i'), {"x", "x"}, {(int64_t{1} << 53) + 1, -4})}));
  // The key -4, then 2^53 + 1 moved up, then -4 placed.
  EXPECT_NE(d.find("\"pas\":[[0,0,0,1,1,0,-4],\n[1,0,1,0,1,0,-4],\n"
                   "[2,0,0,1,1,-1,-4]]"),
            std::string::npos)
      << d.substr(d.size() - 200);
  const std::string e = apresSchemas(traceHtml(
      {tracer(algorithme('i'), {"x", "x"}, {-3, (int64_t{1} << 53) + 1})}));
  EXPECT_NE(e.find("[0,0,0,0,1,0,\"9007199254740993\"]"), std::string::npos)
      << e.substr(e.size() - 200);
}

// Opened from disk with no network: nothing in the page points outside it,
// and its policy allows nothing but its own inline style and scripts, and
// the compiling of WebAssembly where it carries the page's program (never
// 'unsafe-eval'): then in a script element of its own, before the page's
// script, which calls it.
TEST(TraceHtml, IsOneFileThatAsksForNothingElse) {
  std::string page =
      traceHtml({tracer(algorithme('i'), {"aleatoire", "aleatoire"}, CINQ)});
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"fr\">", 0), 0u);
  const auto programme = programmePage();
  EXPECT_NE(page.find(std::string("<meta http-equiv=\"Content-Security-"
                                  "Policy\" content=\"default-src 'none'; "
                                  "script-src 'unsafe-inline'") +
                      (programme ? " 'wasm-unsafe-eval'" : "") +
                      "; style-src 'unsafe-inline'; base-uri 'none'; "
                      "form-action 'none'\">"),
            std::string::npos);
  EXPECT_EQ(page.find("'unsafe-eval'"), std::string::npos);
  if (programme) {
    // The program's own text may hold anything a script does: the page
    // around it is checked.
    const std::string element = "<script>\n" + std::string(*programme) +
                                "</script>\n<script>\n\"use strict\";";
    const std::size_t p = page.find(element);
    ASSERT_NE(p, std::string::npos);
    EXPECT_EQ(page.find(*programme, p + 10), std::string::npos);
    page.erase(p + 9, programme->size());
  }
  for (const char* ailleurs :
       {"{{", "http:", "https:", "src=", "href=", "url(", "@import", "//cdn"}) {
    EXPECT_EQ(page.find(ailleurs), std::string::npos) << ailleurs;
  }
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

// The form "Autre table" folded, or open on a page written with no table;
// the rest of the page the same.
TEST(TraceHtml, OpensItsFormAsAsked) {
  const PartiesPage parties =
      partiesPage({tracer(algorithme('f'), {"aleatoire", "aléatoire"}, CINQ)});
  const std::string replie = traceHtml(parties);
  const std::string ouvert = traceHtml(parties, Formulaire::ouvert);
  const std::string details =
      "<details id=\"autre-table\" class=\"autre-table\"";
  EXPECT_EQ(occurrences(replie, details + ">"), 1u);
  EXPECT_EQ(occurrences(ouvert, details + " open>"), 1u);
  EXPECT_EQ(traceHtml(parties, Formulaire::replie), replie);
  std::string rouvert = ouvert;
  rouvert.erase(ouvert.find(details) + details.size(), 5);
  EXPECT_TRUE(rouvert == replie);
}

// The printed key's colours: each input element's cell colour in the SVG
// strip, and the ink that shows on it.
TEST(TraceHtml, WritesEachInputElementsStripColour) {
  const std::string page =
      traceHtml({tracer(algorithme('r'), {"x", "x"}, {7, -2, 7, 40})});
  const std::string debut = "<script type=\"application/json\" id=\"teintes\">";
  const std::size_t d = page.find(debut) + debut.size();
  EXPECT_EQ(page.substr(d, page.find("</script>", d) - d),
            "[[\"" + hex(viridisEntre(7, -2, 40)) + "\",\"#ffffff\"]," +
                "[\"#440154\",\"#ffffff\"],[\"" + hex(viridisEntre(7, -2, 40)) +
                "\",\"#ffffff\"],[\"#fde725\",\"#000000\"]]");
}

// An input's name is the reader's text: it cannot end the data block nor
// become markup in the title.
TEST(TraceHtml, EscapesTheInputsName) {
  const std::string page = traceHtml({tracer(
      algorithme('i'), {"</script><b>&\"\\\n", "</script><b>&\"\\\n"}, CINQ)});
  EXPECT_NE(page.find("<title>Tri par insertion (i), entrée "
                      "&lt;/script&gt;&lt;b&gt;&amp;&quot;\\\n, 5 "
                      "éléments</title>"),
            std::string::npos);
  EXPECT_EQ(apresSchemas(page).rfind(
                "\"entree\":\"\\u003c/script\\u003e\\u003cb\\u003e\\u0026\\\""
                "\\\\\\u000a\",",
                0),
            0u)
      << donnees(page);
  // The data block's, the colours', the program's (where the build has
  // it) and the script's own: none from the name.
  EXPECT_EQ(occurrences(page, "</script>"), programmePage() ? 4u : 3u);
  EXPECT_EQ(occurrences(page, "<b>"), 0u);
}

// The page holds the parts that partiesPage makes, which the page's own
// program gives for another table: the title as text (escaped in the page
// only), and the data block and colours byte for byte, with and without
// the ranks.
TEST(TraceHtml, HoldsThePartsThatItsTracesMake) {
  const std::vector<int64_t> t = {27, 5, 27, 5, 27};
  for (const Egales egales : {Egales::sansRang, Egales::avecRang}) {
    const std::vector<Trace> traces = {
        tracer(algorithme('r'), {"<a&b>", "<a&b>"}, t),
        tracer(algorithme('i'), {"<a&b>", "<a&b>"}, t)};
    const PartiesPage parties = partiesPage(traces, egales);
    const std::string page = traceHtml(traces, egales);
    EXPECT_EQ(page, traceHtml(parties));
    EXPECT_EQ(parties.titre,
              "Tri rapide (r) et tri par insertion (i), entrée <a&b>, 5 "
              "éléments");
    EXPECT_EQ(occurrences(page,
                          "Tri rapide (r) et tri par insertion (i), "
                          "entrée &lt;a&amp;b&gt;, 5 éléments<"),
              2u);
    EXPECT_EQ(donnees(page), parties.donnees);
    const std::string debut =
        "<script type=\"application/json\" id=\"teintes\">" + parties.teintes +
        "</script>";
    EXPECT_NE(page.find(debut), std::string::npos);
  }
}

// With the ranks, each input position's rank among the equal values.
TEST(TraceHtml, WritesTheRanksAmongEqualValuesWhenAsked) {
  const std::vector<int64_t> t = {27, 5, 27, 5, 27};
  EXPECT_EQ(apresSchemas(traceHtml({tracer(algorithme('f'), {"x", "x"}, t)},
                                   Egales::avecRang))
                .rfind("\"entree\":\"x\",\"entreeEnMots\":\"x\",\"taille\":5,"
                       "\"depart\":[\"27\",\"5\","
                       "\"27\",\"5\",\"27\"],\"rangs\":[1,1,2,2,3],\"detail\":",
                       0),
            0u);
  EXPECT_EQ(donnees(traceHtml({tracer(algorithme('f'), {"x", "x"}, t)}))
                .find("rangs"),
            std::string::npos);
}

// Values are written as their decimal text, exact beyond a double's 53
// bits.
TEST(TraceHtml, KeepsEveryValueExact) {
  const std::vector<int64_t> t = {INT64_MAX, -3, (int64_t{1} << 53) + 1, -3};
  EXPECT_EQ(
      apresSchemas(traceHtml({tracer(algorithme('i'), {"x", "x"}, t)}))
          .rfind("\"entree\":\"x\",\"entreeEnMots\":\"x\",\"taille\":4,"
                 "\"depart\":["
                 "\"9223372036854775807\",\"-3\",\"9007199254740993\",\"-3\"],",
                 0),
      0u);
}

}  // namespace
