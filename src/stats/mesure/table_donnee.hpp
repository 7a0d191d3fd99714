// A table given instead of a generated input: the teacher's own example,
// on the command line (--table) or in a file (--fichier, "-" for standard
// input), as signed 64-bit decimal values separated by blanks or commas.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Reads `texte`: values in decimal, each with an optional sign, from
// INT64_MIN to INT64_MAX, separated by blanks (spaces, tabs, newlines), by
// a comma, or by both; at least one. Returns the values, or what was wrong
// in French: an empty table, an empty value between two commas, or a value
// that is not a decimal integer or leaves 64 bits (its position, from 0,
// and its text).
std::variant<std::vector<int64_t>, std::string> lireTable(
    std::string_view texte);

// Reads the whole of the file at `chemin` ("-": standard input) into
// `texte`. Returns what kept it from being read, in French, with the
// system's reason; nothing once it is read.
std::optional<std::string> lireFichier(const std::string& chemin,
                                       std::string& texte);

// The file at `chemin` as the messages name it: "'tables.txt'", or
// "l'entrée standard" for "-".
std::string nomFichier(const std::string& chemin);
