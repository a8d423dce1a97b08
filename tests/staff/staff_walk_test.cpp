// A member of staff's walk: arriving, a target off the ground nearby, one out of reach, and a
// walk that takes too long.

#include "staff/staff_walk.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"
#include "shell/level_controller.h"
#include "support/world_fixture.h"

namespace staff_test {
namespace {

using test_support::WorldFixture;

// A lone walker on the farm's ground (x and z from -20 to 20).
class StaffWalkTest : public WorldFixture {
 protected:
  StaffWalkTest() {
    layout = test_support::PlayerFarm();
    layout.player.reset();
    onFarmBuilt = [this] {
      platform::SceneObject* walker =
          farm.levelController->Object().Scene()->CreateObject("Walker");
      agent = walker->AddComponent<platform::NavAgent>();
      agent->speed = 4.0f;
      agent->acceleration = 40.0f;
      agent->stoppingDistance = 0.1f;
    };
    Boot();
    Step();
  }
  // Steps until the walk is over; its length in seconds.
  double Walk(const glm::vec3& target, float radius = 0.0f) {
    const double start = Now();
    walk.Begin(*agent, target, Now(), radius);
    while (!walk.Ended(Now()) && Now() - start < 120.0) Step();
    return Now() - start;
  }
  float DistanceTo(const glm::vec3& point) const {
    const glm::vec3 at = agent->Transform().Position();
    return glm::distance(glm::vec3(at.x, 0.0f, at.z), glm::vec3(point.x, 0.0f, point.z));
  }

  platform::NavAgent* agent = nullptr;
  StaffWalk walk;
};

TEST_F(StaffWalkTest, AWalkOnTheGroundArrivesAtItsTarget) {
  const glm::vec3 target{8.0f, 0.0f, 6.0f};
  const double seconds = Walk(target);
  EXPECT_TRUE(walk.Arrived());
  EXPECT_LT(DistanceTo(target), 0.15f);
  EXPECT_LT(seconds, 4.0) << "10 m at 4 m/s";
}

TEST_F(StaffWalkTest, ATargetJustOffTheGroundIsReachedAtTheNearestWalkableSpot) {
  // 3 m beyond the edge: farther than the navigation looks around a point.
  Walk({23.0f, 0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(walk.Arrived());
  // Within the radius of the walkable spot at the edge (x about 19.6, the agent's width in).
  EXPECT_GT(agent->Transform().Position().x, 18.5f);
}

TEST_F(StaffWalkTest, ATargetFarOffIsRefusedAtOnce) {
  walk.Begin(*agent, {200.0f, 0.0f, 0.0f}, Now());
  EXPECT_TRUE(walk.Ended(Now()));
  EXPECT_FALSE(walk.Arrived());
}

TEST_F(StaffWalkTest, AWalkThatDoesNotArriveInGoodTimeIsOver) {
  agent->speed = 0.0f;  // it never gets anywhere
  const double seconds = Walk({10.0f, 0.0f, 0.0f});
  EXPECT_FALSE(walk.Arrived());
  EXPECT_NEAR(seconds, 5.0, 0.05);
}

}  // namespace
}  // namespace staff_test
