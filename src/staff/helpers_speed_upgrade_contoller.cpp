#include "staff/helpers_speed_upgrade_contoller.h"

#include "platform/core/preference_store.h"
#include "production/resource_controller.h"
#include "shell/level_controller.h"
#include "staff/helpers_manager.h"

std::string HelpersSpeedUpgradeContoller::Key() const {
  return _levelController->Key(Name(), _levelController->Keys().SpeedKey);
}

void HelpersSpeedUpgradeContoller::Init(HelpersManager* helpersManager) {
  _currentLevel = Prefs().GetInt(Key(), 1);
  _helpersManager = helpersManager;
  _currentSpeed = SpeedAt(_currentLevel);
}

bool HelpersSpeedUpgradeContoller::CanUpgrade() {
  return _helpersManager && _helpersManager->CanHelpersUpgrade() && _currentLevel < _maxLevel &&
         _resourceController->Coins() >= Price();
}

UpgradeData HelpersSpeedUpgradeContoller::GetUpgradeData() {
  return UpgradeData::Levelled(this, _upgradeName, _icon, Price(), _currentLevel, _maxLevel);
}

void HelpersSpeedUpgradeContoller::Upgrade() {
  const int price = Price();  // the price shown before the purchase
  _currentLevel += 1;
  Prefs().SetInt(Key(), _currentLevel);
  Prefs().Save();
  _currentSpeed = SpeedAt(_currentLevel);
  OnSpeedChanged.Raise();
  _resourceController->SetCoins(_resourceController->Coins() - price);
}
