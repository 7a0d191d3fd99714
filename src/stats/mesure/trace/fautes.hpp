// The named wrong versions of the traced sorts: the sort as a student who
// holds one misconception about it runs it in their head. Each answers the
// program's own landing questions (questions.hpp) from what the page shows
// as it asks them (the range's values, the key, the two heads, the
// compared element and the pivot), as that student would: not by running
// its own sort, whose states would soon differ from the page's.
//
// Only misconceptions the questions can tell apart are named: each gives
// another answer than the program's to some question on some table, and
// another than every other version of its sort. The exercises draw their
// tables so that each does so at least once (stats/mesure/exercice/).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "algorithmes.hpp"
#include "questions.hpp"

// The named versions, each sort's together, in the order of Methode.
enum class Faute : uint8_t {
  // Insertion: the key moves up past the values equal to it
  // (cle ≤ A[j] for cle < A[j]).
  insertionEgales,
  // Merge: on equal heads, ag's goes first (ag[indg] ≤ ad[indd]).
  fusionGaucheAEgalite,
  // Partition: values equal to the pivot go to its right (A[j] < pivot).
  partitionEgalesADroite,
  // Partition: the scan runs one step too far, over the pivot itself, which
  // counts among the values not greater than it (j up to size - 1).
  partitionBalayageTropLong,
};

// A version: its sort, its name (an identifier, as the page's data and
// tri-stats --verifier's CSV write it), a few words that name the mistake,
// the sentence that explains it to the student whose answers fit it, and
// the rule it answers by (repondreEnFaute).
struct VersionFautive {
  Faute faute;
  Methode methode;
  std::string_view nom;
  std::string_view titre;
  std::string_view explication;
  std::optional<uint32_t> (*repondre)(const QuestionPosee& q);
};

// Every version, in the order of Faute.
std::span<const VersionFautive> versionsFautives();

// The versions of the sort `m` (a traced method), in the order of Faute.
std::span<const VersionFautive> versionsDuTri(Methode m);

const VersionFautive& versionFautive(Faute f);

// The answer version `f` gives to `q`, a question asked on a trace of its
// sort: the index of the answer among q's, or none where its rule leads to
// none of them (the pivot's landing, one past the range, when no value of
// it is greater than the pivot).
std::optional<uint32_t> repondreEnFaute(Faute f, const QuestionPosee& q);
