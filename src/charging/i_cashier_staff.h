#pragma once

class CashierBehaviour;
class CashierUpgradeController;

// The owner of the level's staff as the cashier, its speed upgrade and the player see it: each
// reaches the cashier or the upgrade through it (the seated cashier reads the service time; the
// upgrade and the player ask whether the cashier is hired). The staff manager implements it, hands
// itself to both Init calls and is bound as it for the player.
class ICashierStaff {
 public:
  virtual ~ICashierStaff() = default;
  virtual ::CashierBehaviour* Cashier() const = 0;
  virtual ::CashierUpgradeController* CashierUpgradeController() const = 0;
};
