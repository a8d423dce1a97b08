// The cashier's speed upgrade as a shop entry: it needs a hired cashier, stops at its top level
// and takes the shown price.

#include "charging/cashier_upgrade_controller.h"

#include <gtest/gtest.h>

#include "charging/cashier_behaviour.h"
#include "production/resource_controller.h"
#include "shop/upgrade_data.h"
#include "support/world_fixture.h"

namespace charging_test {
namespace {

using test_support::WorldFixture;

class CashierUpgradeTest : public WorldFixture {
 protected:
  static constexpr const char* kLevelKey = "CashierUpgradeLevelLevel";

  CashierUpgradeTest() { layout = test_support::ChargingFarm(); }
  // Boots the farm and lets the staff manager initialise the cashier and its upgrade.
  void BootWithStaff(int coins) {
    layout.hub.defaultCoins = coins;
    Boot();
    InitStaff();
    Play();
  }
};

TEST_F(CashierUpgradeTest,
       TheSpeedUpgradeNeedsAHiredCashierStopsAtItsTopLevelAndTakesTheShownPrice) {
  // Price at level L: 50 + 25 L; service time 2 - 0.5 L; top level 3.
  BootWithStaff(1000);
  CashierUpgradeController& upgrade = *farm.cashier.upgrade;
  EXPECT_EQ(upgrade.CurrentLevel(), 1);
  EXPECT_FLOAT_EQ(upgrade.ServiceDuration(), 1.5f);
  EXPECT_EQ(upgrade.GetUpgradeData().Cost, 75);
  EXPECT_FALSE(upgrade.CanUpgrade()) << "not before the cashier is hired, whatever the balance";

  farm.cashier.cashier->Upgrade();
  hub.resources->SetCoins(75);
  ASSERT_TRUE(upgrade.CanUpgrade()) << "a balance equal to the price will do";
  upgrade.Upgrade();
  EXPECT_EQ(hub.resources->Coins(), 0);
  EXPECT_EQ(upgrade.CurrentLevel(), 2);
  EXPECT_EQ(prefs.GetInt(kLevelKey, 0), 2);
  EXPECT_FLOAT_EQ(upgrade.ServiceDuration(), 1.0f);
  EXPECT_FALSE(upgrade.CanUpgrade()) << "100 coins short";

  hub.resources->SetCoins(1000);
  upgrade.Upgrade();
  EXPECT_EQ(hub.resources->Coins(), 900);
  EXPECT_EQ(upgrade.CurrentLevel(), 3);
  EXPECT_FALSE(upgrade.CanUpgrade()) << "at the top level";

  const UpgradeData data = upgrade.GetUpgradeData();
  EXPECT_EQ(data.Upgradable, &upgrade);
  EXPECT_EQ(data.CurrentLevel, 3);
  EXPECT_EQ(data.MaxLevel, 3);
  EXPECT_TRUE(data.IsOpen);
  EXPECT_TRUE(data.NeedLevelText);
  EXPECT_FALSE(data.NeedCheckMark);
  EXPECT_EQ(data.Name, "CASHIER SPEED");

  Restart();
  InitStaff();
  EXPECT_EQ(farm.cashier.upgrade->CurrentLevel(), 3);
  EXPECT_FLOAT_EQ(farm.cashier.upgrade->ServiceDuration(), 0.5f);
}

}  // namespace
}  // namespace charging_test
