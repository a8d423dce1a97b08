#pragma once

#include <vector>

#include "interface/input_manager.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/view/ui.h"
#include "shell/level_manager.h"

// A sample level behaviour of the framework: while the level plays, each swipe moves the object
// one step that way across the ground and adds a share of the level's progress; the last share
// wins the level. A label tells the latest swipe and the taps.
class SwipeMoverExample : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("step", step);
    v("swipesToWin", swipesToWin);
    v("label", label);
  }
  void CheckFields(const platform::JsonFieldReader& read) const;

  void Construct(Rodizirezar::Core::LevelManager* levelManager,
                 Rodizirezar::Core::InputManager* inputManager) {
    _levelManager = levelManager;
    _inputManager = inputManager;
  }

  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }

 private:
  void Swiped(Rodizirezar::Core::SwipeDirection direction);
  void Show(const char* swipe);

  float step = 1.5f;  // metres per swipe
  int swipesToWin = 4;
  platform::UIText* label = nullptr;

  Rodizirezar::Core::LevelManager* _levelManager = nullptr;
  Rodizirezar::Core::InputManager* _inputManager = nullptr;
  int _swipes = 0;
  int _taps = 0;
  std::vector<platform::Subscription> _subscriptions;
};
