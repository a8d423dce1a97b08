// The visitors' manager and where it must stand in the farm.

#include "charging/visitors_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "charging/refueling_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "support/world_fixture.h"

namespace charging_test {
namespace {

using test_support::WorldFixture;

class VisitorsManagerTest : public WorldFixture {
 protected:
  VisitorsManagerTest() { layout = test_support::ChargingFarm(); }
};

TEST_F(VisitorsManagerTest, TheVisitorsManagerMustComeAfterTheStationsManager) {
  onFarmBuilt = [this] {
    // The visitors' object is moved in front of the stations in the hierarchy.
    platform::SceneObject* stationsObject = &farm.stationsManager->Object();
    platform::SceneObject* farmRoot = stationsObject->Parent();
    stationsObject->SetParent(nullptr);
    stationsObject->SetParent(farmRoot);
  };
  Boot();
  ASSERT_TRUE(engine->FatalError().has_value());
  EXPECT_NE(engine->FatalError()->find("/Farm/Visitors: VisitorsManager: "), std::string::npos)
      << *engine->FatalError();
  EXPECT_NE(engine->FatalError()->find("RefuelingManager on /Farm/Stations"), std::string::npos);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "place the visitors after the stations"));
  log.Clear();
}

}  // namespace
}  // namespace charging_test
