/*
 * Subscribes to the panel's events while enabled, to track touches, taps and swipes. Construct has
 * to run before OnEnabled, which otherwise subscribes to nothing.
 */
#include "interface/input_manager.h"

namespace Rodizirezar::Core {

void InputManager::OnEnabled() {
  if (!_inputPanel) return;
  _subscriptions.push_back(OnInputStart([this](glm::vec2 at) { OnInputStartCallback(at); }));
  _subscriptions.push_back(OnInputEnd([this](glm::vec2 at) { OnInputEndCallback(at); }));
  _subscriptions.push_back(OnTap([this](glm::vec2) { ++_taps; }));
  _subscriptions.push_back(OnSwipe([this](glm::vec2, SwipeDirection direction) {
    _swipes.push_back(direction);
    // The 33rd swipe pushes out the first.
    if (_swipes.size() > kKeptSwipes) _swipes.pop_front();
  }));
}

}  // namespace Rodizirezar::Core
