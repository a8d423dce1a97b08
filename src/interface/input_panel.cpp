/*
 * Follows one touch from down to up and raises events on the way. OnPointerDown stores the start,
 * each frame moves the previous position and may detect a swipe from the distance between the two,
 * and OnPointerUp ends the touch as a tap or a completed swipe. Positions are kept in inches for
 * measuring, and pixels are kept beside them for the events that report pixels.
 */
#include "interface/input_panel.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/view/touch_input.h"

namespace Rodizirezar::Core {

const char* SwipeDirectionName(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Undefined:
      return "Undefined";
    case SwipeDirection::Left:
      return "Left";
    case SwipeDirection::Right:
      return "Right";
    case SwipeDirection::Up:
      return "Up";
    case SwipeDirection::Down:
      return "Down";
  }
  return "?";
}

// The longer axis decides, and a tie counts as horizontal. That axis must reach the distance by
// itself: at 0.1, a travel of (0.08, 0.08) is about 0.113 long and so counts as a swipe, yet its
// direction is Undefined.
SwipeDirection InputPanel::DirectionOf(glm::vec2 v, float swipeDistance) {
  if (std::abs(v.x) >= std::abs(v.y)) {
    if (v.x >= swipeDistance) return SwipeDirection::Right;
    if (v.x < -swipeDistance) return SwipeDirection::Left;
    return SwipeDirection::Undefined;
  }
  if (v.y >= swipeDistance) return SwipeDirection::Up;
  if (v.y < -swipeDistance) return SwipeDirection::Down;
  return SwipeDirection::Undefined;
}

glm::vec2 InputPanel::ToInches(glm::vec2 pixels) const {
  return pixels / Engine().System<platform::TouchInput>().Dpi();
}

glm::vec2 InputPanel::GetCurrentInputScreenPosition() const {
  const auto& touches = Engine().System<platform::TouchInput>();
  // A followed finger that is no longer among the touches keeps its last known position, so the
  // result does not jump to another finger or the mouse.
  if (_finger) {
    if (auto touch = touches.FindTouch(*_finger)) return touch->position;
    return _lastFingerPosition;
  }
  const auto all = touches.Touches();
  return all.empty() ? touches.MousePosition() : all.front().position;
}

glm::vec2 InputPanel::GetCurrentInputDpiPosition() const {
  return ToInches(GetCurrentInputScreenPosition());
}

void InputPanel::OnPointerDown(const platform::PointerEventData& data) {
  _finger = data.pointerId;
  _lastFingerPosition = data.position;
  const glm::vec2 at = ToInches(data.position);
  OnInputStart.Raise(at);
  isInputActive = true;
  startingInputPosition = previousInputPosition = at;
  isSwipeDetected = false;
}

void InputPanel::OnPointerUp(const platform::PointerEventData& data) {
  // Ignores the up of any finger but the followed one, and an up after OnDisabled has dropped the
  // touch.
  if (!isInputActive || !_finger || *_finger != data.pointerId) return;
  EndInput(data.position);
}

void InputPanel::EndInput(glm::vec2 pixels) {
  // The state is cleared before the events, so listeners already see the input as inactive.
  isInputActive = false;
  _finger.reset();
  OnInputEnd.Raise(ToInches(pixels));
  // A swipe whose finger came back within the distance of its start raises neither event. The
  // travel is measured up to the last frame, not to the up itself.
  if (!isSwipeDetected) {
    OnTap.Raise(pixels);
  } else if (glm::length(previousInputPosition - startingInputPosition) > swipeDistance) {
    OnSwipeCompleteWithPointerUp.Raise(pixels);
  }
}

void InputPanel::OnEveryFrame() {
  if (!isInputActive) return;
  const glm::vec2 pixels = GetCurrentInputScreenPosition();
  _lastFingerPosition = pixels;
  const glm::vec2 p = ToInches(pixels);
  const glm::vec2 d = p - previousInputPosition;
  // Updated before the events and the swipe check, because CheckForSwipes reads it as the current
  // position.
  previousInputPosition = p;
  if (riseOnInputMoveEvent) OnInputMove.Raise(d);
  if (riseOnInputMovePositionEvent) OnInputMovePosition.Raise(p);
  if (riseCheckForSwipesEvent) CheckForSwipes();
}

void InputPanel::CheckForSwipes() {
  // One swipe per touch: the flag is cleared only by the next OnPointerDown.
  if (isSwipeDetected) return;
  const glm::vec2 v = previousInputPosition - startingInputPosition;
  if (glm::length(v) <= swipeDistance) return;
  isSwipeDetected = true;
  OnSwipe.Raise(GetCurrentInputScreenPosition(), DirectionOf(v, swipeDistance));
}

void InputPanel::OnDisabled() {
  // A touch going on is dropped without events: the panel would never hear its up.
  isInputActive = false;
  _finger.reset();
}

}  // namespace Rodizirezar::Core
