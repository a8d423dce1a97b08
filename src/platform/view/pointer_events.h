#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace platform {

// One pointer event on an interface element: the finger (or mouse) and where it is, in pixels
// from the lower left corner of the screen (as TouchInput has them).
struct PointerEventData {
  std::int64_t pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 delta{0.0f};          // since the last event of this pointer
};

// Implemented by components that take presses on their object's rectangle. A front end sends a
// press to the topmost such element under it whose canvas groups let presses through; the up,
// and the drags once the pointer has moved kDragThreshold, go to the element that took the press.
class PointerHandler {
 public:
  static constexpr float kDragThreshold = 10.0f;  // pixels

  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace platform
