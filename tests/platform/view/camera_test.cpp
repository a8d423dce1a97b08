/*
 * Exercises the camera rig through its public results: which camera is live, what pose the view
 * shows, and where a world point lands on the screen. The rig tests place cameras in a scene,
 * change their fields or objects, and then call Step, because the rig takes up such changes when a
 * frame runs. What is shown is read from the rig's pose rather than from a camera, as the two
 * differ during a blend or a follow. The projection test needs no scene and works on a bare pose.
 */
#include "platform/view/camera.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace platform::test {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class CameraRigTest : public EngineFixture {
 protected:
  void SetUp() override { scene = &OpenScene("Main"); }

  // The default blend time of zero makes a switch to this camera a cut, so tests that want a blend
  // must pass a time.
  VirtualCamera* AddCamera(const std::string& name, int priority, glm::vec3 position,
                           float blendTime = 0.0f) {
    SceneObject* object = scene->CreateObject(name);
    object->Transform().SetPosition(position);
    auto* camera = object->AddComponent<VirtualCamera>();
    camera->priority = priority;
    camera->blendTime = blendTime;
    return camera;
  }
  CameraRig& rig() { return engine->System<CameraRig>(); }
  // Reads the rig's output, which is what blends, holds and follow offsets act on, not any
  // camera's own transform.
  glm::vec3 shownPosition() { return rig().Pose().value().position; }

  Scene* scene = nullptr;
};

TEST_F(CameraRigTest, TheEnabledCameraWithTheHighestPriorityIsLive) {
  VirtualCamera* high = AddCamera("High", 20, {1, 0, 0});
  VirtualCamera* low = AddCamera("Low", 10, {2, 0, 0});
  Step();
  EXPECT_EQ(rig().LiveCamera(), high);
  ExpectNear(shownPosition(), {1, 0, 0}, "cut to the first camera");

  low->priority = 30;  // priorities are read every frame
  Step();
  EXPECT_EQ(rig().LiveCamera(), low);

  low->Object().SetActive(false);
  Step();
  EXPECT_EQ(rig().LiveCamera(), high);

  // Among equals the one enabled last wins.
  VirtualCamera* equal = AddCamera("Equal", 20, {3, 0, 0});
  // Equal ties with High at 20 while High is live, so a tie does not favour the camera already
  // showing.
  Step();
  EXPECT_EQ(rig().LiveCamera(), equal);

  // With none left the view holds where it was.
  equal->SetEnabled(false);
  high->SetEnabled(false);
  // Low has been inactive since earlier, so disabling these two leaves no candidate. The pose
  // stays at Equal's place, the last one shown.
  Step();
  EXPECT_EQ(rig().LiveCamera(), nullptr);
  ExpectNear(shownPosition(), {3, 0, 0}, "held");
}

TEST_F(CameraRigTest, ASwitchBlendsPositionRotationAndLensOverTheNewCamerasBlendTime) {
  VirtualCamera* start = AddCamera("Start", 10, {0, 0, 0});
  start->fieldOfView = 40.0f;
  Step();
  // The one second here belongs to the camera being switched to; Start has a blend time of zero,
  // which would have cut.
  VirtualCamera* next = AddCamera("Next", 20, {10, 0, 0}, 1.0f);
  next->fieldOfView = 60.0f;
  next->Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

  Step(15);  // a quarter: eased in, so behind a linear blend
  EXPECT_TRUE(rig().IsBlending());
  // The easing is 3t² - 2t³: at t = 15/60 = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the ten
  // units. The frame that makes the switch already counts towards t.
  EXPECT_NEAR(shownPosition().x, 10.0f * 0.15625f, 1e-3f);

  Step(15);  // half way
  const CameraPose mid = *rig().Pose();
  ExpectNear(mid.position, {5, 0, 0}, "midpoint");
  EXPECT_NEAR(mid.fieldOfView, 50.0f, 1e-3f);
  // Half of the 90 degree turn, measured as the angle of the quaternion itself.
  EXPECT_NEAR(glm::degrees(glm::angle(mid.rotation)), 45.0f, 1e-2f);

  Step(30);
  EXPECT_FALSE(rig().IsBlending());
  ExpectNear(shownPosition(), {10, 0, 0}, "arrived");
  EXPECT_NEAR(rig().Pose()->fieldOfView, 60.0f, 1e-4f);

  // Paused game time holds a blend.
  start->priority = 30;
  // Without a blend time of its own, Start would be cut to even with time stopped.
  start->blendTime = 2.0f;
  engine->Time().timeScale = 0.0;
  // The switch is still taken up while paused, but no blend time passes, so the view stays at the
  // blend's starting point.
  Step(10);
  EXPECT_TRUE(rig().IsBlending());
  ExpectNear(shownPosition(), {10, 0, 0}, "paused");
}

TEST_F(CameraRigTest, AFollowingCameraKeepsItsOffsetAndLooksAtItsTarget) {
  SceneObject* player = scene->CreateObject("Player");
  // Placed far from the player so that the followed position and the camera's own cannot be
  // confused.
  VirtualCamera* camera = AddCamera("Camera", 10, {100, 100, 100});
  camera->SetFollow(&player->Transform());
  camera->SetLookAt(&player->Transform());
  camera->followOffset = {0, 10, -10};

  player->Transform().SetPosition({4, 0, 2});
  Step();
  const CameraPose pose = *rig().Pose();
  ExpectNear(pose.position, {4, 10, -8}, "offset from the target");
  // A camera looks along its local +z. From {4, 10, -8} to the player at {4, 0, 2} is {0, -10,
  // 10}, hence the expected direction.
  ExpectNear(pose.rotation * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0, -1, 1)),
             "looks at it");

  // Its target gone, the camera stands at its own transform.
  engine->Destroy(player);
  Step();
  EXPECT_EQ(camera->Follow(), nullptr);
  // Following moved the shown pose but left the camera's transform as it was set.
  ExpectNear(shownPosition(), {100, 100, 100}, "own place");
}

TEST_F(CameraRigTest, WorldToScreenPutsPointsOnAYUpViewport) {
  CameraPose pose;
  pose.position = {0, 0, -10};  // looking along +z
  const glm::vec2 viewport(540, 960);
  struct Case {
    glm::vec3 world;
    const char* what;
    bool visible;
    int xSign, ySign;  // relative to the centre
  };
  const Case cases[] = {
      {{0, 0, 0}, "ahead", true, 0, 0},
      {{2, 0, 0}, "right", true, 1, 0},
      {{0, 2, 0}, "above", true, 0, 1},
      {{0, 0, -20}, "behind", false, 0, 0},
  };
  for (const Case& c : cases) {
    auto screen = WorldToScreen(pose, c.world, viewport);
    ASSERT_EQ(screen.has_value(), c.visible) << c.what;
    // A point behind the camera yields no value, so there is nothing to dereference and its signs
    // go unused.
    if (!screen) continue;
    auto sign = [](float v) { return std::abs(v) < 1e-3f ? 0 : (v > 0 ? 1 : -1); };
    EXPECT_EQ(sign(screen->x - 270.0f), c.xSign) << c.what;
    EXPECT_EQ(sign(screen->y - 480.0f), c.ySign) << c.what;
    // The z result is depth along the view axis, not distance: the point at {2, 0, 0} is about
    // 10.2 away but still gives 10.
    EXPECT_NEAR(screen->z, 10.0f, 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace platform::test
