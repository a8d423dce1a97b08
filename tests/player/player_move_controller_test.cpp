// The player's walk: the stick and the speed ramps.

#include "player/player_move_controller.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/scene_object.h"
#include "platform/view/joystick.h"
#include "support/world_fixture.h"

namespace player_test {
namespace {

using test_support::WorldFixture;

class PlayerMoveTest : public WorldFixture {
 protected:
  void SetUp() override {
    layout = test_support::PlayerFarm();
    Boot();
  }
  glm::vec3 At() const { return player.object->Transform().Position(); }
};

TEST_F(PlayerMoveTest, HoldingTheStickWalksAlongTheWorldAxesAtTheSettingsSpeed) {
  struct Case {
    glm::vec2 axes;
    glm::vec3 direction;
  };
  // The last case pushes the stick half way and expects half the settings speed over the ground,
  // so the deflection scales the movement.
  for (const Case& c : {Case{{1, 0}, {1, 0, 0}}, Case{{0, 1}, {0, 0, 1}},
                        Case{{-0.6f, -0.8f}, {-0.6f, 0, -0.8f}}, Case{{0.5f, 0}, {0.5f, 0, 0}}}) {
    PlaceAt({0, 0, 0});
    hub.joystick->Hold(c.axes);
    StepSeconds(assets.moveSettings.AccelerationDuration + 0.1);  // past the ramp
    const glm::vec3 from = At();
    StepSeconds(1.0);
    const glm::vec3 walked = At() - from;
    EXPECT_NEAR(walked.x, c.direction.x * assets.moveSettings.Speed, 0.15f)
        << c.axes.x << ", " << c.axes.y;
    EXPECT_NEAR(walked.z, c.direction.z * assets.moveSettings.Speed, 0.15f)
        << c.axes.x << ", " << c.axes.y;
    // Speed() holds the ramp's value and not the pace over the ground: it is at the full setting
    // even in the half-stick case.
    EXPECT_FLOAT_EQ(player.move->Speed(), assets.moveSettings.Speed);
    hub.joystick->PointerUp();
    // Lets the ramp down end, so that the next case starts at speed 0 and not part way up.
    StepSeconds(1.0);
  }
}

TEST_F(PlayerMoveTest, AQuickTapLeavesTheSpeedPartlyRaisedAndNoMovementAfterRelease) {
  hub.joystick->PointerDown({0, 0});
  hub.joystick->Drag({100, 0});
  // Has to stay shorter than the acceleration ramp; with a shorter AccelerationDuration the tap
  // would reach full speed.
  StepSeconds(0.1);
  hub.joystick->PointerUp();
  const float raised = player.move->Speed();
  EXPECT_GT(raised, 0.0f);
  EXPECT_LT(raised, assets.moveSettings.Speed);
  Step(3);  // the agent's own braking
  const glm::vec3 stopped = At();
  StepSeconds(1.0);
  EXPECT_LT(glm::distance(At(), stopped), 1e-4f);
  EXPECT_FLOAT_EQ(player.move->Speed(), 0.0f) << "the ramp down ends at 0";
}

TEST_F(PlayerMoveTest, TouchingAgainDuringTheRampDownStartsFromTheCurrentSpeed) {
  hub.joystick->Hold({1, 0});
  StepSeconds(1.0);
  hub.joystick->PointerUp();
  StepSeconds(0.1);
  const float falling = player.move->Speed();
  // Fatal checks: with the speed already at 0 or still at full, the comparison after the second
  // touch would prove nothing.
  ASSERT_GT(falling, 0.0f);
  ASSERT_LT(falling, assets.moveSettings.Speed);
  hub.joystick->Hold({1, 0});
  Step();
  EXPECT_GE(player.move->Speed(), falling) << "the ramp up starts where the ramp down was";
  // A whole ramp's time is enough here, since the climb begins at `falling` and not at 0.
  StepSeconds(assets.moveSettings.AccelerationDuration);
  EXPECT_FLOAT_EQ(player.move->Speed(), assets.moveSettings.Speed);
}

}  // namespace
}  // namespace player_test
