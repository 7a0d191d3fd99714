// The landing questions of a sort's fine steps, found as the page's
// question logic finds them: from the kinds of question the sort asks and
// its scratch (its row of the traced sorts), and the kinds of its fine
// steps, never from its letter.

#include "questions.hpp"

#include <algorithm>
#include <optional>

#include "algorithmes.hpp"
#include "contrat.hpp"

namespace {

bool demande(const TriMontre& tri, Question q) {
  return std::find(tri.questions.begin(), tri.questions.end(), q) !=
         tri.questions.end();
}

// The kind of question fine step k (from 1) takes, or none: a comparison
// the sort's comparison question, else its landing, asked before the
// element it places leaves its place: at the start of the step where it is
// a key held aside, else before the exchange whose first write places it.
std::optional<Question> sorteDuPas(const TriMontre& tri,
                                   std::span<const Pas> pas, std::size_t k) {
  const Pas& p = pas[k - 1];
  if (p.etape == 0) return std::nullopt;
  const GenrePas& g = genrePas(p.genre);
  if (g.geste == Geste::comparaison) {
    if (demande(tri, Question::sortie)) return Question::sortie;
    if (demande(tri, Question::cote)) return Question::cote;
  }
  if (!demande(tri, Question::arrivee)) return std::nullopt;
  const bool avant = tri.brouillon == Brouillon::cle
                         ? k == 1 || pas[k - 2].etape != p.etape
                         : g.geste == Geste::echange && k < pas.size() &&
                               genrePas(pas[k].genre).place;
  if (avant) return Question::arrivee;
  return std::nullopt;
}

}  // namespace

std::vector<QuestionPosee> questionsDuTri(const Trace& trace,
                                          std::span<const Pas> pas) {
  const Algorithme& a = *trace.algorithme;
  TRI_PRECONDITION(a.tracer != nullptr);
  const TriMontre& tri = triMontre(a.methode);
  // The table as the page shows it before each fine step: each write into
  // it replayed (an exchange is followed by its two writes).
  std::vector<int64_t> table = trace.depart;
  std::vector<QuestionPosee> questions;
  for (std::size_t k = 1; k <= pas.size(); ++k) {
    const Pas& p = pas[k - 1];
    if (const auto sorte = sorteDuPas(tri, pas, k)) {
      const EtapeTracee& e = trace.etapes[p.etape - 1];
      QuestionPosee q{.pas = k,
                      .etape = p.etape,
                      .sorte = *sorte,
                      .first = e.first,
                      .size = e.size,
                      .choix = 2,
                      .juste = 0,
                      .plage = {}};
      switch (*sorte) {
        case Question::arrivee:
          q.choix = static_cast<uint32_t>(e.size - e.first);
          q.juste = static_cast<uint32_t>(e.position - e.first);
          q.plage.assign(table.begin() + static_cast<std::ptrdiff_t>(e.first),
                         table.begin() + static_cast<std::ptrdiff_t>(e.size));
          break;
        case Question::sortie:
          // The head the write after the comparison takes.
          TRI_PRECONDITION(k < pas.size());
          q.juste = genrePas(pas[k].genre).lieuA == Lieu::ag ? 0 : 1;
          q.va = p.va;
          q.vb = p.vb;
          break;
        case Question::cote:
          q.juste = p.reponse ? 0 : 1;
          q.va = p.va;
          q.vb = p.vb;
          break;
      }
      questions.push_back(std::move(q));
    }
    const GenrePas& g = genrePas(p.genre);
    if (g.geste == Geste::ecriture && g.lieuB == Lieu::table) {
      table[p.b] = p.va;
    }
  }
  return questions;
}

std::string nomReponse(const QuestionPosee& q, uint32_t k) {
  TRI_PRECONDITION(k < q.choix);
  switch (q.sorte) {
    case Question::arrivee:
      return std::to_string(q.first + k);
    case Question::sortie:
      return std::string(k == 0 ? REPONSE_AG : REPONSE_AD);
    case Question::cote:
      return std::string(k == 0 ? REPONSE_GAUCHE : REPONSE_DROITE);
  }
  return "";
}
