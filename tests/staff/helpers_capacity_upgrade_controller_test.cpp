// The helpers' capacity upgrade: the limit of each level, the price, the precondition of a hired
// helper, the stored level, and data that would leave a helper nothing to carry.

#include "staff/helpers_capacity_upgrade_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "production/resource_controller.h"
#include "shop/upgrade_data.h"
#include "staff/helper_behaviour.h"
#include "support/world_fixture.h"

namespace staff_test {
namespace {

using test_support::WorldFixture;

// One plant and one helper are enough here: helpers[0] is the only walker whose limit the tests
// compare with the controller's.
class HelpersCapacityUpgradeTest : public WorldFixture {
 protected:
  HelpersCapacityUpgradeTest() {
    layout = test_support::StaffFarm();
    layout.plants.resize(1);
    layout.staff->helpers = 1;
  }
  HelpersCapacityUpgradeController& upgrade() { return *farm.staff.capacity; }
  // Writes the hire straight into the save, without paying for it, so a test has to Boot or
  // Restart afterwards for the farm to read it.
  void HireHelper() { prefs.SetInt(Key("Helper1", assets.keys.OpenKey), 1); }
};

TEST_F(HelpersCapacityUpgradeTest, LevelsOneTwoThreeGiveLimitsThreeFourFiveAtTheShownPrices) {
  HireHelper();
  layout.hub.defaultCoins = 1000;
  Boot();
  // Base 3 and a step of 1: 3 + L - 1; prices 40 + L x 20.
  EXPECT_EQ(upgrade().CurrentLevel(), 1);
  EXPECT_EQ(upgrade().Capacity(), 3);
  EXPECT_EQ(upgrade().GetUpgradeData().Cost, 60) << "a new game shows base + one step";
  int coins = 1000;
  // The price is read before each purchase because the purchase moves the shown cost on to the
  // next level. From level 1 the two prices are 60 and 80, so the balance goes 1000, 940, 860.
  for (const int expected : {4, 5}) {
    const int price = upgrade().GetUpgradeData().Cost;
    ASSERT_TRUE(upgrade().CanUpgrade());
    upgrade().Upgrade();
    coins -= price;
    EXPECT_EQ(hub.resources->Coins(), coins);
    EXPECT_EQ(upgrade().Capacity(), expected);
    EXPECT_EQ(farm.staff.helpers[0].helper->CurrentMaxCapacity(), expected);
  }
  EXPECT_EQ(Stored("HelpersCapacityUpgrade", assets.keys.LevelKey), 3);
  EXPECT_FALSE(upgrade().CanUpgrade()) << "at its ceiling, whatever the balance";
  const UpgradeData data = upgrade().GetUpgradeData();
  EXPECT_EQ(data.CurrentLevel, 3);
  EXPECT_EQ(data.MaxLevel, 3);
  EXPECT_TRUE(data.NeedLevelText);
  EXPECT_TRUE(data.IsOpen);

  // The farm is loaded again from the save, so level 3 and its limit of 5 have to come from the
  // stored level and not from the controller that sold it.
  Restart();
  EXPECT_EQ(upgrade().CurrentLevel(), 3);
  EXPECT_EQ(upgrade().Capacity(), 5);
}

TEST_F(HelpersCapacityUpgradeTest, CannotBeBoughtBeforeAHelperIsHiredWhateverTheBalance) {
  layout.hub.defaultCoins = 100000;
  Boot();
  EXPECT_FALSE(upgrade().CanUpgrade());
  HireHelper();
  Restart();
  EXPECT_TRUE(upgrade().CanUpgrade());
  // The helper is hired by now, so being one coin short of the price is the only thing left to
  // refuse the purchase.
  hub.resources->SetCoins(upgrade().GetUpgradeData().Cost - 1);
  EXPECT_FALSE(upgrade().CanUpgrade());
}

TEST_F(HelpersCapacityUpgradeTest, DataLeavingAHelperNoBatteryIsRefusedAtLoad) {
  layout.staff->baseCapacity = 1;
  layout.staff->increaseCapacityByLevel = 1;  // 1 + 1 - 1 = 1 at level 1: fine
  Boot();
  EXPECT_EQ(upgrade().Capacity(), 1);
  layout.staff->increaseCapacityByLevel = 2;  // 0 at level 1
  // Only the step differs from the load that passed above, so the exception can be put down to it.
  // FAIL returns from the test, which means the lines after the catch block run only if the load
  // threw.
  try {
    Restart();
    FAIL() << "the farm loaded";
  } catch (const std::exception& e) {
    const std::string message = e.what();
    // The message has to lead whoever edits the data to the fault: the field, the path of the
    // object in the scene and the limit that came out.
    EXPECT_NE(message.find("HelpersCapacityUpgradeController._baseCapacity"), std::string::npos)
        << message;
    EXPECT_NE(message.find("/Farm/Staff/HelpersCapacityUpgrade"), std::string::npos) << message;
    EXPECT_NE(message.find("load limit of 0"), std::string::npos) << message;
  }
  log.Clear();
}

}  // namespace
}  // namespace staff_test
