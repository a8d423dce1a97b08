// Anchor and pivot presets for interface rectangles.

#include "utilities/ui_rect_extensions.h"

#include <gtest/gtest.h>

namespace {

using namespace Rodizirezar::Assistance;

TEST(UIRectExtensionsTest, PresetsSetAnchorsAndPivots) {
  platform::UIRect rect;
  UIRectExtensions::SetAnchor(rect, AnchorPreset::VerticalStretchRight);
  // Both anchors share x = 1 and span y from 0 to 1, which pins the rectangle to the right edge
  // and stretches it vertically.
  EXPECT_EQ(rect.anchorMin, glm::vec2(1, 0));
  EXPECT_EQ(rect.anchorMax, glm::vec2(1, 1));
  UIRectExtensions::SetPivot(rect, PivotPreset::BottomCenter);
  EXPECT_EQ(rect.pivot, glm::vec2(0.5f, 0));
  EXPECT_EQ(UIRectExtensions::PairedPivot(AnchorPreset::FullRectStretch), PivotPreset::MiddleCenter);
  EXPECT_EQ(UIRectExtensions::PairedPivot(AnchorPreset::BottomRight), PivotPreset::BottomRight);
}

TEST(UIRectExtensionsTest, ResetZeroesTheOffsetsAlongTheStretch) {
  platform::UIRect rect;
  rect.anchoredPosition = {30, 0};
  rect.size = {100, 40};
  // Taken before the reset, because the new anchors and pivot shift both edges; only their
  // difference, the height, can be compared afterwards.
  const glm::vec2 verticalMin = rect.OffsetMin(), verticalMax = rect.OffsetMax();
  UIRectExtensions::Reset(rect, AnchorPreset::HorizontalStretchTop, true, true);
  EXPECT_EQ(rect.anchorMin, glm::vec2(0, 1));
  EXPECT_EQ(rect.anchorMax, glm::vec2(1, 1));
  EXPECT_EQ(rect.pivot, glm::vec2(0.5f, 1));
  // With the anchors at x = 0 and x = 1, zero offsets put the sides on the parent's edges, so the
  // old width of 100 is given up.
  EXPECT_EQ(rect.OffsetMin().x, 0.0f);
  EXPECT_EQ(rect.OffsetMax().x, 0.0f);
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(rect.OffsetMax().y - rect.OffsetMin().y, verticalMax.y - verticalMin.y);

  UIRectExtensions::Reset(rect, AnchorPreset::FullRectStretch, false, true);
  // This preset stretches along both axes, so the height kept by the previous reset goes too.
  EXPECT_EQ(rect.OffsetMin(), glm::vec2(0, 0));
  EXPECT_EQ(rect.OffsetMax(), glm::vec2(0, 0));

  platform::UIRect kept;
  kept.anchoredPosition = {5, 5};
  UIRectExtensions::Reset(kept, AnchorPreset::TopLeft, false, false);
  // With both flags off only the anchors may change: the position stays, and so does the centred
  // pivot.
  EXPECT_EQ(kept.anchoredPosition, glm::vec2(5, 5));
  EXPECT_EQ(kept.pivot, glm::vec2(0.5f));
}

}  // namespace
