#include "staff/helpers_capacity_upgrade_controller.h"

#include "platform/core/preference_store.h"
#include "platform/data/reflection.h"
#include "production/resource_controller.h"
#include "shell/level_controller.h"
#include "staff/helpers_manager.h"

void HelpersCapacityUpgradeController::CheckFields(const platform::JsonFieldReader& read) const {
  // The limit grows with the level, so the lowest level a game can stand at decides.
  if (CapacityAt(1) < 1)
    read.Reject("_baseCapacity",
                "gives a helper a load limit of " + std::to_string(CapacityAt(1)) +
                    " at level 1 (_baseCapacity + level - _increaseCapacityByLevel must be at "
                    "least 1)");
}

std::string HelpersCapacityUpgradeController::Key() const {
  return _levelController->Key(Name(), _levelController->Keys().LevelKey);
}

void HelpersCapacityUpgradeController::Init(HelpersManager* helpersManager) {
  _currentLevel = Prefs().GetInt(Key(), 1);
  _helpersManager = helpersManager;
  _currentCapacity = CapacityAt(_currentLevel);
}

bool HelpersCapacityUpgradeController::CanUpgrade() {
  return _helpersManager && _helpersManager->CanHelpersUpgrade() && _currentLevel < _maxLevel &&
         _resourceController->Coins() >= Price();
}

UpgradeData HelpersCapacityUpgradeController::GetUpgradeData() {
  return UpgradeData::Levelled(this, _upgradeName, _icon, Price(), _currentLevel, _maxLevel);
}

void HelpersCapacityUpgradeController::Upgrade() {
  const int price = Price();  // the price shown before the purchase
  _currentLevel += 1;
  Prefs().SetInt(Key(), _currentLevel);
  Prefs().Save();
  _currentCapacity = CapacityAt(_currentLevel);
  OnCapacityChanged.Raise();
  _resourceController->SetCoins(_resourceController->Coins() - price);
}
