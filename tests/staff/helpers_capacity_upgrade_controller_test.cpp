// The helpers' capacity upgrade refuses data that would leave a helper nothing to carry. How it
// is bought, like every levelled entry, is tested in tests/shop/levelled_upgrade_test.cpp.

#include "staff/helpers_capacity_upgrade_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "support/world_fixture.h"

namespace staff_test {
namespace {

using test_support::WorldFixture;

class HelpersCapacityUpgradeTest : public WorldFixture {
 protected:
  HelpersCapacityUpgradeTest() {
    layout = test_support::StaffFarm();
    layout.plants.resize(1);
    layout.staff->helpers = 1;
  }
  HelpersCapacityUpgradeController& upgrade() { return *farm.staff.capacity; }
};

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
