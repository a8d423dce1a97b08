#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace platform {

// The on-screen joystick of the HUD. A front end (or a script) presses it at a point, drags and
// releases; it turns the drag into two axes of length at most 1 around the press point.
// Events come before the axes change: pointer-down before the first axes, pointer-move with the
// axes as they were, pointer-up before the axes return to 0. A disabled joystick takes no press,
// and disabling it mid-press releases it: it reads 0 at once.
class Joystick : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("handleRange", handleRange);
    v("deadZone", deadZone);
  }

  float handleRange = 100.0f;  // screen units from the press point to full deflection
  float deadZone = 0.0f;       // fraction of the range that reads as 0

  float Horizontal() const { return _axes.x; }
  float Vertical() const { return _axes.y; }
  glm::vec2 Direction() const { return _axes; }
  bool IsPressed() const { return _pressed; }
  glm::vec2 PressPoint() const { return _pressPoint; }

  void PointerDown(glm::vec2 screenPoint) {
    if (!IsActiveAndEnabled()) return;
    _pressed = true;
    _pressPoint = screenPoint;
    OnPointerDown.Raise();
    _axes = glm::vec2(0.0f);
  }
  void Drag(glm::vec2 screenPoint) {
    if (!_pressed) return;
    OnPointerMove.Raise(_axes);
    _axes = AxesFor(screenPoint - _pressPoint);
  }
  void PointerUp() {
    if (!_pressed) return;
    OnPointerUp.Raise();
    _pressed = false;
    _axes = glm::vec2(0.0f);
  }
  // Holds the stick at the given axes directly (scripts); clamped to length 1.
  void Hold(glm::vec2 axes) {
    if (!_pressed) PointerDown(glm::vec2(0.0f));
    Drag(Clamp(axes) * handleRange);
  }

  void OnDisabled() override { PointerUp(); }

  Event<> OnPointerDown;
  Event<> OnPointerUp;
  Event<glm::vec2> OnPointerMove;

 private:
  static glm::vec2 Clamp(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
  }
  glm::vec2 AxesFor(glm::vec2 offset) const {
    glm::vec2 axes = handleRange > 0.0f ? offset / handleRange : glm::vec2(0.0f);
    axes = Clamp(axes);
    return glm::length(axes) < deadZone ? glm::vec2(0.0f) : axes;
  }

  glm::vec2 _axes{0.0f};
  glm::vec2 _pressPoint{0.0f};
  bool _pressed = false;
};

}  // namespace platform
