// Names as people type them: without their accents, and the nearest of a
// list to a misspelt one, for a refusal to suggest.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// `texte` with French accented letters (UTF-8) as their plain letters:
// "aléatoire" reads "aleatoire", "presque-triée" "presque-triee".
std::string sansAccents(std::string_view texte);

// The name of `noms` nearest to `mot` by edit distance (a character
// inserted, removed, changed, or two neighbours exchanged, one each, on
// the words without accents), where it is at most a third of the name's
// characters: "croissant" gives "croissante", "--theory" "--theorie", and
// a name of two characters ("-a") only itself. Nothing where no name is
// that near; the first of the nearest where several are.
std::optional<std::string_view> plusProche(
    std::string_view mot, std::span<const std::string_view> noms);
