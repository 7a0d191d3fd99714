// Reading -e's list of shapes, as people type them.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commun/arguments.hpp"
#include "stats/mesure/entrees.hpp"

// The shapes a refusal lists.
inline const std::string FORMES_ACCEPTEES =
    "aleatoire, croissante, decroissante, presque-triee, permutation, "
    "constante, valeurs:K (K de 1 à " +
    std::to_string(TAILLE_MAX) + ")";

// Reads a comma-separated list of shapes. Returns them in order, or what was
// wrong in French, for a message (the accepted shapes follow it there).
std::variant<std::vector<Forme>, std::string> lireFormes(
    std::string_view liste);
