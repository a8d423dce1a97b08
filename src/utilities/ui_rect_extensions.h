#pragma once

#include "platform/view/ui.h"

namespace Rodizirezar::Assistance {

enum class PivotPreset {
  TopLeft = 0, TopCenter = 1, TopRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
};

enum class AnchorPreset {
  TopLeft = 0, TopCenter = 1, TopRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
  HorizontalStretchTop = 9, HorizontalStretchMiddle = 10, HorizontalStretchBottom = 11,
  VerticalStretchLeft = 12, VerticalStretchCenter = 13, VerticalStretchRight = 14,
  FullRectStretch = 15,
};

// Placing interface rectangles by named anchor and pivot presets.
struct UIRectExtensions {
  static void SetAnchor(platform::UIRect& rect, AnchorPreset preset);
  static void SetPivot(platform::UIRect& rect, PivotPreset preset);
  // The pivot preset that goes with an anchor preset.
  static PivotPreset PairedPivot(AnchorPreset preset);
  // Sets the anchors; with setPivot the paired pivot; with setPosition the edge offsets along
  // a stretch to 0 (both for the full stretch) and then the anchored position to (0, 0).
  static void Reset(platform::UIRect& rect, AnchorPreset anchorPreset, bool setPivot,
                    bool setPosition);
};

}  // namespace Rodizirezar::Assistance
