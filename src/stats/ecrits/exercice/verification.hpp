// tri-stats --verifier's report of each code it grades, written as soon
// as the code is read: as text, a block a code (what the exercise is, its
// table, a line a question in columns with the answer given and the right
// one, the mistake named and the score); or as CSV, a row a question, the
// code's fields on each.
#pragma once

#include <cstddef>
#include <string>

#include "stats/mesure/exercice/code.hpp"

// The CSV's heading, newline included: rank,code,algorithm,size,seed,
// table,question,step,kind,answer,expected,right,mistake,score.
std::string enteteVerificationCsv();

// The CSV rows of the `rang`-th code given (from 1), read as `lu`: a row a
// question, newline included, with the code as the page wrote it, the
// sort's letter, the table's values separated by blanks, the question's
// rank (from 1), its fine step, kind, the answer given and the right one as
// the page names them, whether they are the same (true or false), the
// verdict's name or the mistake's (aucune, a version's name, indecise,
// inconnue) and the score (k/N).
std::string verificationCsv(std::size_t rang, const CodeLu& lu);

// The same, as French text: the block of the `rang`-th code, with a blank
// line after it.
std::string verificationTexte(std::size_t rang, const CodeLu& lu);
