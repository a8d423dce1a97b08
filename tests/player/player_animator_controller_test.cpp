// The player's animation: the animator's state and walk speed follow the stick, and the carrying
// pose blends in and out with the batteries carried.

#include "player/player_animator_controller.h"

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/motion/animator.h"
#include "platform/motion/tween_manager.h"
#include "platform/view/joystick.h"
#include "player/player_baggage_controller.h"
#include "player/player_move_controller.h"
#include "support/world_fixture.h"

namespace player_test {
namespace {

using test_support::WorldFixture;

class PlayerAnimatorTest : public WorldFixture {
 protected:
  void SetUp() override {
    layout = test_support::PlayerFarm();
    Boot();
  }
  float TopLayerWeight() const {
    return player.animator->GetLayerWeight(player.animator->GetLayerIndex("TopLayer"));
  }
};

TEST_F(PlayerAnimatorTest, PointerEventsSwitchTheAnimatorStateWithOneTriggerPerChange) {
  player.animator->TakeFiredTriggers();
  hub.joystick->PointerDown({0, 0});
  StepSeconds(0.1);
  const float before = player.move->Speed();
  hub.joystick->PointerDown({0, 0});  // again while moving: no trigger, but the ramp starts over
  EXPECT_EQ(player.animatorController->CurrentState(), AnimatorStates::Move);
  StepSeconds(0.1);
  EXPECT_GT(player.move->Speed(), before);
  hub.joystick->PointerUp();
  EXPECT_EQ(player.animatorController->CurrentState(), AnimatorStates::Idle);
  player.animatorController->SetCurrentState(
      AnimatorStates::Work);  // the player's animator has no Work trigger
  player.animatorController->SetCurrentState(AnimatorStates::Work);
  EXPECT_EQ(player.animator->TakeFiredTriggers(), (std::vector<std::string>{"Move", "Idle"}));
}

TEST_F(PlayerAnimatorTest, TheWalkPlaysFasterWithTheDeflectionReportedByEachDrag) {
  EXPECT_FLOAT_EQ(player.animator->GetFloat("MoveSpeedMultiplier"), 1.0f);
  hub.joystick->PointerDown({0, 0});
  hub.joystick->Drag({60, 80});  // reports the axes as they were: at rest
  EXPECT_FLOAT_EQ(player.animator->GetFloat("MoveSpeedMultiplier"), 1.0f);
  hub.joystick->Drag({30, 40});  // reports the full deflection of the last drag
  EXPECT_FLOAT_EQ(player.animator->GetFloat("MoveSpeedMultiplier"), 2.0f);
  hub.joystick->Drag({0, 0});
  EXPECT_FLOAT_EQ(player.animator->GetFloat("MoveSpeedMultiplier"), 1.5f);
}

TEST_F(PlayerAnimatorTest, TheCarryingLayerBlendsInAtTheFirstBatteryAndOutAtTheLast) {
  player.baggage->OnCapacityChanged.Raise(2);  // only the first battery brings the pose in
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(TopLayerWeight(), 0.0f);

  player.baggage->OnCapacityChanged.Raise(1);
  StepSeconds(0.25);
  EXPECT_GT(TopLayerWeight(), 0.1f);
  EXPECT_LT(TopLayerWeight(), 0.9f) << "blended over half a second";
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(TopLayerWeight(), 1.0f);

  for (int count : {2, 3, 2})
    player.baggage->OnCapacityChanged.Raise(count);  // carrying more changes nothing
  Step();
  EXPECT_FLOAT_EQ(TopLayerWeight(), 1.0f);

  player.baggage->OnCapacityChanged.Raise(0);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(TopLayerWeight(), 0.0f);
  player.baggage->OnCapacityChanged.Raise(0);  // already out: no new blend
  EXPECT_EQ(engine->System<platform::TweenManager>().KillTweensOf(*player.animator), 0);
}

}  // namespace
}  // namespace player_test
