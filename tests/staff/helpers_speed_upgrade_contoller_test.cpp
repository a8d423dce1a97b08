// The helpers' speed upgrade: the speed of each level, bought or restored, and its precondition.

#include "staff/helpers_speed_upgrade_contoller.h"

#include <gtest/gtest.h>

#include "platform/navigation/nav_agent.h"
#include "production/resource_controller.h"
#include "staff/helper_behaviour.h"
#include "support/world_fixture.h"

namespace staff_test {
namespace {

using test_support::WorldFixture;

class HelpersSpeedUpgradeTest : public WorldFixture {
 protected:
  HelpersSpeedUpgradeTest() {
    layout = test_support::StaffFarm();
    layout.plants.resize(1);
    layout.staff->helpers = 1;
  }
  HelpersSpeedUpgradeContoller& upgrade() { return *farm.staff.speed; }
};

TEST_F(HelpersSpeedUpgradeTest, ABoughtLevelWalksAsFastAsTheSameLevelRestored) {
  layout.hub.defaultCoins = 1000;
  Boot();
  // With 1000 coins in hand, only the missing helper can be the reason for the refusal.
  EXPECT_FALSE(upgrade().CanUpgrade()) << "no helper hired yet";
  prefs.SetInt(Key("Helper1", assets.keys.OpenKey), 1);
  Restart();
  // Base 3 and 1 per level: 3 + 1 x L; prices 30 + L x 10.
  EXPECT_EQ(upgrade().Speed(), 4.0f);
  // The agent's own speed is checked beside the controller's, since the agent is what walks: a
  // level that never reached it would change nothing on the farm.
  EXPECT_EQ(farm.staff.helpers[0].agent->speed, 4.0f);
  EXPECT_EQ(upgrade().GetUpgradeData().Cost, 40);
  int raised = 0;
  // The counter is declared before the subscription, so it outlives the callback that refers to
  // it. Exactly one call is expected for one purchase.
  auto subscription = upgrade().OnSpeedChanged.Subscribe([&] { ++raised; });
  ASSERT_TRUE(upgrade().CanUpgrade());
  upgrade().Upgrade();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(hub.resources->Coins(), 960);
  EXPECT_EQ(upgrade().Speed(), 5.0f);
  EXPECT_EQ(farm.staff.helpers[0].agent->speed, 5.0f);
  // What is stored is the level, 2, and not the speed of 5, although the key is SpeedKey.
  EXPECT_EQ(Stored("HelpersSpeedUpgrade", assets.keys.SpeedKey), 2);

  Restart();
  EXPECT_EQ(upgrade().CurrentLevel(), 2);
  EXPECT_EQ(upgrade().Speed(), 5.0f);
  // Level 2 restored gives 3 + 1 x 2 = 5, the same as when bought, and the next price is 30 + 2 x
  // 10 = 50.
  EXPECT_EQ(upgrade().GetUpgradeData().Cost, 50);
}

}  // namespace
}  // namespace staff_test
