#pragma once

#include "platform/installer.h"
#include "production/power_plants_manager.h"
#include "production/storage_controller.h"
#include "shell/level_controller.h"

// The level scene's installer: binds the level's own controllers, which only components of
// this scene can receive.
class BrambletonSceneContext : public platform::Installer {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("StorageController", StorageController);
    v("PowerPlantsManager", PowerPlantsManager);
    v("LevelController", LevelController);
  }

  ::StorageController* StorageController = nullptr;
  ::PowerPlantsManager* PowerPlantsManager = nullptr;
  ::LevelController* LevelController = nullptr;

  void InstallBindings(platform::Container& container) override;
};
