// The exercises as the page's program gives them to the page: what its
// address asks for read and checked (a sort's letter, a size and a seed as
// typed; the answers given so far), and the attempt, its grading and its
// code written as JSON, so that the page asks, grades and names mistakes
// with the very code tri-stats --verifier grades with. Values are written
// as JSON strings, as the page's data block writes them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stats/mesure/exercice/essai.hpp"

// The exercise of the sort of letter `tri` (as the address's tris= names
// it: a traced sort), of `taille` values (TAILLE_EXERCICE_MIN to
// TAILLE_EXERCICE_MAX) and of seed `graine` (below 2^32), each in decimal
// digits. Returns it, or what was wrong, in French.
std::variant<Exercice, std::string> lireExercice(std::string_view tri,
                                                 std::string_view taille,
                                                 std::string_view graine);

// The answers `texte` gives to the first questions of `essai`, in order:
// each its index among its question's answers, in decimal digits,
// separated by blanks or commas; none for an empty text. Returns them, or
// what was wrong, in French.
std::variant<std::vector<uint32_t>, std::string> lireReponses(
    const Essai& essai, std::string_view texte);

// The attempt as the page asks it, as a JSON object:
//   {"tri":"insertion","taille":6,"graine":123,"table":["8","1",...],
//    "questions":[{"pas":1,"etape":1,"sorte":"arrivee",
//                  "reponses":["0","1"],"juste":0,"fautives":[0]},...],
//    "versions":[{"nom":"insertion-egales","titre":"...",
//                 "explication":"..."}]}
// tri the sort's method as the page's data names it; each question's step
// (the fine step it is asked before, from 1), its coarse step, its kind,
// its answers' names in their order (data-reponse), the right one's index,
// and each version's answer to it in the order of "versions" (null where
// its rule leads to none of them).
std::string essaiJson(const Essai& essai);

// What `reponses` (an answer to each of the first questions of `essai`, as
// lireReponses reads them) come to, as a JSON object:
//   {"repondues":4,"justes":3,"verdict":"nommee","programme":false,
//    "fautes":["insertion-egales"],"code":null}
// the answers given and the right ones among them, the verdict (aucune: no
// mistake; nommee: the one version of "fautes"; indecise: the program and
// the versions of "fautes" not yet told apart; inconnue: none fits), and
// once every question is answered, the attempt's result code.
std::string diagnosticJson(const Essai& essai,
                           std::span<const uint32_t> reponses);
