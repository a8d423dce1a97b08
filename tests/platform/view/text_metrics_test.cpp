// Measuring interface text with the font the window draws it with.

#include "platform/view/text_metrics.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

TEST(TextMetricsTest, WidthsFollowTheGlyphsAndLinesStackAtTheFontSize) {
  platform::TextMetrics metrics;
  ASSERT_TRUE(std::filesystem::exists(kFont)) << "scripts/install-deps.sh installs DejaVu";
  ASSERT_TRUE(metrics.Load(kFont).Ok());
  const glm::vec2 narrow = metrics.Measure("iiii", 40.0f);
  const glm::vec2 wide = metrics.Measure("WWWW", 40.0f);
  EXPECT_LT(narrow.x, wide.x);
  // The height is the font size itself, whatever the glyphs' own extents.
  EXPECT_EQ(narrow.y, 40.0f);
  EXPECT_NEAR(metrics.Measure("WWWW", 80.0f).x, wide.x * 2.0f, 2.0f) << "scales with the size";
  const glm::vec2 twoLines = metrics.Measure("WWWW\nii", 40.0f);
  EXPECT_EQ(twoLines, glm::vec2(wide.x, 80.0f)) << "the widest line, two lines tall";
  // Empty text has no height either, rather than that of one line.
  EXPECT_EQ(metrics.Measure("", 40.0f), glm::vec2(0.0f));
  // The bytes 0xFF and 0xFE cannot occur in valid UTF-8, yet they are given some width instead of
  // being dropped.
  EXPECT_GT(metrics.Measure("\xff\xfe", 40.0f).x, 0.0f) << "broken UTF-8 still measures";
}

TEST(TextMetricsTest, WithoutAFontACharacterIsHalfTheSizeAndABadFileChangesNothing) {
  platform::TextMetrics metrics;
  EXPECT_FALSE(metrics.Load("/nonexistent/font.ttf").Ok());
  EXPECT_FALSE(metrics.Load(__FILE__).Ok()) << "not a font";
  EXPECT_FALSE(metrics.HasFont());
  // Four characters at half of 20 make 40 wide, and one line is 20 tall. Both failed loads leave
  // this fallback in use.
  EXPECT_EQ(metrics.Measure("abcd", 20.0f), glm::vec2(40.0f, 20.0f));
}

}  // namespace
