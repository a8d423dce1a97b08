#pragma once

#include <vector>

#include "shop/i_upgradable.h"

// The level's staff as the shop sells it: the hire-once entries (the cashier, each helper, the
// repairer) and the upgrades that belong to the staff. The staff's manager implements it.
class IShopStaff {
 public:
  virtual ~IShopStaff() = default;
  virtual IUpgradable* Cashier() const = 0;
  virtual IUpgradable* CashierUpgradeController() const = 0;
  virtual IUpgradable* HelpersCapacityUpgradeController() const = 0;
  virtual IUpgradable* HelpersSpeedUpgradeContoller() const = 0;
  virtual IUpgradable* Repairer() const = 0;
  // In the manager's order.
  virtual std::vector<IUpgradable*> HelperEntries() const = 0;
};
