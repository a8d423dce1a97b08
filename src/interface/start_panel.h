#pragma once

#include <vector>

#include "interface/input_manager.h"
#include "interface/ui_panel_behaviour.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

// Starts the level on every touch that begins on the input panel; a level already started
// ignores it. Its prompt shows only while the level waits for that touch: one that starts by
// itself is not announced as waiting.
class StartPanel : public UIPanelBehaviour {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("prompt", prompt);
  }

  void Construct(LevelManager* levelManager, InputManager* inputManager) {
    _levelManager = levelManager;
    _inputManager = inputManager;
  }

  void OnEnabled() override {
    if (_inputManager && _inputManager->InputPanel())
      _started = _inputManager->OnInputStart([this](glm::vec2) { _levelManager->StartLevel(); });
  }
  void OnDisabled() override { _started.Reset(); }
  void OnEveryFrame() override {
    if (prompt) prompt->SetActive(!(_levelManager && _levelManager->LevelStartsByItself()));
  }

 private:
  platform::SceneObject* prompt = nullptr;  // the "tap to play" text
  LevelManager* _levelManager = nullptr;
  InputManager* _inputManager = nullptr;
  platform::Subscription _started;
};

}  // namespace Rodizirezar::Core
