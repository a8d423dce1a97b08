// The repairer: when dirt draws it, the order of its work, a restored repairer, a target off the
// walkable ground, and a cleaning cut short.

#include "staff/repairer_behaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"
#include "production/base_power_plant.h"
#include "production/i_contaminable.h"
#include "production/resource_controller.h"
#include "support/world_fixture.h"

namespace staff_test {
namespace {

using test_support::WorldFixture;

class RepairerTest : public WorldFixture {
 protected:
  RepairerTest() {
    layout = test_support::StaffFarm();
    layout.staff->helpers = 1;
  }
  RepairerBehaviour& repairer() { return *farm.staff.repairer.repairer; }
  const test_support::RepairerParts& parts() { return farm.staff.repairer; }
  // Hires the repairer through the save, so it must be called before Boot. The farm then restores
  // it as already hired.
  void HireInSave() { prefs.SetInt(Key("Repairer", assets.keys.OpenKey), 1); }
  float DistanceTo(const platform::Transform& point) {
    return glm::distance(parts().agent->Transform().Position(), point.Position());
  }
  // Dirt comes at once and fast, so that tests need not wait for it.
  void QuickDirt() {
    // These values go into the layout, so they must be set before Boot builds the plants. Dirt
    // passes the 0.8 mark after 0.8 seconds, while 2 seconds of clearing leave time to interrupt
    // the work halfway.
    layout.mud.Delay = 0.0f;
    layout.mud.DirtyingDuration = 1.0f;
    layout.mud.ClearingDuration = 2.0f;
  }
};

TEST_F(RepairerTest, DirtPastTheMarkDrawsItTwentyFourSecondsAfterThePlantStartsGettingDirty) {
  HireInSave();
  Boot();
  Play();
  EXPECT_TRUE(repairer().isOpen());
  EXPECT_LT(DistanceTo(*parts().defaultPoint), 0.2f) << "restored where the scene places it";
  EXPECT_GT(DistanceTo(*parts().spawnPoint), 5.0f);
  // Every plant is on its list, including those that are not built yet.
  EXPECT_EQ(repairer().Contaminables().size(), layout.plants.size());
  // The first plant is built at start: 5 s of delay, then 30 s to full dirt, 0.8 after 24 s.
  ASSERT_TRUE(StepUntil([&] { return repairer().Target() != nullptr; }, 40.0));
  // 5 + 0.8 x 30 = 29 seconds. The tolerance leaves room for the step in which the mark is
  // noticed.
  EXPECT_NEAR(Now(), 29.0, 0.05);
  EXPECT_EQ(repairer().Target(), Plant(0).plant);
  EXPECT_EQ(repairer().CurrentState(), AnimatorStates::Move);
  ASSERT_TRUE(StepUntil([&] { return repairer().CurrentState() == AnimatorStates::Work; }));
  EXPECT_TRUE(Plant(0).ClearingBar()->ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return Plant(0).plant->DirtyValue() == 0.0f; }, 10.0));
  // Idle comes only after the walk back, so the checks below may expect it at its spot with no
  // target.
  ASSERT_TRUE(StepUntil([&] { return repairer().CurrentState() == AnimatorStates::Idle; }));
  EXPECT_EQ(repairer().Target(), nullptr);
  EXPECT_LT(DistanceTo(*parts().defaultPoint), 0.3f) << "back at its spot";
  EXPECT_FALSE(Plant(0).ClearingBar()->ActiveSelf());
}

TEST_F(RepairerTest, TwoDirtyPlantsAreCleanedInHierarchyOrderWithoutAWalkBackBetween) {
  QuickDirt();
  layout.hub.defaultCoins = 1000;
  Boot();
  Play();
  BuyAndFinish(Plant(1));
  // Both plants are fully dirty before the repairer is hired. Otherwise the first to pass the mark
  // would be chosen for its time and not for its place in the hierarchy.
  ASSERT_TRUE(StepUntil([&] {
    return Plant(0).plant->DirtyValue() >= 1.0f && Plant(1).plant->DirtyValue() >= 1.0f;
  }));
  // Exactly the price is given, so a balance of 0 afterwards shows that the whole cost was taken.
  hub.resources->SetCoins(repairer().GetUpgradeData().Cost);
  ASSERT_TRUE(repairer().CanUpgrade());
  repairer().Upgrade();
  EXPECT_EQ(hub.resources->Coins(), 0);
  EXPECT_FALSE(repairer().CanUpgrade());

  std::vector<const IContaminable*> targets;
  bool waitedBetween = false;
  ASSERT_TRUE(StepUntil([&] {
    // Sampled at each step: a target is recorded only when it differs from the last one, and the
    // moments without a target are skipped.
    if (repairer().Target() && (targets.empty() || targets.back() != repairer().Target()))
      targets.push_back(repairer().Target());
    // Idle counts only between the first target and the second. Before that the repairer may
    // rightly be waiting.
    if (targets.size() == 1 && repairer().CurrentState() == AnimatorStates::Idle)
      waitedBetween = true;
    return targets.size() == 2 && Plant(1).plant->DirtyValue() == 0.0f;
  }));
  EXPECT_EQ(targets[0], Plant(0).plant);
  EXPECT_EQ(targets[1], Plant(1).plant);
  EXPECT_FALSE(waitedBetween);
}

