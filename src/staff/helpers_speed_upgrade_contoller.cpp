/*
 * Caches the helpers' walking speed, worked out from the level at start and again after each
 * purchase.
 */
#include "staff/helpers_speed_upgrade_contoller.h"

#include "staff/helpers_manager.h"

void HelpersSpeedUpgradeContoller::Init(HelpersManager* helpersManager) {
  RestoreLevel();
  _helpersManager = helpersManager;
  _currentSpeed = SpeedAt(CurrentLevel());
}

bool HelpersSpeedUpgradeContoller::CanBuyNow() const {
  return _helpersManager && _helpersManager->CanHelpersUpgrade();
}

void HelpersSpeedUpgradeContoller::OnLevelBought() {
  // By default level 2 gives 2.5 + 0.5 * 2 = 3.5.
  _currentSpeed = SpeedAt(CurrentLevel());
  OnSpeedChanged.Raise();
}
