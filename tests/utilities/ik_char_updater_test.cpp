/*
 * Drives the updater that feeds an animator its limb goals and look-at, and judges it both by the
 * weights it reports and by where the hand and head really end up. The fixture builds the
 * character switched off, each test sets the updater's fields, and Enable() then switches it on
 * and runs the first frame. Weights are checked while fading, when switched at once, and with a
 * limb or a look target left out.
 */
#include "utilities/ik_char_updater.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "support/engine_fixture.h"

namespace Rodizirezar::GameplayComponents {
namespace {

using platform::AvatarIKGoal;

// A character with a right arm (shoulder, elbow, hand, 0.3 per bone) and a head, a handle for the
// hand in reach and a ball to look at; the updater's fields are set before it is enabled.
class IKCharUpdaterTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    platform::Scene& scene = OpenScene("Level");
    hero = scene.CreateObject("Hero");
    // Kept inactive while the parts are put together, so that the updater is first enabled by
    // Enable(), after the test has set its fields.
    hero->SetActive(false);
    shoulder = &hero->CreateChild("Shoulder")->Transform();
    // With the two bones hanging straight down, the hand rests at (0.3, 1.0, 0), the pose the
    // fade-out must return to.
    shoulder->SetLocalPosition({0.3f, 1.6f, 0});
    elbow = &shoulder->Object().CreateChild("Elbow")->Transform();
    elbow->SetLocalPosition({0, -0.3f, 0});
    hand = &elbow->Object().CreateChild("Hand")->Transform();
    hand->SetLocalPosition({0, -0.3f, 0});
    head = &hero->CreateChild("Head")->Transform();
    head->SetLocalPosition({0, 1.8f, 0});
    animator = hero->AddComponent<platform::Animator>();
    animator->limbs = {{AvatarIKGoal::RightHand, shoulder, elbow, hand, {0, 0, -1}}};
    animator->head = head;
    handle = &scene.CreateObject("Handle")->Transform();
    // About 0.54 from the shoulder (offset 0.2, -0.4, 0.3), within the arm's 0.6, so the hand can
    // touch it at full weight.
    handle->SetPosition({0.5f, 1.2f, 0.3f});
    ball = &scene.CreateObject("Ball")->Transform();
    // At head height and straight along +x, which puts it exactly 90 degrees from the head's
    // resting +z.
    ball->SetPosition({2.0f, 1.8f, 0});
    updater = hero->AddComponent<IKCharUpdater>();
    updater->animator = animator;
    updater->RightHand().UpdateGoal = true;
    updater->RightHand().GoalObjectTransform = handle;
    updater->LeftHand().UpdateGoal = false;
  }
  // Runs one frame as well, which tests that count frames must include.
  void Enable() {
    hero->SetActive(true);
    Step();
  }
  // Degrees between the way the head faces and the way to the ball.
  float HeadAngle() const {
    const glm::vec3 facing = head->Rotation() * glm::vec3(0, 0, 1);
    const float cosine =
        glm::dot(glm::normalize(facing), glm::normalize(ball->Position() - head->Position()));
    // Rounding can carry the dot product of two unit vectors just past 1, where acos would give
    // NaN.
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
  }
  float HandToHandle() const { return glm::length(hand->Position() - handle->Position()); }

  platform::SceneObject* hero = nullptr;
  platform::Transform *shoulder = nullptr, *elbow = nullptr, *hand = nullptr, *head = nullptr;
  platform::Transform *handle = nullptr, *ball = nullptr;
  platform::Animator* animator = nullptr;
  IKCharUpdater* updater = nullptr;
};

TEST_F(IKCharUpdaterTest, SmoothLimbsFadeInToFullWeightInHalfASecondAtSpeedTwoAndOutAgain) {
  updater->IKGoalsSettings = {true, true, 2.0f};
  Enable();  // one frame of fading in
  EXPECT_TRUE(updater->IsIKActive());
  // With the frame inside Enable() this makes 29, so the weight is 29 / 60 * 2, about 0.97, and
  // the hand is still short of the handle.
  Step(28);
  EXPECT_LT(updater->RightHand().PositionWeightCurrent(), 1.0f);
  EXPECT_GT(HandToHandle(), 1e-3f);
  Step();  // 30 frames of 1/60 s
  EXPECT_FLOAT_EQ(updater->RightHand().PositionWeightCurrent(), 1.0f);
  EXPECT_FLOAT_EQ(updater->RightHand().RotationWeightCurrent(), 1.0f);
  EXPECT_LT(HandToHandle(), 1e-5f);

  updater->SetIKActive(false);
  // Fading out runs at the same speed: 15 / 60 * 2 takes off half the weight, and the next 15
  // frames the rest.
  Step(15);
  EXPECT_NEAR(updater->RightHand().PositionWeightCurrent(), 0.5f, 1e-4f);
  Step(15);
  EXPECT_FLOAT_EQ(updater->RightHand().PositionWeightCurrent(), 0.0f);
  EXPECT_LT(glm::length(hand->Position() - glm::vec3(0.3f, 1.0f, 0)), 1e-5f) << "back in its pose";
}

