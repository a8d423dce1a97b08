/*
 * Derives the cashier's service time from the upgrade's level and ties buying to a hired cashier.
 */
#include "charging/cashier_upgrade_controller.h"

#include "charging/cashier_behaviour.h"
#include "charging/i_cashier_staff.h"

void CashierUpgradeController::ComputeServiceDuration() {
  // With the defaults, level 3 gives 2.0 - 0.25 * 3 = 1.25 s.
  _currentServiceDuration =
      _baseServiceDuration - _downgradeDurationByLevel * static_cast<float>(CurrentLevel());
}

void CashierUpgradeController::Init(ICashierStaff* helpersManager) {
  // Comes first, because the duration depends on the level.
  RestoreLevel();
  _helpersManager = helpersManager;
  ComputeServiceDuration();
}

bool CashierUpgradeController::CanBuyNow() const {
  const CashierBehaviour* cashier = _helpersManager ? _helpersManager->Cashier() : nullptr;
  return cashier && cashier->IsOpen();
}
