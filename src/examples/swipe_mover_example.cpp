/*
 * Moves an object by swipes and turns their number into level progress. Enabling subscribes to
 * swipes and taps; both end in Show, which rewrites the whole label. Swipes count only while the
 * level plays, taps at any time.
 */
#include "examples/swipe_mover_example.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/data/reflection.h"
#include "platform/motion/tween_manager.h"

using Rodizirezar::Core::LevelManager;
using Rodizirezar::Core::SwipeDirection;

void SwipeMoverExample::CheckFields(const platform::JsonFieldReader& read) const {
  // Swiped divides by this number, so 0 must not get through.
  if (swipesToWin < 1) read.Reject("swipesToWin", "must be 1 or more");
}

void SwipeMoverExample::OnEnabled() {
  // Without an input panel nothing is subscribed and the label keeps its text.
  if (!_inputManager || !_inputManager->InputPanel()) return;
  _subscriptions.push_back(
      _inputManager->OnSwipe([this](glm::vec2, SwipeDirection direction) { Swiped(direction); }));
  _subscriptions.push_back(_inputManager->OnTap([this](glm::vec2) {
    ++_taps;
    Show(nullptr);
  }));
  Show(nullptr);
}

void SwipeMoverExample::Swiped(SwipeDirection direction) {
  if (_levelManager->LevelState() != LevelManager::LevelStateType::Playing) return;
  glm::vec3 way(0.0f);
  switch (direction) {
    case SwipeDirection::Left:
      way.x = 1.0f;
      break;  // the camera looks along +z: +x is left
    case SwipeDirection::Right:
      way.x = -1.0f;
      break;
    case SwipeDirection::Up:
      way.z = 1.0f;
      break;
    case SwipeDirection::Down:
      way.z = -1.0f;
      break;
    case SwipeDirection::Undefined:
      break;
  }
  // The target is measured from the present position: with a step of 1.5, a left swipe at x = 0
  // aims for x = 1.5.
  Engine().System<platform::TweenManager>().Move(Transform(), Transform().Position() + way * step,
                                                 0.2f);
  Show(Rodizirezar::Core::SwipeDirectionName(direction));
  // The cap keeps progress from passing 1. With 4 swipes to win it goes 0.25, 0.5, 0.75, 1, and
  // the level is won after the last value is set.
  _swipes = std::min(_swipes + 1, swipesToWin);
  _levelManager->SetProgress(static_cast<float>(_swipes) / static_cast<float>(swipesToWin));
  if (_swipes == swipesToWin) _levelManager->WinLevel();
}

// Null stands for no swipe and shows "-", so a tap also wipes the latest swipe from the label.
void SwipeMoverExample::Show(const char* swipe) {
  if (!label) return;
  label->SetText(std::string("SWIPE: ") + (swipe ? swipe : "-") +
                 "   TAPS: " + std::to_string(_taps));
}
