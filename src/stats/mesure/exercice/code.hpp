// The result code of an attempt: the exercise (its sort, size and seed)
// and the answers given, in letters and digits a student can copy by hand,
// with a check character, so that the teacher's tri-stats --verifier grades
// the same attempt the page graded.
//
// A code is written in Crockford's base 32 (digits and capital letters, but
// I, L, O and U): SYMBOLES_ENTETE symbols of the exercise, then the answers
// as one mixed-radix number (each answer its index among its question's,
// the first question's the lowest digit) in exactly as many symbols as the
// answers of its exercise's questions may need, then the check symbol. The
// check is a sum over GF(32), each symbol weighted by a power of a
// primitive element: any one symbol changed, and any two neighbours
// exchanged, change it. A code's length follows from its exercise, so a
// code cut short is known as such, whatever its check.
//
// Read back, small letters are capitals, I and L are 1, O is 0, and hyphens
// are left out, as Crockford's base 32 reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "essai.hpp"

inline constexpr std::string_view ALPHABET_CODE =
    "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The exercise's symbols: its sort, size and seed as one number of 40 bits,
// (methode * SIZES + taille - TAILLE_EXERCICE_MIN) * 2^32 + graine.
inline constexpr std::size_t SYMBOLES_ENTETE = 8;

// The shortest and longest codes: the exercise, at least one symbol of
// answers (every exercise asks at least two questions) and the check; the
// most any exercise's answers take (a quick sort of 12 values in order,
// 66 comparisons and 11 landings, needs 95 bits, 19 symbols), and the
// check. The tests hold every exercise within them.
inline constexpr std::size_t CODE_MIN = SYMBOLES_ENTETE + 2;
inline constexpr std::size_t CODE_MAX = SYMBOLES_ENTETE + 19 + 1;

// The code of `essai` answered `reponses`: an answer to each of its
// questions, each below its question's choix.
std::string coderEssai(const Essai& essai, std::span<const uint32_t> reponses);

// Why a code is refused.
enum class Refus {
  caractere,       // a character that is no symbol
  court,           // fewer symbols than the shortest code has
  controle,        // its check symbol does not match the others
  coupe,           // its check fails, and it is shorter than its exercise's
  exercice,        // it names no exercise (its check holds)
  peuDeReponses,   // fewer answer symbols than its exercise's (check holds)
  tropDeReponses,  // more of them
  horsDesChoix,    // an answer beyond its question's answers
};

struct CodeRefuse {
  Refus refus;
  // In French, the code first, quoted (citer): "'0A4…' est coupé : il lui
  // manque 3 caractères".
  std::string message;
};

struct CodeLu {
  Essai essai;                     // the attempt, its table drawn again
  std::vector<uint32_t> reponses;  // an answer to each of its questions
};

// Reads the code `texte`: the attempt and its answers, or why it is
// refused. May throw std::bad_alloc.
std::variant<CodeLu, CodeRefuse> lireCode(std::string_view texte);

// The check symbol (an index into ALPHABET_CODE) of the symbols `symboles`
// (indices into ALPHABET_CODE), those of a code before its check.
uint8_t symboleDeControle(std::span<const uint8_t> symboles);