TEST_F(IKCharUpdaterTest, WithoutSmoothingWeightsSwitchAtOnceAndALimbNotUpdatedIsSkipped) {
  updater->RightHand().PositionWeight = 0.8f;
  Enable();
  EXPECT_FLOAT_EQ(updater->RightHand().PositionWeightCurrent(), 0.0f) << "off on enable";
  updater->SetIKActive(true);
  // Read before any frame has run: without smoothing the switch itself sets the current weights,
  // each to its limb's own target.
  EXPECT_FLOAT_EQ(updater->RightHand().PositionWeightCurrent(), 0.8f);
  EXPECT_FLOAT_EQ(updater->RightHand().RotationWeightCurrent(), 1.0f);
  EXPECT_FLOAT_EQ(updater->LeftHand().PositionWeightCurrent(), 1.0f) << "switched all the same";
  // The animator's goals are compared only after a frame. The left hand's weight was switched on
  // in the updater, but with UpdateGoal off it must not reach the animator.
  Step();
  EXPECT_FLOAT_EQ(animator->IKGoal(AvatarIKGoal::RightHand).positionWeight, 0.8f);
  EXPECT_FLOAT_EQ(animator->IKGoal(AvatarIKGoal::LeftHand).positionWeight, 0.0f) << "skipped";
  EXPECT_FALSE(animator->IKGoal(AvatarIKGoal::LeftHand).positionSet);
  updater->SetIKActive(false);
  EXPECT_FLOAT_EQ(updater->RightHand().PositionWeightCurrent(), 0.0f);
}

// Switched on, the look-at fades to LookAtWeight, or jumps to full weight without fading.
class IKCharUpdaterLookAtTest : public IKCharUpdaterTest,
                                public ::testing::WithParamInterface<bool> {};

// Runs once with fading and once without. The head turns by the weight's share of the 90 degrees:
// at 0.6 it is left 36 degrees from the ball, at 1.0 it faces it.
TEST_P(IKCharUpdaterLookAtTest, TheLookAtReachesItsWeightAndLeavesIt) {
  const bool smooth = GetParam();
  updater->LookAtSettings = {true, smooth, 1.0f};
  updater->LookAtWeight = 0.6f;
  updater->LookObj = ball;
  Enable();
  // A full second at speed 1, more than the fade to 0.6 needs.
  Step(60);
  const float weight = smooth ? 0.6f : 1.0f;
  EXPECT_FLOAT_EQ(updater->LookAtWeightCurrent(), weight);
  EXPECT_FLOAT_EQ(animator->LookAtWeight(), weight);
  EXPECT_NEAR(HeadAngle(), (1.0f - weight) * 90.0f, 0.1f)
      << "that share of the way from facing +z to the ball";
  updater->SetLookAtActive(false);
  Step(60);
  EXPECT_FLOAT_EQ(updater->LookAtWeightCurrent(), 0.0f);
  EXPECT_NEAR(HeadAngle(), 90.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(SmoothOrSwitched, IKCharUpdaterLookAtTest, ::testing::Bool());

// The fixture leaves LookObj unset, so the one-argument call finds no target and switches itself
// off. Passing a target explicitly, even a null one, keeps the look-at on, but the animator's
// weight must then stay 0.
TEST_F(IKCharUpdaterTest, ALookAtWithoutATargetStaysOffOrTurnsNothing) {
  updater->LookAtSettings = {false, false, 1.0f};
  Enable();
  updater->SetLookAtActive(true);
  EXPECT_FALSE(updater->IsLookAtActive()) << "no look target: switched off again";

  updater->SetLookAtActive(true, nullptr);  // on, with nothing to look at
  EXPECT_TRUE(updater->IsLookAtActive());
  Step(5);
  const glm::quat rotation = head->Rotation();
  EXPECT_FLOAT_EQ(rotation.w, 1.0f);
  // A w of 1 alone would not show a NaN in the other components, which turning towards a missing
  // target could produce.
  EXPECT_FALSE(std::isnan(rotation.x) || std::isnan(rotation.y) || std::isnan(rotation.z));
  EXPECT_FLOAT_EQ(animator->LookAtWeight(), 0.0f);

  updater->SetLookAtActive(true, ball);
  // One frame is enough for the head to face the ball, since smoothing is off.
  Step();
  EXPECT_LT(HeadAngle(), 0.1f);
}

}  // namespace
}  // namespace Rodizirezar::GameplayComponents
