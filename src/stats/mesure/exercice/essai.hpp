// The exercises that grade themselves: a sort, a size and a seed make a
// table (tirage.hpp), on which the student answers every landing question
// of the sort's fine steps (stats/mesure/trace/questions.hpp), one after
// the other. An attempt holds those questions, the right answers, and each
// named wrong version's answers (stats/mesure/trace/fautes.hpp), so that
// the answers given can be graded and the mistake they fit named. The page
// (through the WebAssembly program) and tri-stats --verifier both grade
// with these functions, so that they agree.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "algorithmes.hpp"
#include "stats/mesure/trace/fautes.hpp"
#include "stats/mesure/trace/questions.hpp"

// The sizes an exercise takes: from a few questions to about as many as a
// lesson's exercise holds (a quick sort of 12 asks up to 77).
inline constexpr uint32_t TAILLE_EXERCICE_MIN = 4;
inline constexpr uint32_t TAILLE_EXERCICE_MAX = 12;

// What makes an exercise: a traced sort, a size from TAILLE_EXERCICE_MIN
// to TAILLE_EXERCICE_MAX, and a seed, which decides the table.
struct Exercice {
  Methode methode;
  uint32_t taille;
  uint32_t graine;
};

// The row of the table of sorts that traces the method `m` (a traced one).
const Algorithme& triDe(Methode m);

// An attempt at an exercise: its table, the questions on it, and each named
// version of its sort's answers to them.
struct Essai {
  Exercice exercice;
  std::vector<int64_t> table;
  std::vector<QuestionPosee> questions;
  std::span<const VersionFautive> versions;  // its sort's, in their order
  // fautives[v][q]: versions[v]'s answer to questions[q], as
  // repondreEnFaute gives it (none where its rule leads to none of them).
  std::vector<std::vector<std::optional<uint32_t>>> fautives;
  // The draw of the seed's that made the table, from 0 (tirage.hpp).
  uint32_t tirage = 0;
};

// The attempt at `exercice` on `table` (of its size, the values any).
Essai essaiSur(const Exercice& exercice, std::vector<int64_t> table);

// Whether the questions of `essai` tell every named version apart: each
// answers some question otherwise than the program and, at some question,
// otherwise than each other version (two answers that both are answers of
// the question).
bool departage(const Essai& essai);

// How many of `reponses` (an answer index to each of the first
// reponses.size() questions of `essai`, each below its question's choix)
// are the right ones.
uint32_t justes(const Essai& essai, std::span<const uint32_t> reponses);

// What answers fit: the program alone (no mistake), one named version (the
// mistake named), more than one (not yet told apart), or none of them.
enum class Verdict { aucune, nommee, indecise, inconnue };

struct Diagnostic {
  Verdict verdict;
  bool programme;             // every answer given is the right one
  std::vector<Faute> fautes;  // the versions every answer given fits
};

// Which of the program and its named versions every one of `reponses` fits
// (as justes takes them; a version fits a question whatever was answered
// where its rule leads to none of the question's answers).
Diagnostic diagnostiquer(const Essai& essai,
                         std::span<const uint32_t> reponses);

// The name of `v` as the page's data and --verifier's CSV write it:
// "aucune", "nommee", "indecise", "inconnue".
std::string_view nomVerdict(Verdict v);
