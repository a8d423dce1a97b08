/*
 * Checks how a CameraTarget copies the position, and on request the rotation, of another object.
 * The fixture makes both objects in one scene and links them by a pointer to the followed
 * transform; the tests move the followed object, step the engine and read where the target went.
 * They cover a locked axis, the pass of the frame in which the copy happens, and a missing link.
 */
#include "interface/camera_target.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using Rodizirezar::Core::CameraTarget;
using Rodizirezar::Core::CameraUpdateMethod;

namespace {

class CameraTargetTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    OpenScene("Hub", [this](platform::Scene& scene) {
      followed = scene.CreateObject("Player");
      target = scene.CreateObject("CameraTarget")->AddComponent<CameraTarget>();
      target->Target = &followed->Transform();
    });
    // A height the followed object does not share, so a kept y shows up as 5.
    target->Transform().SetPosition({0, 5, 0});
  }
  platform::SceneObject* followed = nullptr;
  CameraTarget* target = nullptr;
};

TEST_F(CameraTargetTest, LockedAxesKeepTheTargetsOwnCoordinate) {
  target->SetLockAxis(false, true, false);
  followed->Transform().SetPosition({3, 2, -4});  // a jump, seen on y
  Step();
  EXPECT_EQ(target->Transform().Position(), glm::vec3(3, 5, -4));
  EXPECT_EQ(target->Transform().Rotation(), glm::quat(1, 0, 0, 0));

  target->FollowRotation = true;
  followed->Transform().SetEulerAngles({0, 90, 0});
  Step();
  // The rotation from one to the other has an angle of zero when they agree, up to rounding.
  EXPECT_NEAR(
      glm::angle(target->Transform().Rotation() * glm::inverse(followed->Transform().Rotation())),
      0.0f, 1e-4f);
}

TEST_F(CameraTargetTest, FollowsOnlyInThePassOfItsUpdateMethod) {
  // Where the target stood when the frame's physics step ended.
  float atPhysicsStep = 0.0f;
  engine->AddPhaseCallback(platform::FramePhase::PhysicsTriggers,
                           [&] { atPhysicsStep = target->Transform().Position().x; });
  struct Case {
    CameraUpdateMethod method;
    bool followsInPhysicsStep;
  };
  // Grows by 1 for each case, so the place left by the case before cannot pass for the new one.
  // Small whole numbers are exact in a float, which allows the plain == below.
  float x = 0.0f;
  for (const Case& c :
       {Case{CameraUpdateMethod::AfterFrame, false}, Case{CameraUpdateMethod::EveryFrame, false},
        Case{CameraUpdateMethod::PhysicsStep, true}}) {
    target->SetCameraUpdateMethod(c.method);
    followed->Transform().SetPosition({++x, 0, 0});
    engine->Step(platform::Time::kPhysicsStep);  // a frame with exactly one physics step
    EXPECT_EQ(atPhysicsStep == x, c.followsInPhysicsStep) << static_cast<int>(c.method);
    EXPECT_FLOAT_EQ(target->Transform().Position().x, x) << "followed by the end of the frame";
  }
}

TEST_F(CameraTargetTest, WithoutATargetItStaysWhereItIs) {
  target->Target = nullptr;
  followed->Transform().SetPosition({9, 9, 9});
  Step(2);
  EXPECT_EQ(target->Transform().Position(), glm::vec3(0, 5, 0));
}

}  // namespace
