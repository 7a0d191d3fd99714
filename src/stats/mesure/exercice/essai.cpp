// An attempt at an exercise: its questions from the program's own trace of
// its table, each version's answers to them, and the grading of answers.

#include "essai.hpp"

#include <algorithm>

#include "contrat.hpp"
#include "stats/mesure/trace/pas.hpp"
#include "stats/mesure/trace/trace.hpp"

namespace {

// Whether `x`, an answer of one candidate, and `y`, another's, are two
// answers of the question, not the same.
bool differentes(std::optional<uint32_t> x, std::optional<uint32_t> y) {
  // An empty answer on either side gives false, so a question that a version's rule leaves without
  // an answer never helps to tell that version apart.
  return x && y && *x != *y;
}

}  // namespace

const Algorithme& triDe(Methode m) {
  const auto tris = tableDesTris();
  const auto a = std::find_if(tris.begin(), tris.end(), [m](const auto& t) {
    // Rows without a tracer are passed over, since essaiSur hands the row found here straight to
    // tracer().
    return t.methode == m && t.tracer != nullptr;
  });
  TRI_PRECONDITION(a != tris.end());
  return *a;
}

Essai essaiSur(const Exercice& exercice, std::vector<int64_t> table) {
  TRI_PRECONDITION(exercice.taille >= TAILLE_EXERCICE_MIN &&
                   exercice.taille <= TAILLE_EXERCICE_MAX &&
                   table.size() == exercice.taille);
  // Its input's names show nowhere: the questions are read off its steps.
  const Trace trace =
      tracer(triDe(exercice.methode), {"table", "table"}, table);
  // The trace is taken before table is moved from, and the questions are read off the trace; table
  // must not be read below this point. tirage keeps its default 0 until preparerEssai sets it.
  Essai essai{.exercice = exercice,
              .table = std::move(table),
              .questions = questionsDuTri(trace, detailler(trace)),
              .versions = versionsDuTri(exercice.methode),
              .fautives = {}};
  // Filled in the order of versions and questions, so that fautives[v][q] lines up with both;
  // departage and diagnostiquer index it without checking.
  for (const VersionFautive& v : essai.versions) {
    auto& reponses = essai.fautives.emplace_back();
    for (const QuestionPosee& q : essai.questions) {
      reponses.push_back(repondreEnFaute(v.faute, q));
    }
  }
  return essai;
}

bool departage(const Essai& essai) {
  const std::size_t n = essai.versions.size();
  const auto uneQuestion = [&](const auto& separe) {
    for (std::size_t q = 0; q < essai.questions.size(); ++q) {
      if (separe(q)) return true;
    }
    return false;
  };
  for (std::size_t v = 0; v < n; ++v) {
    const auto& fv = essai.fautives[v];
    const bool duProgramme = uneQuestion([&](std::size_t q) {
      return differentes(fv[q], essai.questions[q].juste);
    });
    if (!duProgramme) return false;
    // Starting at v + 1 takes each pair once, as differentes is symmetric: three versions give
    // (0,1), (0,2) and (1,2).
    for (std::size_t w = v + 1; w < n; ++w) {
      const auto& fw = essai.fautives[w];
      if (!uneQuestion(
              [&](std::size_t q) { return differentes(fv[q], fw[q]); })) {
        return false;
      }
    }
  }
  return true;
}

uint32_t justes(const Essai& essai, std::span<const uint32_t> reponses) {
  TRI_PRECONDITION(reponses.size() <= essai.questions.size());
  uint32_t k = 0;
  for (std::size_t q = 0; q < reponses.size(); ++q) {
    TRI_PRECONDITION(reponses[q] < essai.questions[q].choix);
    k += reponses[q] == essai.questions[q].juste;
  }
  return k;
}

Diagnostic diagnostiquer(const Essai& essai,
                         std::span<const uint32_t> reponses) {
  // With no answers given, 0 == 0 makes programme true and every version fits too.
  Diagnostic d{.verdict = Verdict::inconnue,
               .programme = justes(essai, reponses) == reponses.size(),
               .fautes = {}};
  for (std::size_t v = 0; v < essai.versions.size(); ++v) {
    const auto& fv = essai.fautives[v];
    bool convient = true;
    for (std::size_t q = 0; q < reponses.size() && convient; ++q) {
      // An empty answer rules nothing out. Once departage holds and every question is answered,
      // two candidates cannot both fit: at the question that separates them, one answer cannot
      // equal both of theirs.
      convient = !fv[q] || *fv[q] == reponses[q];
    }
    if (convient) d.fautes.push_back(essai.versions[v].faute);
  }
  const std::size_t candidats = d.fautes.size() + (d.programme ? 1 : 0);
  // The count is tested before programme: right answers that also fit one version make 2
  // candidates, hence indecise and not aucune. With nommee, fautes holds exactly one entry.
  d.verdict = candidats == 0  ? Verdict::inconnue
              : candidats > 1 ? Verdict::indecise
              : d.programme   ? Verdict::aucune
                              : Verdict::nommee;
  return d;
}

std::string_view nomVerdict(Verdict v) {
  switch (v) {
    case Verdict::aucune:
      return "aucune";
    case Verdict::nommee:
      return "nommee";
    case Verdict::indecise:
      return "indecise";
    case Verdict::inconnue:
      return "inconnue";
  }
  // Reached only by a value outside the four enumerators.
  return "";
}
