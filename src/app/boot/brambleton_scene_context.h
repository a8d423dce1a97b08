/*
 * Holds the pointers to the level's controllers and shows them to a visitor by name, so that
 * generic code can fill or inspect them before InstallBindings binds them. Each member is named
 * like its type, which is why the declarations need the leading :: to reach the type.
 */
#pragma once

#include "charging/cash_register_controller.h"
#include "charging/refueling_manager.h"
#include "charging/visitors_manager.h"
#include "platform/core/installer.h"
#include "platform/data/required.h"
#include "player/player_baggage_controller.h"
#include "production/power_plants_manager.h"
#include "production/storage_controller.h"
#include "shell/level_controller.h"
#include "staff/helpers_manager.h"

// The level scene's installer: binds the level's own controllers, which only components of
// this scene can receive.
class BrambletonSceneContext : public platform::Installer {
 public:
  // A further controller needs a member, a line here and a binding in InstallBindings. The text is
  // the name a visitor sees, so renaming the member alone does not change it.
  template <class V>
  void VisitFields(V& v) {
    v("CashRegisterController", CashRegisterController, platform::Required);
    v("StorageController", StorageController, platform::Required);
    v("PowerPlantsManager", PowerPlantsManager, platform::Required);
    v("RefuelingManager", RefuelingManager, platform::Required);
    v("VisitorsManager", VisitorsManager, platform::Required);
    v("LevelController", LevelController, platform::Required);
    v("HelpersManager", HelpersManager, platform::Required);
    v("PlayerBaggageController", PlayerBaggageController, platform::Required);
  }

  ::CashRegisterController* CashRegisterController = nullptr;
  ::StorageController* StorageController = nullptr;
  ::PowerPlantsManager* PowerPlantsManager = nullptr;
  ::RefuelingManager* RefuelingManager = nullptr;
  ::VisitorsManager* VisitorsManager = nullptr;
  ::LevelController* LevelController = nullptr;
  ::HelpersManager* HelpersManager = nullptr;
  ::PlayerBaggageController* PlayerBaggageController = nullptr;

  // The pointers start as null and nothing in this class's header sets them, so they have to be
  // filled before this runs.
  platform::Status InstallBindings(platform::Container& container) override;
};
