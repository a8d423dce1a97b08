#pragma once

#include <vector>

#include "charging/cashier_behaviour.h"
#include "charging/cashier_upgrade_controller.h"
#include "charging/i_cashier_staff.h"
#include "platform/core/component.h"
#include "platform/data/required.h"
#include "shop/i_shop_staff.h"
#include "staff/helper_behaviour.h"
#include "staff/helpers_capacity_upgrade_controller.h"
#include "staff/helpers_speed_upgrade_contoller.h"
#include "staff/repairer_behaviour.h"

class BasePowerPlant;
class PowerPlantsManager;

// Holds the level's staff and initialises it, when enabled, in a fixed order: the cashier, the
// cashier's speed upgrade, the helpers' capacity and speed upgrades, the helpers (each with its
// share of the power plants), the repairer. The player and the cashier's components reach it as
// the owner of the cashier, the shop as the staff it sells.
class HelpersManager : public platform::Component, public ICashierStaff, public IShopStaff {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_cashier", _cashier, platform::Required);
    v("_cashierUpgradeController", _cashierUpgradeController, platform::Required);
    v("_helpers", _helpers);
    v("_helpersCapacityUpgradeController", _helpersCapacityUpgradeController,
      platform::Required);
    v("_helpersSpeedUpgradeContoller", _helpersSpeedUpgradeContoller, platform::Required);
    v("_repairer", _repairer, platform::Required);
  }

  void Construct(PowerPlantsManager* powerPlantsManager) {
    _powerPlantsManager = powerPlantsManager;
  }

  // The plants of each helper, in the plants manager's order: consecutive chunks of
  // plants / helpers (at least 1), the last helper also taking every plant left over. With fewer
  // plants than helpers the helpers at the end get none.
  static std::vector<std::vector<BasePowerPlant*>> DividePlants(
      const std::vector<BasePowerPlant*>& plants, std::size_t helpers);

  // At least one helper is hired.
  bool CanHelpersUpgrade() const;

  ::CashierBehaviour* Cashier() const override { return _cashier; }
  ::CashierUpgradeController* CashierUpgradeController() const override {
    return _cashierUpgradeController;
  }
  const std::vector<HelperBehaviour*>& Helpers() const { return _helpers; }
  std::vector<IUpgradable*> HelperEntries() const override {
    return {_helpers.begin(), _helpers.end()};
  }
  ::HelpersCapacityUpgradeController* HelpersCapacityUpgradeController() const override {
    return _helpersCapacityUpgradeController;
  }
  ::HelpersSpeedUpgradeContoller* HelpersSpeedUpgradeContoller() const override {
    return _helpersSpeedUpgradeContoller;
  }
  RepairerBehaviour* Repairer() const override { return _repairer; }

  void OnEnabled() override;

 private:
  ::CashierBehaviour* _cashier = nullptr;
  ::CashierUpgradeController* _cashierUpgradeController = nullptr;
  std::vector<HelperBehaviour*> _helpers;
  ::HelpersCapacityUpgradeController* _helpersCapacityUpgradeController = nullptr;
  ::HelpersSpeedUpgradeContoller* _helpersSpeedUpgradeContoller = nullptr;
  RepairerBehaviour* _repairer = nullptr;
  PowerPlantsManager* _powerPlantsManager = nullptr;
};
