/*
 * Converts between screen points, canvas units and world points, and places interface rectangles
 * on the canvas. Rectangles are resolved recursively: each needs its parent's box, which comes
 * from the nearest ancestor with a UIRect, up to the whole canvas. Nothing is cached, so every
 * call reflects the current fields and hierarchy.
 */
#include "platform/view/screen.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/scene_object.h"
#include "platform/view/ui.h"

namespace platform {

float Screen::ScaleFor(glm::vec2 screenSize) {
  const glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
  // The smaller ratio wins so both axes fit: 1080 x 2400 gives min(1, 1.25) = 1, leaving 480 extra
  // units of height.
  return std::min(size.x / kReferenceSize.x, size.y / kReferenceSize.y);
}

// The floor of one keeps Scale() above zero, since ToCanvas and CanvasSize divide by it.
void Screen::SetSize(glm::vec2 size) { _size = glm::max(size, glm::vec2(1.0f)); }

std::optional<glm::vec2> Screen::WorldToCanvas(const CameraPose& pose,
                                               const glm::vec3& world) const {
  const auto projected = WorldToScreen(pose, world, _size);
  if (!projected) return std::nullopt;
  return ToCanvas(glm::vec2(*projected));
}

namespace {

CanvasBox ParentBoxOf(const UIRect& rect, glm::vec2 canvasSize) {
  // Ancestors without a UIRect are skipped, not treated as empty boxes.
  for (const SceneObject* up = rect.Object().Parent(); up; up = up->Parent())
    if (const auto* parentRect = up->GetComponent<UIRect>())
      return CanvasRectOf(*parentRect, canvasSize);
  return {glm::vec2(0.0f), canvasSize};
}

// The point the anchored position counts from: the anchors' span at the pivot's fraction.
glm::vec2 AnchorReference(const UIRect& rect, const CanvasBox& parent) {
  const glm::vec2 anchorMin = parent.min + rect.anchorMin * parent.Size();
  const glm::vec2 anchorMax = parent.min + rect.anchorMax * parent.Size();
  return glm::mix(anchorMin, anchorMax, rect.pivot);
}

}  // namespace

CanvasBox CanvasRectOf(const UIRect& rect, glm::vec2 canvasSize) {
  const CanvasBox parent = ParentBoxOf(rect, canvasSize);
  const glm::vec2 span = (rect.anchorMax - rect.anchorMin) * parent.Size();
  // A negative size insets a stretched rect: a span of 1080 with size -40 gives 1040, from 20 to
  // 1060 with a centred pivot at offset 0.
  const glm::vec2 size = span + rect.size;
  const glm::vec2 pivotPoint = AnchorReference(rect, parent) + rect.anchoredPosition;
  const glm::vec2 min = pivotPoint - rect.pivot * size;
  return {min, min + size};
}

glm::vec2 CanvasPivotOf(const UIRect& rect, glm::vec2 canvasSize) {
  return AnchorReference(rect, ParentBoxOf(rect, canvasSize)) + rect.anchoredPosition;
}

// Inverse of CanvasPivotOf for the same canvasSize; the rect itself is not changed.
glm::vec2 AnchoredPositionAt(const UIRect& rect, glm::vec2 canvasPoint, glm::vec2 canvasSize) {
  return canvasPoint - AnchorReference(rect, ParentBoxOf(rect, canvasSize));
}

}  // namespace platform
