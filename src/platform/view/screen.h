#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/view/camera.h"

namespace platform {

class UIRect;

// A rectangle in canvas units: min is its lower left corner, max its upper right.
struct CanvasBox {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Centre() const { return (min + max) * 0.5f; }
};

// The screen the interface is shown on, and the canvas: the interface's own space, the reference
// resolution of 1080 x 1920 units scaled to fit the screen. Screen points and canvas units both
// run right and up from the lower left corner. The front end reports the screen's size each
// frame; without a front end (headless) the screen is the window's default, 540 x 960.
class Screen {
 public:
  static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};
  static constexpr glm::vec2 kDefaultSize{540.0f, 960.0f};

  // Screen points per canvas unit for a screen of the given size: the whole reference resolution
  // fits, so a wider or taller screen gets extra canvas on that side.
  static float ScaleFor(glm::vec2 screenSize);

  glm::vec2 Size() const { return _size; }
  // Sizes below one point are taken as one.
  void SetSize(glm::vec2 size);
  float Scale() const { return ScaleFor(_size); }
  glm::vec2 CanvasSize() const { return _size / Scale(); }

  glm::vec2 ToCanvas(glm::vec2 screenPoint) const { return screenPoint / Scale(); }
  glm::vec2 ToScreen(glm::vec2 canvasPoint) const { return canvasPoint * Scale(); }
  // Where a world point shows on the canvas through the pose; empty when it is behind the view.
  std::optional<glm::vec2> WorldToCanvas(const CameraPose& pose, const glm::vec3& world) const;

 private:
  glm::vec2 _size = kDefaultSize;
};

// A UIRect's rectangle in canvas units, placed in its nearest ancestor's UIRect (the whole canvas
// when there is none). On an axis where the anchors meet, the rect has its size there; where
// they are apart, it spans them and its size is added to the span (0 fits them exactly).
CanvasBox CanvasRectOf(const UIRect& rect, glm::vec2 canvasSize);
// The canvas point of the rect's pivot.
glm::vec2 CanvasPivotOf(const UIRect& rect, glm::vec2 canvasSize);
// The anchored position that puts the rect's pivot at a canvas point, in its present parent.
glm::vec2 AnchoredPositionAt(const UIRect& rect, glm::vec2 canvasPoint, glm::vec2 canvasSize);

}  // namespace platform
