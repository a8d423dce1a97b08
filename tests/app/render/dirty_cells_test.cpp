/*
 * Marks pixel rectangles on a DirtyCells map and compares the runs it gives back with a table of
 * cases. Each case starts on a fresh map, checks that Empty() agrees with the expected list, then
 * clears the map and checks both again.
 */
#include "app/render/dirty_cells.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace dirty_cells_test {

TEST(DirtyCells, MarkedCellsComeBackAsRowRunsHeldToTheMap) {
  struct Case {
    const char* what;
    // The max corner is exclusive: a rectangle ending at {0, 0} touches no cell.
    std::vector<PixelRect> marked;
    std::vector<PixelRect> runs;
  };
  // A map of 100 texels in cells of 32: the last cell of a row or column is 4 texels wide.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"inside one cell", {{{3, 3}, {5, 5}}}, {{{0, 0}, {32, 32}}}},
      {"across two rows of cells, merged in each",
       {{{30, 60}, {70, 66}}},
       {{{0, 32}, {96, 64}}, {{0, 64}, {96, 96}}}},
      {"apart in one row", {{{1, 1}, {2, 2}}, {{70, 1}, {71, 2}}},
       {{{0, 0}, {32, 32}}, {{64, 0}, {96, 32}}}},
      {"over the edge, cut to the map", {{{-10, 90}, {120, 130}}}, {{{0, 64}, {100, 96}}, {{0, 96}, {100, 100}}}},
      {"wholly outside", {{{-20, -20}, {0, 0}}, {{100, 5}, {140, 9}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DirtyCells cells(100, 32);
    for (const PixelRect& r : c.marked) cells.Mark(r);
    std::vector<PixelRect> expected = c.runs;
    // Comparing vectors counts order, so Runs() must go by row first, then by x within a row.
    std::sort(expected.begin(), expected.end(), [](const PixelRect& a, const PixelRect& b) {
      return a.min.y != b.min.y ? a.min.y < b.min.y : a.min.x < b.min.x;
    });
    EXPECT_EQ(cells.Runs(), expected);
    EXPECT_EQ(cells.Empty(), expected.empty());
    cells.Clear();
    EXPECT_TRUE(cells.Empty());
    EXPECT_TRUE(cells.Runs().empty());
  }
}

}  // namespace dirty_cells_test
