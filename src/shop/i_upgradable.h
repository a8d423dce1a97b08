#pragma once

#include "shop/upgrade_data.h"

// Anything the shop can sell besides build sites. Upgrade() neither checks CanUpgrade() nor the
// balance: it takes exactly the Cost that GetUpgradeData() reported, saves its new state at once,
// and a hire-once entry that is already hired changes nothing.
class IUpgradable {
 public:
  virtual ~IUpgradable() = default;
  virtual void Upgrade() = 0;
  virtual UpgradeData GetUpgradeData() = 0;
  // REQUIRES nothing; true only when the balance covers the reported Cost, the entry is not
  // exhausted and its own precondition holds.
  virtual bool CanUpgrade() = 0;
};
