// Text as a JSON string, for the writers whose JSON a page carries: the
// trace page's parts and the exercises' answers to the page's program.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// `texte` as a JSON string that can also sit inside an HTML script
// element: '"' and '\' escaped, control characters and '<', '>' and '&' as
// \u escapes, so that no "</script>" can end it.
inline std::string chaineJson(std::string_view texte) {
  std::string j = "\"";
  for (const char c : texte) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      j += '\\';
      j += c;
    } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
      char echappe[8];
      std::snprintf(echappe, sizeof echappe, "\\u%04x", u);
      j += echappe;
    } else {
      j += c;
    }
  }
  return j + '"';
}
