/*
 * Turns anchor and pivot presets into coordinates on an interface rectangle, using two constant
 * tables indexed by the preset's enum value. Reset builds on the other methods: it sets the
 * anchors, then optionally the pivot paired with them, then optionally the offsets and position.
 * No state is kept between calls; everything is written to the rectangle passed in.
 */
#include "utilities/ui_rect_extensions.h"

#include <array>

namespace Rodizirezar::Assistance {
namespace {

// Equal min and max pin the rectangle to one point of its parent; where they differ on an axis, it
// stretches along that axis.
struct Anchors {
  glm::vec2 min, max;
  PivotPreset pivot;
};

// By preset value.
const std::array<glm::vec2, 9> kPivots{{{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f},
                                        {0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f},
                                        {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}}};

// Rows are found by AnchorPreset value, so their order must match the enum: 0 to 8 points, 9 to 11
// horizontal, 12 to 14 vertical, 15 full.
const std::array<Anchors, 16> kAnchors{{
    {{0.0f, 1.0f}, {0.0f, 1.0f}, PivotPreset::TopLeft},
    {{0.5f, 1.0f}, {0.5f, 1.0f}, PivotPreset::TopCenter},
    {{1.0f, 1.0f}, {1.0f, 1.0f}, PivotPreset::TopRight},
    {{0.0f, 0.5f}, {0.0f, 0.5f}, PivotPreset::MiddleLeft},
    {{0.5f, 0.5f}, {0.5f, 0.5f}, PivotPreset::MiddleCenter},
    {{1.0f, 0.5f}, {1.0f, 0.5f}, PivotPreset::MiddleRight},
    {{0.0f, 0.0f}, {0.0f, 0.0f}, PivotPreset::BottomLeft},
    {{0.5f, 0.0f}, {0.5f, 0.0f}, PivotPreset::BottomCenter},
    {{1.0f, 0.0f}, {1.0f, 0.0f}, PivotPreset::BottomRight},
    {{0.0f, 1.0f}, {1.0f, 1.0f}, PivotPreset::TopCenter},
    {{0.0f, 0.5f}, {1.0f, 0.5f}, PivotPreset::MiddleCenter},
    {{0.0f, 0.0f}, {1.0f, 0.0f}, PivotPreset::BottomCenter},
    {{0.0f, 0.0f}, {0.0f, 1.0f}, PivotPreset::MiddleLeft},
    {{0.5f, 0.0f}, {0.5f, 1.0f}, PivotPreset::MiddleCenter},
    {{1.0f, 0.0f}, {1.0f, 1.0f}, PivotPreset::MiddleRight},
    {{0.0f, 0.0f}, {1.0f, 1.0f}, PivotPreset::MiddleCenter},
}};

// A value outside 0 to 15 makes at() throw std::out_of_range.
const Anchors& AnchorsOf(AnchorPreset preset) { return kAnchors.at(static_cast<std::size_t>(preset)); }

}  // namespace

void UIRectExtensions::SetAnchor(platform::UIRect& rect, AnchorPreset preset) {
  rect.anchorMin = AnchorsOf(preset).min;
  rect.anchorMax = AnchorsOf(preset).max;
}

void UIRectExtensions::SetPivot(platform::UIRect& rect, PivotPreset preset) {
  rect.pivot = kPivots.at(static_cast<std::size_t>(preset));
}

PivotPreset UIRectExtensions::PairedPivot(AnchorPreset preset) { return AnchorsOf(preset).pivot; }

void UIRectExtensions::Reset(platform::UIRect& rect, AnchorPreset anchorPreset, bool setPivot,
                             bool setPosition) {
  SetAnchor(rect, anchorPreset);
  if (setPivot) SetPivot(rect, PairedPivot(anchorPreset));
  if (!setPosition) return;
  const int preset = static_cast<int>(anchorPreset);
  // A horizontal stretch clears only x; the current y offsets are read back and written unchanged.
  if (preset >= 9 && preset <= 11) {
    rect.SetOffsetMin({0.0f, rect.OffsetMin().y});
    rect.SetOffsetMax({0.0f, rect.OffsetMax().y});
  } else if (preset >= 12 && preset <= 14) {
    rect.SetOffsetMin({rect.OffsetMin().x, 0.0f});
    rect.SetOffsetMax({rect.OffsetMax().x, 0.0f});
  } else if (anchorPreset == AnchorPreset::FullRectStretch) {
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
  }
  rect.anchoredPosition = {0.0f, 0.0f};
}

}  // namespace Rodizirezar::Assistance
