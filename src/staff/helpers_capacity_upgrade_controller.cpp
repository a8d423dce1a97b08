/*
 * Works out the helpers' load limit from the upgrade level at start and again after each purchase,
 * and caches it in between.
 */
#include "staff/helpers_capacity_upgrade_controller.h"

#include <string>

#include "platform/data/reflection.h"
#include "staff/helpers_manager.h"

void HelpersCapacityUpgradeController::CheckFields(const platform::JsonFieldReader& read) const {
  // The limit grows with the level, so the lowest level a game can stand at decides.
  if (CapacityAt(1) < 1)
    read.Reject("_baseCapacity",
                "gives a helper a load limit of " + std::to_string(CapacityAt(1)) +
                    " at level 1 (_baseCapacity + level - _increaseCapacityByLevel must be at "
                    "least 1)");
}

void HelpersCapacityUpgradeController::Init(HelpersManager* helpersManager) {
  // The level must be restored first, as the limit below is worked out from it.
  RestoreLevel();
  _helpersManager = helpersManager;
  _currentCapacity = CapacityAt(CurrentLevel());
}

bool HelpersCapacityUpgradeController::CanBuyNow() const {
  return _helpersManager && _helpersManager->CanHelpersUpgrade();
}

void HelpersCapacityUpgradeController::OnLevelBought() {
  // With the default fields, reaching level 2 gives 3 + 2 - 1 = 4.
  _currentCapacity = CapacityAt(CurrentLevel());
  OnCapacityChanged.Raise();
}
