// Reading -e's list of shapes, as people type them.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stats/mesure/entrees/entrees.hpp"

// The shapes a refusal lists: "aleatoire, croissante, ..., valeurs:K (K de
// 1 à 2147483647)".
std::string formesAcceptees();

// The shapes as -e's help lists them: a line or more a shape, its name
// indented, then its definition.
std::string aideFormes();

// The name of `forme` in words, with its accents, for a title or a
// sentence: "aléatoire", "presque triée", "valeurs:7" (a prefix and its
// number as written), "table donnée" for a given table. The command line,
// the report and the CSV keep -e's name (forme.nom, "presque-triee").
// Precondition: `forme` is one lireFormes read, or a given table.
std::string nomEnMots(const Forme& forme);

// Reads a comma-separated list of shapes. Returns them in order, or what was
// wrong in French, for a message (the accepted shapes follow it there).
std::variant<std::vector<Forme>, std::string> lireFormes(
    std::string_view liste);
