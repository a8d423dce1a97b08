// The cashier: hiring, walking to the seat and sitting down, serving by itself, and a restored
// cashier. Its offer in the shop is tested with every member of staff's, in
// tests/shop/staff_hire_test.cpp.

#include "charging/cashier_behaviour.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "charging/cash_register_controller.h"
#include "charging/visitor_behaviour.h"
#include "charging/visitors_manager.h"
#include "platform/core/scene_object.h"
#include "platform/motion/animator.h"
#include "platform/motion/spline_follower.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "production/resource_controller.h"
#include "support/world_fixture.h"

namespace charging_test {
namespace {

using test_support::WorldFixture;

// Each test picks its starting balance and stored hire state, boots through BootWithStaff, then
// reads the outcome from the cashier, the register, the coins and the preferences.
class CashierTest : public WorldFixture {
 protected:
  // Preference that holds 1 once the cashier is hired; one test reads it after a purchase, another
  // writes it before booting to stand in for an earlier run.
  static constexpr const char* kOpenKey = "CashierLevelOpen";

  CashierTest() { layout = test_support::ChargingFarm(); }

  // Boots the farm and lets the staff manager initialise the cashier and its upgrade.
  void BootWithStaff(int coins) {
    // Set ahead of Boot so that the farm starts with this balance.
    layout.hub.defaultCoins = coins;
    Boot();
    InitStaff();
    Play();
  }
  // Needs a booted farm. The car's speed is set to zero before the driver is sent to the register,
  // so the car stays put while the driver walks.
  VisitorBehaviour* SendDriver() {
    VisitorBehaviour* visitor = farm.visitors->GetVisitor();
    visitor->GoToRefueling(farm.stations[0].station, farm.cashRegister.cashRegister, farm.visitors);
    visitor->Car()->SetSpeed(0.0f);
    visitor->GoTOCashRegister();
    return visitor;
  }
  // Measured on the ground plane only, so a height difference between the agent and the seat point
  // does not count.
  float DistanceToSeat() const {
    const glm::vec3 at = farm.cashier.agent->Transform().Position();
    const glm::vec3 seat = farm.cashRegister.cashierPoint->Position();
    return glm::distance(glm::vec2(at.x, at.z), glm::vec2(seat.x, seat.z));
  }
};

TEST_F(CashierTest, AHiredCashierWalksToTheSeatSitsDownAndServesByItself) {
  // The hire costs 100, so 150 coins cover it once and leave 50, too few for a second.
  BootWithStaff(150);
  EXPECT_FALSE(farm.cashier.agent->Object().ActiveSelf()) << "hidden until hired";
  ASSERT_TRUE(farm.cashier.cashier->CanUpgrade());

  farm.cashier.cashier->Upgrade();
  EXPECT_TRUE(farm.cashier.cashier->IsOpen());
  EXPECT_EQ(hub.resources->Coins(), 50);
  EXPECT_EQ(prefs.GetInt(kOpenKey, 0), 1);
  EXPECT_TRUE(farm.cashier.agent->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(farm.cashier.agent->speed, 4.0f);
  // No frame has been stepped since the purchase, so the agent must still be near its spawn point.
  EXPECT_LT(glm::distance(farm.cashier.agent->Transform().Position(),
                          farm.cashier.spawnPoint->Position()),
            0.5f);
  EXPECT_FALSE(farm.cashRegister.stool->Enabled())
      << "the stool lets the cashier through to the seat";

  // The wait's result is not asserted here; the checks below fail if the cashier never sits down.
  StepUntil([&] { return farm.cashier.cashier->IsSeated(); });
  EXPECT_LT(DistanceToSeat(), 0.3f);
  EXPECT_FALSE(farm.cashier.agent->Enabled());
  EXPECT_TRUE(farm.cashRegister.stool->Enabled());
  EXPECT_EQ(farm.cashier.animator->LastTrigger(), "Sitting");
  const glm::vec3 facing = farm.cashier.agent->Transform().Forward();
  EXPECT_NEAR(facing.z, -1.0f, 0.02f) << "turned to (0, 180, 0), facing the queue";

  // Hired once: a second purchase changes nothing and costs nothing.
  EXPECT_FALSE(farm.cashier.cashier->CanUpgrade());
  farm.cashier.cashier->Upgrade();
  EXPECT_EQ(hub.resources->Coins(), 50);

  // It serves every frame at the upgrade's service time: level 1, 2 - 0.5 s.
  VisitorBehaviour* driver = SendDriver();
  ASSERT_TRUE(StepUntil([&] { return driver->InPlace(); }));
  // The clock starts once the driver is in place, so the walk to the register is not counted in
  // the 1.5 s.
  const double arrived = Now();
  ASSERT_TRUE(StepUntil([&] { return farm.cashRegister.cashRegister->CashWaitCount() == 1; }));
  EXPECT_NEAR(Now() - arrived, 1.5, 0.05);
}

TEST_F(CashierTest,
       ACashierHiredInAnEarlierRunSitsDownAtTheRegisterWithoutWalkingFromItsSpawnPoint) {
  // Must be stored before booting, because the hire is restored while the staff is initialised.
  prefs.SetInt(kOpenKey, 1);
  BootWithStaff(0);
  EXPECT_TRUE(farm.cashier.cashier->IsOpen());
  EXPECT_LT(DistanceToSeat(), 1.0f);
  StepUntil([&] { return farm.cashier.cashier->IsSeated(); }, 2.0);
  EXPECT_LT(DistanceToSeat(), 0.3f);
  // Restoring a hire is free: charging the price again would leave -100.
  EXPECT_EQ(hub.resources->Coins(), 0);
}

}  // namespace
}  // namespace charging_test
