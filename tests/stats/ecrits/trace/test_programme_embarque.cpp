// The page's program as tri-stats carries it: byte for byte the script
// that emscripten built, within what a page may grow by for it, or nothing
// in a build without it.

#include "stats/ecrits/trace/programme_embarque.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// What carrying the program may add to every page.
constexpr std::size_t PROGRAMME_MAX = 1000000;

TEST(ProgrammeEmbarque, IsTheScriptThatEmscriptenBuilt) {
  const std::string chemin = TRI_PROGRAMME_PAGE_JS;
  if (chemin.empty()) {
    EXPECT_EQ(programmePage(), std::nullopt);
    GTEST_SKIP() << "this build carries no page's program (emscripten's em++ "
                    "not found, or TRI_WASM off)";
  }
  std::ifstream fichier(chemin, std::ios::binary);
  ASSERT_TRUE(fichier) << chemin;
  std::ostringstream lu;
  lu << fichier.rdbuf();
  const std::string script = lu.str();
  ASSERT_TRUE(programmePage().has_value());
  EXPECT_TRUE(*programmePage() == script)
      << programmePage()->size() << " bytes where " << chemin << " has "
      << script.size();
  EXPECT_LE(script.size(), PROGRAMME_MAX);
  // Read by the page inside one script element.
  EXPECT_EQ(script.find("</script"), std::string::npos);
  EXPECT_NE(script.find("var ProgrammeTri"), std::string::npos);
}

}  // namespace
