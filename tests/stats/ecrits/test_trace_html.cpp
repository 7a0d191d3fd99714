// The trace page: its data block worked out by hand, one file that asks
// for nothing else, its escapes, the ranks, its exact values.

#include "stats/ecrits/trace_html.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stats/ecrits/couleurs.hpp"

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

// Each step writes the input positions of the elements it moved, from the
// first to the last that changed: nothing where it moved none.
TEST(TraceHtml, WritesEachSortsStepsAsTheTraceHasThem) {
  const std::string page =
      traceHtml({tracer('f', "x", CINQ), tracer('r', "x", CINQ)});
  EXPECT_EQ(
      donnees(page),
      "{\"entree\":\"x\",\"taille\":5,\"depart\":[\"5\",\"1\",\"4\","
      "\"2\",\"3\"],\"tris\":["
      "{\"lettre\":\"f\",\"nom\":\"Tri fusion (f)\",\"etapes\":["
      "[0,2,1,null,1,4,\"fusion [0, 1, 2) : 1 comparaison\",0,[1,0]],\n"
      "[3,5,4,null,1,4,\"fusion [3, 4, 5) : 1 comparaison\",5,[]],\n"
      "[2,5,3,null,2,6,\"fusion [2, 3, 5) : 2 comparaisons\",2,[3,4,2]],\n"
      "[0,5,2,null,4,10,\"fusion [0, 2, 5) : 4 comparaisons\",1,"
      "[3,4,2,0]]]},"
      "{\"lettre\":\"r\",\"nom\":\"Tri rapide (r)\",\"etapes\":["
      "[0,5,null,2,4,6,\"partition [0, 5) : 4 comparaisons\",0,"
      "[1,3,4,0,2]],\n"
      "[0,2,null,1,1,4,\"partition [0, 2) : 1 comparaison\",2,[]],\n"
      "[3,5,null,3,1,2,\"partition [3, 5) : 1 comparaison\",3,[2,0]]]}]}");
  EXPECT_NE(page.find("<title>Tri fusion (f) et tri rapide (r), entrée x, 5 "
                      "éléments</title>"),
            std::string::npos);
}

// Opened from disk with no network: nothing in the page points outside it,
// and its policy allows nothing but its own inline style and script.
TEST(TraceHtml, IsOneFileThatAsksForNothingElse) {
  const std::string page = traceHtml({tracer('i', "aleatoire", CINQ)});
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"fr\">", 0), 0u);
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" "
                      "content=\"default-src 'none'; script-src "
                      "'unsafe-inline'; style-src 'unsafe-inline'; "
                      "base-uri 'none'; form-action 'none'\">"),
            std::string::npos);
  for (const char* ailleurs :
       {"{{", "http:", "https:", "src=", "href=", "url(", "@import", "//cdn"}) {
    EXPECT_EQ(page.find(ailleurs), std::string::npos) << ailleurs;
  }
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

// The printed key's colours: each input element's cell colour in the SVG
// strip, and the ink that shows on it.
TEST(TraceHtml, WritesEachInputElementsStripColour) {
  const std::string page = traceHtml({tracer('r', "x", {7, -2, 7, 40})});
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
  const std::string page =
      traceHtml({tracer('i', "</script><b>&\"\\\n", CINQ)});
  EXPECT_NE(page.find("<title>Tri par insertion (i), entrée "
                      "&lt;/script&gt;&lt;b&gt;&amp;&quot;\\\n, 5 "
                      "éléments</title>"),
            std::string::npos);
  EXPECT_EQ(donnees(page).rfind(
                "{\"entree\":\"\\u003c/script\\u003e\\u003cb\\u003e\\u0026\\\""
                "\\\\\\u000a\",",
                0),
            0u)
      << donnees(page);
  // The data block's, the colours' and the script's own: none from the name.
  EXPECT_EQ(occurrences(page, "</script>"), 3u);
  EXPECT_EQ(occurrences(page, "<b>"), 0u);
}

// With the ranks, each input position's rank among the equal values.
TEST(TraceHtml, WritesTheRanksAmongEqualValuesWhenAsked) {
  const std::vector<int64_t> t = {27, 5, 27, 5, 27};
  EXPECT_EQ(
      donnees(traceHtml({tracer('f', "x", t)}, Egales::avecRang))
          .rfind("{\"entree\":\"x\",\"taille\":5,\"depart\":[\"27\",\"5\","
                 "\"27\",\"5\",\"27\"],\"rangs\":[1,1,2,2,3],\"tris\":[",
                 0),
      0u);
  EXPECT_EQ(donnees(traceHtml({tracer('f', "x", t)})).find("rangs"),
            std::string::npos);
}

// Values are written as their decimal text, exact beyond a double's 53
// bits.
TEST(TraceHtml, KeepsEveryValueExact) {
  const std::vector<int64_t> t = {INT64_MAX, -3, (int64_t{1} << 53) + 1, -3};
  EXPECT_EQ(
      donnees(traceHtml({tracer('i', "x", t)}))
          .rfind("{\"entree\":\"x\",\"taille\":4,\"depart\":["
                 "\"9223372036854775807\",\"-3\",\"9007199254740993\",\"-3\"],",
                 0),
      0u);
}

}  // namespace
