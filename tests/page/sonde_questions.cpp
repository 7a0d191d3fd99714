// The landing questions of the program's C++ (questionsDuTri), for the
// page's Node tests to hold against the page's own question logic: reads
// lines "LETTRE v1 v2 ..." on standard input (a traced sort's letter and a
// table), and writes for each a line of JSON, the list of its questions:
//   [{"pas":1,"sorte":"arrivee","reponses":["0","1"],"juste":0},...]
// each question's fine step, kind, answers' names in order, and the right
// one's index.

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algorithmes.hpp"
#include "stats/mesure/trace/pas.hpp"
#include "stats/mesure/trace/questions.hpp"
#include "stats/mesure/trace/trace.hpp"

int main() {
  for (std::string ligne; std::getline(std::cin, ligne);) {
    std::istringstream mots(ligne);
    char lettre = 0;
    mots >> lettre;
    std::vector<int64_t> table;
    for (int64_t v; mots >> v;) table.push_back(v);
    const Trace t = tracer(algorithme(lettre), {"table", "table"}, table);
    std::string j = "[";
    for (const QuestionPosee& q : questionsDuTri(t, detailler(t))) {
      if (j.size() > 1) j += ',';
      j += "{\"pas\":" + std::to_string(q.pas) + ",\"sorte\":\"" +
           std::string(nomQuestion(q.sorte)) + "\",\"reponses\":[";
      for (uint32_t k = 0; k < q.choix; ++k) {
        j += (k > 0 ? ",\"" : "\"") + nomReponse(q, k) + "\"";
      }
      j += "],\"juste\":" + std::to_string(q.juste) + "}";
    }
    std::cout << j << "]\n";
  }
}
