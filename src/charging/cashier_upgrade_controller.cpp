#include "charging/cashier_upgrade_controller.h"

#include "charging/cashier_behaviour.h"
#include "charging/i_cashier_staff.h"
#include "platform/core/preference_store.h"
#include "production/resource_controller.h"
#include "shell/level_controller.h"

std::string CashierUpgradeController::Key() const {
  return _levelController->Key(Name(), _levelController->Keys().LevelKey);
}

void CashierUpgradeController::ComputeServiceDuration() {
  _currentServiceDuration =
      _baseServiceDuration - _downgradeDurationByLevel * static_cast<float>(_currentLevel);
}

void CashierUpgradeController::Init(ICashierStaff* helpersManager) {
  _currentLevel = Prefs().GetInt(Key(), 1);
  _helpersManager = helpersManager;
  ComputeServiceDuration();
}

bool CashierUpgradeController::CanUpgrade() {
  const CashierBehaviour* cashier = _helpersManager ? _helpersManager->Cashier() : nullptr;
  return cashier && cashier->IsOpen() && _currentLevel < _maxLevel &&
         _resourceController->Coins() >= Price();
}

UpgradeData CashierUpgradeController::GetUpgradeData() {
  return UpgradeData::Levelled(this, _upgradeName, _icon, Price(), _currentLevel, _maxLevel);
}

void CashierUpgradeController::Upgrade() {
  const int price = Price();  // the price shown before the purchase
  _currentLevel += 1;
  Prefs().SetInt(Key(), _currentLevel);
  Prefs().Save();
  _resourceController->SetCoins(_resourceController->Coins() - price);
  // The seated cashier reads it from its next frame on.
  ComputeServiceDuration();
}
