// A solar field's panels tilting with its dirt.

#include "production/sun_panel_rotate_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/transform.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::WorldFixture;

// Dirt runs from 0, clean, to 1, fully dirty.
struct DirtCase {
  const char* name;
  float dirt;
  float expected;  // tilt in degrees
};

class PanelTiltTest : public WorldFixture, public ::testing::WithParamInterface<DirtCase> {};

TEST_P(PanelTiltTest, PanelsTiltFromTheirDefaultAnglesTowardsTheTargetWithDirt) {
  // The expected tilt is the dirt's share of this target: 0.25 * 40 = 10 degrees.
  layout.plants = {{.name = "SolarField", .panelTilt = {40.0f, 0.0f, 0.0f}}};
  Boot();
  Step();
  if (GetParam().dirt > 0.0f) HoldDirtAt(Plant(0), GetParam().dirt);
  // The panel takes up the dirt only on a frame, so one must pass after the hold.
  Step();
  const glm::quat expected = glm::quat(glm::radians(glm::vec3(GetParam().expected, 0.0f, 0.0f)));
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(Plant(0).panel->LocalRotation(), expected)), 1.0f, 1e-6f)
      << "tilted " << glm::degrees(glm::angle(Plant(0).panel->LocalRotation())) << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Dirt, PanelTiltTest,
                         ::testing::Values(DirtCase{"Clean", 0.0f, 0.0f},
                                           DirtCase{"QuarterDirty", 0.25f, 10.0f},
                                           DirtCase{"FullyDirty", 1.0f, 40.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

using PanelTurnTest = WorldFixture;

TEST_F(PanelTurnTest, APanelTurnedByAnythingElseIsTiltedBackWhileTheDirtStays) {
  layout.plants = {{.name = "SolarField", .panelTilt = {40.0f, 0.0f, 0.0f}}};
  Boot();
  Step();
  HoldDirtAt(Plant(0), 0.5f);
  Step();
  // A copy, not a reference, so that turning the panel below leaves it unchanged. At half dirt it
  // is a tilt of 20 degrees.
  const glm::quat tilted = Plant(0).panel->LocalRotation();
  Plant(0).panel->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))));
  Step();
  // Exact equality holds only if the tilt is worked out from the default angles every frame.
  // Adding to the current rotation would keep the 90 degree turn.
  EXPECT_EQ(Plant(0).panel->LocalRotation(), tilted);
}

}  // namespace
}  // namespace production_test
