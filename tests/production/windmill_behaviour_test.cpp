// A windmill: its rotor turning with its dirt and its state.

#include "production/windmill_behaviour.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/scene_object.h"
#include "production/power_plants_manager.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::PlantKind;
using test_support::PlantParts;
using test_support::PlantSetup;
using test_support::WorldFixture;

class WindmillTest : public WorldFixture {
 protected:
  // One built plant of the given make, and an unbuilt windmill after it.
  void BootOne(PlantSetup setup) {
    // Overrides whatever name the caller passed, so a case names only the fields it varies and
    // BootOne({}) leaves the others at their defaults.
    setup.name = "Plant";
    layout.plants = {setup, {.name = "Windmill1", .kind = PlantKind::Windmill}};
    Boot();
  }
  // List order is the index: the plant under test is 0 and the unbuilt windmill is 1.
  PlantParts& only() { return Plant(0); }
};

// Degrees the rotor turned in one frame, and the axis in its own frame.
struct Turn {
  float degrees;
  glm::vec3 axis;
};
// Since after equals before times delta, delta is the turn in the rotor's own frame, whatever way
// the rotor already faces. With no turn the axis means nothing, so check the angle before using
// it.
Turn TurnOf(const glm::quat& before, const glm::quat& after) {
  const glm::quat delta = glm::inverse(before) * after;
  return {glm::degrees(glm::angle(delta)), glm::normalize(glm::axis(delta))};
}

struct WindmillDirtCase {
  const char* name;
  float dirt;
  float expected;  // degrees per frame
};

class WindmillTurnTest : public WindmillTest, public ::testing::WithParamInterface<WindmillDirtCase> {};

TEST_P(WindmillTurnTest, TheRotorTurnsAboutItsOwnVerticalAxisSlowerWithDirt) {
  BootOne({.kind = PlantKind::Windmill, .rotationSpeed = 3.0f});
  Step();
  if (GetParam().dirt > 0.0f) HoldDirtAt(only(), GetParam().dirt);
  const platform::Transform& rotor = *only().rotor;
  // Each frame is measured on its own, so dirt that drifted during the loop would show as an
  // uneven turn.
  for (int frame = 0; frame < 3; ++frame) {
    const glm::quat before = rotor.LocalRotation();
    Step();
    const Turn turn = TurnOf(before, rotor.LocalRotation());
    EXPECT_NEAR(turn.degrees, GetParam().expected, 1e-3f) << "frame " << frame;
    // A fully dirty rotor stands still and has no axis to compare.
    if (GetParam().expected > 0.0f) {
      EXPECT_NEAR(glm::dot(turn.axis, glm::vec3(0, 1, 0)), 1.0f, 1e-3f)
          << "turned about another axis";
    }
  }
}

// The turn is the speed times the clean share: 3 * (1 - 0.5) = 1.5 degrees at half dirt, and 3 *
// (1 - 1) = 0 when fully dirty.
INSTANTIATE_TEST_SUITE_P(Dirt, WindmillTurnTest,
                         ::testing::Values(WindmillDirtCase{"Clean", 0.0f, 3.0f},
                                           WindmillDirtCase{"HalfDirty", 0.5f, 1.5f},
                                           WindmillDirtCase{"FullyDirty", 1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindmillTest, AnUnbuiltWindmillStandsStillUntilItIsBuilt) {
  BootOne({});
  PlantParts& windmill = Plant(1);
  const glm::quat resting = windmill.rotor->LocalRotation();
  StepSeconds(1.0);
  // Compared exactly, so even a tiny drift over the second fails.
  EXPECT_EQ(windmill.rotor->LocalRotation(), resting);
  BuyAndFinish(windmill);
  // Taken after the build has finished, so the difference covers a single frame.
  const glm::quat before = windmill.rotor->LocalRotation();
  Step();
  EXPECT_NEAR(TurnOf(before, windmill.rotor->LocalRotation()).degrees, 3.0f, 1e-3f);
}

TEST_F(WindmillTest, AWindmillHiddenDuringTheTutorialTurnsOnceItIsBuilt) {
  BootOne({});
  PlantParts& windmill = Plant(1);
  Step(2);  // past every first frame
  farm.plantsManager->StartTutorial();
  // Without this check the test could pass with a windmill that was never hidden.
  ASSERT_FALSE(windmill.object->ActiveSelf());
  Step(2);
  farm.plantsManager->EndTutorial();
  Step(2);
  BuyAndFinish(windmill);
  const glm::quat before = windmill.rotor->LocalRotation();
  Step();
  EXPECT_NEAR(TurnOf(before, windmill.rotor->LocalRotation()).degrees, 3.0f, 1e-3f);
}

TEST_F(WindmillTest, ADisabledWindmillStopsProducingAndGettingDirty) {
  BootOne({.kind = PlantKind::Windmill, .maxCapacity = 10, .productionSpeed = 0.5f});
  StepSeconds(1.1);
  only().plant->SetEnabled(false);
  // Read after disabling, so the comparison covers only the 40 seconds in which the plant is off.
  const int stock = only().plant->Capacity();
  StepSeconds(40.0);
  EXPECT_EQ(only().plant->Capacity(), stock);
  // Exactly zero also requires that the 1.1 s before disabling brought no dirt.
  EXPECT_EQ(only().plant->DirtyValue(), 0.0f);
}

}  // namespace
}  // namespace production_test
