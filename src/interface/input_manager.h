#pragma once

#include <deque>
#include <vector>

#include <glm/vec2.hpp>

#include "interface/input_panel.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace Rodizirezar::Core {

// The rest of the game's way to the input panel's events, without a reference to the panel, and
// whether a touch is in progress. It also counts the taps and keeps the latest swipes' directions
// for tools and tests.
class InputManager : public platform::Component {
 public:
  static constexpr std::size_t kKeptSwipes = 32;

  void Construct(InputPanel* inputPanel) { _inputPanel = inputPanel; }

  // Each adds its listener to (or, through the subscription, removes it from) the panel's event
  // of the same name. REQUIRES: Construct has run.
  [[nodiscard]] platform::Subscription OnTap(InputEvent::Handler h) {
    return _inputPanel->OnTap.Subscribe(std::move(h));
  }
  [[nodiscard]] platform::Subscription OnInputStart(InputEvent::Handler h) {
    return _inputPanel->OnInputStart.Subscribe(std::move(h));
  }
  [[nodiscard]] platform::Subscription OnInputEnd(InputEvent::Handler h) {
    return _inputPanel->OnInputEnd.Subscribe(std::move(h));
  }
  [[nodiscard]] platform::Subscription OnInputMove(InputEvent::Handler h) {
    return _inputPanel->OnInputMove.Subscribe(std::move(h));
  }
  [[nodiscard]] platform::Subscription OnInputMovePosition(InputEvent::Handler h) {
    return _inputPanel->OnInputMovePosition.Subscribe(std::move(h));
  }
  [[nodiscard]] platform::Subscription OnSwipe(InputSwipeEvent::Handler h) {
    return _inputPanel->OnSwipe.Subscribe(std::move(h));
  }
  [[nodiscard]] platform::Subscription OnSwipeCompleteWithPointerUp(InputEvent::Handler h) {
    return _inputPanel->OnSwipeCompleteWithPointerUp.Subscribe(std::move(h));
  }

  bool HasInputStarted() const { return _hasInputStarted; }
  Rodizirezar::Core::InputPanel* InputPanel() const { return _inputPanel; }
  int TapCount() const { return _taps; }
  // The latest swipes, oldest first.
  const std::deque<SwipeDirection>& Swipes() const { return _swipes; }

  void OnInputStartCallback(glm::vec2) { _hasInputStarted = true; }
  void OnInputEndCallback(glm::vec2) { _hasInputStarted = false; }

  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }

 private:
  Rodizirezar::Core::InputPanel* _inputPanel = nullptr;
  bool _hasInputStarted = false;
  int _taps = 0;
  std::deque<SwipeDirection> _swipes;
  std::vector<platform::Subscription> _subscriptions;
};

}  // namespace Rodizirezar::Core
