#pragma once

#include <vector>

#include "interface/input_manager.h"
#include "interface/ui_panel_behaviour.h"
#include "platform/core/event.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

// Starts the level on every touch that begins on the input panel; a level already started
// ignores it.
class StartPanel : public UIPanelBehaviour {
 public:
  void Construct(LevelManager* levelManager, InputManager* inputManager) {
    _levelManager = levelManager;
    _inputManager = inputManager;
  }

  void OnEnabled() override {
    if (_inputManager && _inputManager->InputPanel())
      _started = _inputManager->OnInputStart([this](glm::vec2) { _levelManager->StartLevel(); });
  }
  void OnDisabled() override { _started.Reset(); }

 private:
  LevelManager* _levelManager = nullptr;
  InputManager* _inputManager = nullptr;
  platform::Subscription _started;
};

}  // namespace Rodizirezar::Core
