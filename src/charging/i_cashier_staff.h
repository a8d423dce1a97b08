#pragma once

class CashierBehaviour;
class CashierUpgradeController;

// The owner of the level's staff as the cashier and its speed upgrade see it: each reaches the
// other through it (the seated cashier reads the service time; the upgrade asks whether the
// cashier is hired). The staff manager implements it and hands itself to both Init calls.
class ICashierStaff {
 public:
  virtual ~ICashierStaff() = default;
  virtual ::CashierBehaviour* Cashier() const = 0;
  virtual ::CashierUpgradeController* CashierUpgradeController() const = 0;
};
