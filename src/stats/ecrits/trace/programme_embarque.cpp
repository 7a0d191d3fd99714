// The page's program, as the build embedded it: the pieces of its script
// (generated/stats/programme_page.hpp, made by
// src/stats/programme_page/embarquer.cmake), put together once.

#include "programme_embarque.hpp"

#if TRI_AVEC_PROGRAMME
#include <string>

#include "stats/programme_page.hpp"
#endif

std::optional<std::string_view> programmePage() {
#if TRI_AVEC_PROGRAMME
  static const std::string script = [] {
    std::string s;
    for (const char* morceau : PROGRAMME_PAGE_MORCEAUX) s += morceau;
    return s;
  }();
  return script;
#else
  return std::nullopt;
#endif
}
