// The player's walk and its animation: the stick, the speed ramps and the carrying pose.

#include <string>
#include <vector>

#include "player_world.h"

namespace player_test {
namespace {

class PlayerMoveTest : public PlayerWorld {
 protected:
  // The default layout still builds the storage and the player; only the plants are left out,
  // which these tests do not need.
  void SetUp() override { Open(LevelLayout{}); }
  glm::vec3 At() const { return player->Transform().Position(); }
  float TopLayerWeight() const {
    return animator->GetLayerWeight(animator->GetLayerIndex("TopLayer"));
  }
};

TEST_F(PlayerMoveTest, HoldingTheStickWalksAlongTheWorldAxesAtTheSettingsSpeed) {
  struct Case {
    glm::vec2 axes;
    glm::vec3 direction;
  };
  for (const Case& c : {Case{{1, 0}, {1, 0, 0}}, Case{{0, 1}, {0, 0, 1}},
                        Case{{-0.6f, -0.8f}, {-0.6f, 0, -0.8f}}, Case{{0.5f, 0}, {0.5f, 0, 0}}}) {
    // Back to the origin, so the cases do not add up to a walk towards the edge of the ground, 30
    // m out.
    PlaceAt({0, 0, 0});
    joystick->Hold(c.axes);
    StepSeconds(moveSettings.AccelerationDuration + 0.1);  // past the ramp
    const glm::vec3 from = At();
    // 60 frames at speed 6: the full stick covers 6 m, the case {-0.6, -0.8} goes -3.6 m in x and
    // -4.8 m in z, and the half stick covers 3 m.
    StepSeconds(1.0);
    const glm::vec3 walked = At() - from;
    EXPECT_NEAR(walked.x, c.direction.x * moveSettings.Speed, 0.15f)
        << c.axes.x << ", " << c.axes.y;
    EXPECT_NEAR(walked.z, c.direction.z * moveSettings.Speed, 0.15f)
        << c.axes.x << ", " << c.axes.y;
    EXPECT_FLOAT_EQ(move->Speed(), moveSettings.Speed);
    joystick->PointerUp();
    StepSeconds(1.0);
  }
}

TEST_F(PlayerMoveTest, AQuickTapLeavesTheSpeedPartlyRaisedAndNoMovementAfterRelease) {
  joystick->PointerDown({0, 0});
  joystick->Drag({100, 0});
  // 6 frames of a ramp that takes 18, so the release comes before full speed.
  StepSeconds(0.1);
  joystick->PointerUp();
  const float raised = move->Speed();
  EXPECT_GT(raised, 0.0f);
  EXPECT_LT(raised, moveSettings.Speed);
  Step(3);  // the agent's own braking
  const glm::vec3 stopped = At();
  StepSeconds(1.0);
  EXPECT_LT(glm::distance(At(), stopped), 1e-4f);
  EXPECT_FLOAT_EQ(move->Speed(), 0.0f) << "the ramp down ends at 0";
}

TEST_F(PlayerMoveTest, TouchingAgainDuringTheRampDownStartsFromTheCurrentSpeed) {
  joystick->Hold({1, 0});
  StepSeconds(1.0);
  joystick->PointerUp();
  // Again 6 of 18 frames, this time of the ramp down, so the speed is caught between its two ends.
  StepSeconds(0.1);
  const float falling = move->Speed();
  ASSERT_GT(falling, 0.0f);
  ASSERT_LT(falling, moveSettings.Speed);
  joystick->Hold({1, 0});
  Step();
  EXPECT_GE(move->Speed(), falling) << "the ramp up starts where the ramp down was";
  StepSeconds(moveSettings.AccelerationDuration);
  EXPECT_FLOAT_EQ(move->Speed(), moveSettings.Speed);
}

TEST_F(PlayerMoveTest, PointerEventsSwitchTheAnimatorStateWithOneTriggerPerChange) {
  // Drops what was fired while the world was opened, so the list compared at the end holds this
  // test's own triggers.
  animator->TakeFiredTriggers();
  joystick->PointerDown({0, 0});
  StepSeconds(0.1);
  const float before = move->Speed();
  joystick->PointerDown({0, 0});  // again while moving: no trigger, but the ramp starts over
  EXPECT_EQ(animatorController->CurrentState(), AnimatorStates::Move);
  StepSeconds(0.1);
  // The restarted ramp goes on from the speed it had; a restart from 0 would only be back at about
  // `before` after the same 0.1 s.
  EXPECT_GT(move->Speed(), before);
  joystick->PointerUp();
  EXPECT_EQ(animatorController->CurrentState(), AnimatorStates::Idle);
  animatorController->SetCurrentState(
      AnimatorStates::Work);  // the player's animator has no Work trigger
  animatorController->SetCurrentState(AnimatorStates::Work);
  // Exactly two entries: the second PointerDown finds the state at Move already, and neither Work
  // call adds a trigger.
  EXPECT_EQ(animator->TakeFiredTriggers(), (std::vector<std::string>{"Move", "Idle"}));
}

TEST_F(PlayerMoveTest, TheWalkPlaysFasterWithTheDeflectionReportedByEachDrag) {
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeedMultiplier"), 1.0f);
  joystick->PointerDown({0, 0});
  joystick->Drag({60, 80});  // reports the axes as they were: at rest
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeedMultiplier"), 1.0f);
  joystick->Drag({30, 40});  // reports the full deflection of the last drag
  // The multiplier is 1 plus the deflection: {60, 80} is 100 long, the whole handle range, which
  // gives 1 + 1 = 2.
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeedMultiplier"), 2.0f);
  joystick->Drag({0, 0});
  // {30, 40} is 50 long, half the range, so 1 + 0.5 = 1.5.
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeedMultiplier"), 1.5f);
}

TEST_F(PlayerMoveTest, TheCarryingLayerBlendsInAtTheFirstBatteryAndOutAtTheLast) {
  // The event is raised by hand without touching the stack, so the layer has to answer to the
  // number passed in.
  baggage->OnCapacityChanged.Raise(2);  // only the first battery brings the pose in
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(TopLayerWeight(), 0.0f);

  baggage->OnCapacityChanged.Raise(1);
  StepSeconds(0.25);
  EXPECT_GT(TopLayerWeight(), 0.1f);
  EXPECT_LT(TopLayerWeight(), 0.9f) << "blended over half a second";
  // 0.25 s and 0.3 s make 0.55 s, just past the end of the blend.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(TopLayerWeight(), 1.0f);

  for (int count : {2, 3, 2})
    baggage->OnCapacityChanged.Raise(count);  // carrying more changes nothing
  Step();
  EXPECT_FLOAT_EQ(TopLayerWeight(), 1.0f);

  baggage->OnCapacityChanged.Raise(0);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(TopLayerWeight(), 0.0f);
  baggage->OnCapacityChanged.Raise(0);  // already out: no new blend
  // Counts the blends still running on the animator. A second blend to 0 would leave the weight at
  // 0 as well, so the weight alone could not show it.
  EXPECT_EQ(engine->System<platform::TweenManager>().KillTweensOf(*animator), 0);
}

}  // namespace
}  // namespace player_test
