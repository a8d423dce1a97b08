#pragma once

#include <vector>

#include "platform/view/ui.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

class UIStateController;

// One interface state: the canvas groups shown while the level is in one state.
struct UIState {
  LevelManager::LevelStateType LevelStateType = LevelManager::LevelStateType::NotPlaying;
  std::vector<platform::CanvasGroup*> activeCanvasGroups;

  template <class V>
  void VisitFields(V& v) {
    v("LevelStateType", LevelStateType);
    v("activeCanvasGroups", activeCanvasGroups);
  }

  void CheckFields(const platform::JsonFieldReader& read) const;

  bool Shows(const platform::CanvasGroup* group) const;
  // Fades every group of the state in.
  void OnEnterState(UIStateController& controller) const;
  // Fades out the groups that the state at newStateIndex does not also show (all of them for a
  // negative index).
  void OnExitState(UIStateController& controller, int newStateIndex) const;
};

}  // namespace Rodizirezar::Core
