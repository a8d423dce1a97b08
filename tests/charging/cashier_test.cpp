// The cashier: hiring, walking to the seat and sitting down, serving by itself, a restored
// cashier, and the speed upgrade as a shop entry.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "charging_world.h"

namespace charging_test {
namespace {

// Runs the cashier inside the whole farm of ChargingWorld, where a purchase can be checked in
// three places: the component, the coin balance and the saved preferences. Frames are stepped only
// where walking, sitting or serving takes time.
class CashierTest : public ChargingWorld {
 protected:
  // Written out in full, so a change of key in the game, which would orphan saved progress, fails
  // these tests.
  static constexpr const char* kOpenKey = "CashierLevelOpen";
  static constexpr const char* kLevelKey = "CashierUpgradeLevelLevel";

  // Boots the farm and lets the staff manager initialise the cashier and its upgrade.
  void BootWithStaff(int coins) {
    // Preferences are left as they are, so a value set before this call acts as progress from an
    // earlier run. InitStaff has to follow Boot, which creates the components it hands over.
    Layout layout;
    layout.coins = coins;
    Boot(layout);
    InitStaff();
    Play();
  }
  // Sends a pool visitor straight to the register: it is tied to station 0, its car is held at
  // speed 0, and the driver is sent off without waiting for a charge.
  VisitorBehaviour* SendDriver() {
    VisitorBehaviour* visitor = visitors->GetVisitor();
    visitor->GoToRefueling(stations[0].station, cashRegister.cashRegister, visitors);
    visitor->Car()->SetSpeed(0.0f);
    visitor->GoTOCashRegister();
    return visitor;
  }
  float DistanceToSeat() const {
    const glm::vec3 at = cashier.agent->Transform().Position();
    const glm::vec3 seat = cashRegister.cashierPoint->Position();
    return glm::distance(glm::vec2(at.x, at.z), glm::vec2(seat.x, seat.z));
  }
};

TEST_F(CashierTest, AHiredCashierWalksToTheSeatSitsDownAndServesByItself) {
  BootWithStaff(150);
  EXPECT_FALSE(cashier.agent->Object().ActiveSelf()) << "hidden until hired";
  ASSERT_TRUE(cashier.cashier->CanUpgrade());

  cashier.cashier->Upgrade();
  EXPECT_TRUE(cashier.cashier->IsOpen());
  EXPECT_EQ(resources->Coins(), 50);
  EXPECT_EQ(prefs.GetInt(kOpenKey, 0), 1);
  EXPECT_TRUE(cashier.agent->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(cashier.agent->speed, 4.0f);
  // No frame has run since the hire, so the cashier must still be at its spawn point.
  EXPECT_LT(glm::distance(cashier.agent->Transform().Position(), cashier.spawnPoint->Position()),
            0.5f);
  EXPECT_FALSE(cashRegister.stool->Enabled()) << "the stool lets the cashier through to the seat";

  StepUntil([&] { return cashier.cashier->IsSeated(); });
  EXPECT_LT(DistanceToSeat(), 0.3f);
  EXPECT_FALSE(cashier.agent->Enabled());
  EXPECT_TRUE(cashRegister.stool->Enabled());
  EXPECT_EQ(cashier.animator->LastTrigger(), "Sitting");
  // A half turn about y takes forward from +z to -z, and the queue places lie at negative z from
  // the register.
  const glm::vec3 facing = cashier.agent->Transform().Forward();
  EXPECT_NEAR(facing.z, -1.0f, 0.02f) << "turned to (0, 180, 0), facing the queue";

  // Hired once: a second purchase changes nothing and costs nothing.
  EXPECT_FALSE(cashier.cashier->CanUpgrade());
  cashier.cashier->Upgrade();
  EXPECT_EQ(resources->Coins(), 50);

  // It serves every frame at the upgrade's service time: level 1, 2 - 0.5 s.
  VisitorBehaviour* driver = SendDriver();
  // Both times are read at the end of a 1/60 s frame, so each may be late by up to 0.017 s; the
  // tolerance of 0.05 covers three frames.
  const double arrived = StepUntil([&] { return driver->InPlace(); });
  const double served = StepUntil([&] { return cashRegister.cashRegister->CashWaitCount() == 1; });
  EXPECT_NEAR(served - arrived, 1.5, 0.05);
}

TEST_F(CashierTest,
       ACashierHiredInAnEarlierRunSitsDownAtTheRegisterWithoutWalkingFromItsSpawnPoint) {
  prefs.SetInt(kOpenKey, 1);
  BootWithStaff(0);
  EXPECT_TRUE(cashier.cashier->IsOpen());
  EXPECT_LT(DistanceToSeat(), 1.0f);
  // The spawn point is about 8.5 from the seat, over 2 s at speed 4, so a cashier walking from
  // there would miss this limit.
  StepUntil([&] { return cashier.cashier->IsSeated(); }, 2.0);
  EXPECT_LT(DistanceToSeat(), 0.3f);
  EXPECT_EQ(resources->Coins(), 0);
}

TEST_F(CashierTest, TheSpeedUpgradeNeedsAHiredCashierStopsAtItsTopLevelAndTakesTheShownPrice) {
  // Price at level L: 50 + 25 L; service time 2 - 0.5 L; top level 3.
  BootWithStaff(1000);
  CashierUpgradeController& upgrade = *cashier.upgrade;
  EXPECT_EQ(upgrade.CurrentLevel(), 1);
  EXPECT_FLOAT_EQ(upgrade.ServiceDuration(), 1.5f);
  EXPECT_EQ(upgrade.GetUpgradeData().Cost, 75);
  EXPECT_FALSE(upgrade.CanUpgrade()) << "not before the cashier is hired, whatever the balance";

  cashier.cashier->Upgrade();
  // Replaces the 900 left after the hire, so that the balance equals the level 1 price of 50 + 25
  // = 75.
  resources->SetCoins(75);
  ASSERT_TRUE(upgrade.CanUpgrade()) << "a balance equal to the price will do";
  upgrade.Upgrade();
  EXPECT_EQ(resources->Coins(), 0);
  EXPECT_EQ(upgrade.CurrentLevel(), 2);
  EXPECT_EQ(prefs.GetInt(kLevelKey, 0), 2);
  EXPECT_FLOAT_EQ(upgrade.ServiceDuration(), 1.0f);
  EXPECT_FALSE(upgrade.CanUpgrade()) << "100 coins short";

  resources->SetCoins(1000);
  upgrade.Upgrade();
  EXPECT_EQ(resources->Coins(), 900);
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

  // Restart destroys the engine and with it the component `upgrade` refers to, so the checks below
  // go through cashier.upgrade. Level 3 comes from the preferences: 2 - 0.5 * 3 = 0.5 s.
  Restart();
  InitStaff();
  EXPECT_EQ(cashier.upgrade->CurrentLevel(), 3);
  EXPECT_FLOAT_EQ(cashier.upgrade->ServiceDuration(), 0.5f);
}

TEST_F(CashierTest, TheCashierEntryDescribesAHireOnceOffer) {
  BootWithStaff(0);
  UpgradeData data = cashier.cashier->GetUpgradeData();
  EXPECT_EQ(data.Upgradable, cashier.cashier);
  EXPECT_EQ(data.Cost, 100);
  EXPECT_EQ(data.Name, "CASHIER");
  EXPECT_TRUE(data.NeedCheckMark);
  EXPECT_FALSE(data.NeedLevelText);
  EXPECT_FALSE(data.IsOpen);
  // A hire has no levels to count, so both are 0 and the entry asks for a check mark in place of
  // level text.
  EXPECT_EQ(data.CurrentLevel, 0);
  EXPECT_EQ(data.MaxLevel, 0);
  EXPECT_FALSE(cashier.cashier->CanUpgrade()) << "0 coins";
  cashier.cashier->Upgrade();  // the shop checks first; an unchecked purchase still takes the price
  EXPECT_EQ(resources->Coins(), -100);
  EXPECT_TRUE(cashier.cashier->GetUpgradeData().IsOpen);
}

}  // namespace
}  // namespace charging_test
