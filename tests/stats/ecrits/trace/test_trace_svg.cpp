// The trace's SVG strip: its colours across the whole range of values (the
// picture itself is checked by the trace_svg test).

#include "stats/ecrits/trace/trace_svg.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stats/ecrits/trace/couleurs.hpp"

namespace {

// The strip colours each value by where it lies between the smallest and
// the largest, whatever their distance: here the whole range of 64 bits.
TEST(TraceSvg, ColoursValuesAcrossTheWholeRange) {
  const std::vector<int64_t> t = {INT64_MIN, 0, INT64_MAX};
  const std::string svg = traceSvg(tracer(algorithme('r'), {"x", "x"}, t));
  const double ou[] = {0, 0.5, 1};
  for (std::size_t k = 0; k < t.size(); ++k) {
    const std::size_t cellule = svg.find("data-etape=\"0\" data-position=\"" +
                                         std::to_string(k) + "\" x=");
    ASSERT_NE(cellule, std::string::npos) << k;
    const std::size_t fill = svg.find("fill=\"", cellule);
    EXPECT_EQ(svg.substr(fill + 6, 7), hex(viridis(ou[k]))) << t[k];
  }
}

}  // namespace
