#pragma once

#include "platform/installer.h"
#include "shell/level_controller.h"

// The level scene's installer: binds the level's own controllers, which only components of
// this scene can receive.
class BrambletonSceneContext : public platform::Installer {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("LevelController", LevelController);
  }

  ::LevelController* LevelController = nullptr;

  void InstallBindings(platform::Container& container) override;
};