TEST_F(RepairerTest, APointOffTheGroundIsReachedFromTheNearestWalkableSpot) {
  QuickDirt();
  HireInSave();
  Boot();
  Play();
  // The plant's model stands 4 m beyond the ground's edge (at x = 20), out of the ground's
  // search reach.
  Plant(0).body->Transform().SetPosition({24.0f, 0.0f, 6.0f});
  // Work has to begin although the model itself can never be reached. The second wait shows that
  // the cleaning then runs to its end from that spot.
  ASSERT_TRUE(StepUntil([&] { return repairer().CurrentState() == AnimatorStates::Work; }, 30.0));
  ASSERT_TRUE(StepUntil([&] { return Plant(0).plant->DirtyValue() == 0.0f; }, 10.0));
}

TEST_F(RepairerTest, AThingOutOfReachIsPassedOverForAWhileAndTriedAgainLater) {
  QuickDirt();
  HireInSave();
  Boot();
  platform::Transform& model = Plant(0).body->Transform();
  // A copy taken before the model is moved, as it is needed later to put the plant back.
  const glm::vec3 home = model.Position();
  // Far beyond the ground, which ends at 20, so no walkable spot is near enough to serve. It is
  // moved before Play so that even the first attempt fails.
  model.SetPosition({200.0f, 0.0f, 200.0f});
  Play();
  ASSERT_TRUE(StepUntil([&] { return Plant(0).plant->DirtyValue() > 0.8f; }));
  // The plant is already past the mark, so these two seconds give the repairer time to try it and
  // give it up.
  StepSeconds(2.0);
  EXPECT_EQ(repairer().CurrentState(), AnimatorStates::Idle) << "waiting at its spot";
  EXPECT_EQ(repairer().Target(), nullptr);
  EXPECT_LT(DistanceTo(*parts().defaultPoint), 0.3f);
  model.SetPosition(home);
  // The plant is passed over for up to kRetrySeconds after the refusal, and the 5 seconds on top
  // are for the walk.
  ASSERT_TRUE(StepUntil([&] { return repairer().CurrentState() == AnimatorStates::Work; },
                        StaffWalk::kRetrySeconds + 5.0));
}

TEST_F(RepairerTest, DisabledWhileCleaningItEndsTheCleaning) {
  QuickDirt();
  HireInSave();
  Boot();
  Play();
  ASSERT_TRUE(StepUntil([&] { return repairer().CurrentState() == AnimatorStates::Work; }, 30.0));
  // Half a second into a cleaning of two seconds, so dirt is still left when it is cut short.
  StepSeconds(0.5);
  ASSERT_TRUE(Plant(0).ClearingBar()->ActiveSelf());
  const float dirt = Plant(0).plant->DirtyValue();
  ASSERT_GT(dirt, 0.0f);
  repairer().SetEnabled(false);
  // Checked without a step in between: disabling has to end the cleaning at once, not at the next
  // update.
  EXPECT_FALSE(Plant(0).ClearingBar()->ActiveSelf());
  StepSeconds(0.5);
  EXPECT_GT(Plant(0).plant->DirtyValue(), dirt) << "the dirt rises again";
  repairer().SetEnabled(true);
  // Once enabled again it has to find the plant and finish it by itself, with no help from the
  // test.
  ASSERT_TRUE(StepUntil([&] { return Plant(0).plant->DirtyValue() == 0.0f; }, 10.0));
}

TEST_F(RepairerTest, ALevelClosedWhileItCleansClosesCleanly) {
  QuickDirt();
  HireInSave();
  Boot();
  Play();
  ASSERT_TRUE(StepUntil([&] { return repairer().CurrentState() == AnimatorStates::Work; }, 30.0));
  // The farm is torn down in the middle of a cleaning, when the repairer and the plant are still
  // tied to each other. The reloaded farm must then bring the repairer to work again.
  Restart();
  Play();
  EXPECT_TRUE(repairer().isOpen());
  ASSERT_TRUE(StepUntil([&] { return repairer().CurrentState() == AnimatorStates::Work; }, 30.0));
}

}  // namespace
}  // namespace staff_test
