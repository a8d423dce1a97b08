#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "interface/swipe_direction.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/view/pointer_events.h"

namespace Rodizirezar::Core {

using InputEvent = platform::Event<glm::vec2>;
using InputSwipeEvent = platform::Event<glm::vec2, SwipeDirection>;

// The full-screen, invisible interface element that turns a touch into input events: start and
// end, movement, taps and swipes. It follows the finger that began the touch, whatever the order
// of the fingers on the screen. Movement is measured in inches, so a swipe is as long on every
// screen; taps and swipes report pixels.
class InputPanel : public platform::Component, public platform::PointerHandler {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("riseOnInputMoveEvent", riseOnInputMoveEvent);
    v("riseOnInputMovePositionEvent", riseOnInputMovePositionEvent);
    v("riseCheckForSwipesEvent", riseCheckForSwipesEvent);
    v("swipeDistance", swipeDistance);
  }

  bool riseOnInputMoveEvent = true;
  bool riseOnInputMovePositionEvent = true;
  bool riseCheckForSwipesEvent = true;
  float swipeDistance = 0.1f;  // inches

  InputEvent OnTap, OnInputStart, OnInputEnd, OnInputMove, OnInputMovePosition,
      OnSwipeCompleteWithPointerUp;
  InputSwipeEvent OnSwipe;

  // The position of the touch (or of the mouse when nothing touches), in inches.
  glm::vec2 GetCurrentInputDpiPosition() const;
  glm::vec2 GetCurrentInputScreenPosition() const;
  bool IsInputActive() const { return isInputActive; }

  void OnPointerDown(const platform::PointerEventData& data) override;
  void OnPointerUp(const platform::PointerEventData& data) override;
  void OnEveryFrame() override;
  void OnDisabled() override;

  // The classification of a touch's travel v (inches) once it is longer than the distance.
  static SwipeDirection DirectionOf(glm::vec2 v, float swipeDistance);

 private:
  void CheckForSwipes();
  void EndInput(glm::vec2 pixels);
  glm::vec2 ToInches(glm::vec2 pixels) const;

  glm::vec2 startingInputPosition{0.0f};
  glm::vec2 previousInputPosition{0.0f};
  bool isInputActive = false;
  bool isSwipeDetected = false;
  std::optional<std::int64_t> _finger;  // the finger that began the touch
  glm::vec2 _lastFingerPosition{0.0f};  // pixels, for a finger that is gone
};

}  // namespace Rodizirezar::Core
