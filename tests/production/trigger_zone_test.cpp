// A site's zone: how its marker answers bodies that come and go.

#include "production/trigger_zone.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "shell/tags.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::kMarkerScale;
using test_support::WorldFixture;

class TriggerZoneTest : public WorldFixture {
 protected:
  // A body that walks into zones; the player's one carries the player's tag.
  platform::SceneObject& Body(const char* name, bool isPlayer) {
    platform::SceneObject* body = FarmScene().CreateObject(name);
    // Kept inactive until position, collider and tag are set, so the body first becomes active
    // complete and away from the zones.
    body->SetActive(false);
    body->Transform().SetLocalPosition(kAway);
    body->AddComponent<platform::Collider>()->SetSphere(0.5f);
    if (isPlayer) body->SetTag(Tags::kPlayer);
    body->SetActive(true);
    return *body;
  }
  // Steps `seconds`, checking every frame that the marker keeps its height.
  void StepKeepingHeight(const platform::Transform& marker, double seconds) {
    // The division is cut down to whole frames. A failed assertion ends only this helper, and the
    // calling test goes on.
    for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds); ++i) {
      Step();
      ASSERT_EQ(marker.LocalScale().y, kMarkerScale.y) << "frame " << i;
    }
  }
  static constexpr glm::vec3 kAway{0.0f, 0.0f, 50.0f};
  // The wide end of the animation has half the scale on x and z, so widening shows as falling
  // numbers in the checks below.
  static constexpr glm::vec3 kWide{kMarkerScale.x * 0.5f, kMarkerScale.y, kMarkerScale.z * 0.5f};
};

TEST_F(TriggerZoneTest, OnlyThePlayerWidensTheMarkerButAnyLeavingBodyShrinksIt) {
  Boot();
  Step();
  const platform::Transform& marker = *Plant(0).marker;
  platform::SceneObject& helper = Body("Helper", false);
  platform::SceneObject& playerBody = Body("Player", true);

  helper.Transform().SetPosition(Plant(0).ZoneCenter());
  // Long enough for a whole animation, so an unchanged scale means that none was started.
  StepKeepingHeight(marker, 0.6);
  EXPECT_EQ(marker.LocalScale(), kMarkerScale);

  playerBody.Transform().SetPosition(Plant(0).ZoneCenter());
  StepKeepingHeight(marker, 0.6);
  EXPECT_EQ(marker.LocalScale(), kWide);

  // The zone does not count who is inside: the helper leaving shrinks the marker although the
  // player is still there.
  helper.Transform().SetPosition(kAway);  // the player stays
  StepKeepingHeight(marker, 0.6);
  EXPECT_EQ(marker.LocalScale(), kMarkerScale);
}

TEST_F(TriggerZoneTest, LeavingHalfwayShrinksFromWhereTheMarkerIs) {
  Boot();
  Step();
  const platform::Transform& marker = *Plant(0).marker;
  platform::SceneObject& playerBody = Body("Player", true);
  playerBody.Transform().SetPosition(Plant(0).ZoneCenter());
  StepKeepingHeight(marker, 0.25);
  const float halfway = marker.LocalScale().x;
  // Both checks make sure the marker was caught mid-animation; at either end the rest would prove
  // nothing.
  ASSERT_LT(halfway, kMarkerScale.x);
  ASSERT_GT(halfway, kWide.x);
  playerBody.Transform().SetPosition(kAway);
  Step(2);
  // The scale must grow from where it stood. Restarting from the wide end would first drop it
  // below halfway.
  EXPECT_GT(marker.LocalScale().x, halfway);  // no jump back to the wide end first
  EXPECT_LT(marker.LocalScale().x, kMarkerScale.x);
  StepKeepingHeight(marker, 0.6);
  EXPECT_EQ(marker.LocalScale(), kMarkerScale);
}

}  // namespace
}  // namespace production_test
