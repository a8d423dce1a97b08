/*
 * Checks the two-bone solver and the direction-to-direction rotation against results worked out by
 * geometry. The solver tests pass a root, middle and end position with a target and a bend hint,
 * then judge the returned joints by bone length, by distance to the target and by the side the
 * middle joint lies on. The rotation test turns a normalized source direction and compares it with
 * the normalized destination, so input lengths drop out.
 */
#include "platform/motion/two_bone_ik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace platform {
namespace {

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A leg hanging straight down from the origin: upper bone 0.5, lower bone 0.4.
const glm::vec3 kRoot{0, 0, 0}, kMiddle{0, -0.5f, 0}, kEnd{0, -0.9f, 0};

TEST(TwoBoneIKTest, BonesKeepTheirLengthsAndTheEndReachesWhatIsInReachOrStretchesTowardsIt) {
  struct Case {
    const char* what;
    glm::vec3 target;
    glm::vec3 expectedEnd;
  };
  // The end can lie between 0.5 - 0.4 = 0.1 and 0.5 + 0.4 = 0.9 from the root. Targets outside
  // that range expect the end at the nearer limit, in the target's direction.
  const std::vector<Case> cases = {
      {"in reach, ahead", {0, -0.5f, 0.4f}, {0, -0.5f, 0.4f}},
      {"in reach, up beside", {0.6f, 0.2f, 0}, {0.6f, 0.2f, 0}},
      {"just at full reach", {0, 0, -0.9f}, {0, 0, -0.9f}},
      {"out of reach: straight towards it", {0, -3, 0}, {0, -0.9f, 0}},
      {"far out of reach, sideways", {100, 0, 0}, {0.9f, 0, 0}},
      {"nearer than the folded limb allows", {0, -0.05f, 0}, {0, -0.1f, 0}},
      {"at the root: points as it does now", {0, 0, 0}, {0, -0.1f, 0}},
  };
  for (const Case& c : cases) {
    const TwoBoneReach reach = SolveTwoBone(kRoot, kMiddle, kEnd, c.target, {0, 0, 1});
    ASSERT_TRUE(Finite(reach.middle) && Finite(reach.end)) << c.what;
    EXPECT_NEAR(glm::length(reach.middle - kRoot), 0.5f, 1e-5f) << c.what;
    EXPECT_NEAR(glm::length(reach.end - reach.middle), 0.4f, 1e-5f) << c.what;
    EXPECT_NEAR(glm::length(reach.end - c.expectedEnd), 0.0f, 1e-5f) << c.what;
  }
}

TEST(TwoBoneIKTest, TheMiddleJointBendsTowardsTheHintOrKeepsItsSideWithoutOne) {
  // With the target 0.6 away, the knee sits 0.375 along the line and sqrt(0.25 - 0.1406) = 0.33
  // off it, well past the 0.1 checked below.
  const glm::vec3 target{0, -0.6f, 0};  // nearer than the straight leg: the knee must bend
  EXPECT_GT(SolveTwoBone(kRoot, kMiddle, kEnd, target, {0, 0, 1}).middle.z, 0.1f);
  EXPECT_LT(SolveTwoBone(kRoot, kMiddle, kEnd, target, {0, 0, -1}).middle.z, -0.1f);
  EXPECT_GT(SolveTwoBone(kRoot, kMiddle, kEnd, target, {1, 0, 0}).middle.x, 0.1f);
  // A hint along the limb says nothing: a knee already bent left stays bent left.
  const glm::vec3 bentMiddle{-0.3f, -0.4f, 0};
  // The drop of 0.2646 is sqrt(0.4² - 0.3²), which keeps the lower bone 0.4 long.
  const glm::vec3 bentEnd = bentMiddle + glm::vec3(0.3f, -0.2646f, 0);
  for (const glm::vec3 hint : {glm::vec3(0, -1, 0), glm::vec3(0.0f)}) {
    const TwoBoneReach reach = SolveTwoBone(kRoot, bentMiddle, bentEnd, target, hint);
    EXPECT_LT(reach.middle.x, -0.1f);
    EXPECT_NEAR(glm::length(reach.end - target), 0.0f, 1e-4f);
  }
  // A straight limb, a target along it and a hint along it too: still a finite answer.
  const TwoBoneReach straight = SolveTwoBone(kRoot, kMiddle, kEnd, target, {0, 1, 0});
  EXPECT_TRUE(Finite(straight.middle) && Finite(straight.end));
  EXPECT_NEAR(glm::length(straight.end - target), 0.0f, 1e-5f);
}

TEST(TwoBoneIKTest, FromToRotationTurnsOneDirectionOntoTheOther) {
  // The last two pairs are opposite directions, whose cross product is zero and gives no turning
  // axis.
  const std::vector<std::pair<glm::vec3, glm::vec3>> pairs = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {0, 0, 5}}, {{1, 2, 3}, {-3, 0.5f, 1}},
      {{0, 1, 0}, {0, -1, 0}}, {{1, 0, 0}, {-1, 0, 0}}};
  for (const auto& [from, to] : pairs) {
    const glm::vec3 turned = FromToRotation(from, to) * glm::normalize(from);
    EXPECT_NEAR(glm::length(turned - glm::normalize(to)), 0.0f, 1e-5f);
  }
  // A zero vector has no direction, so the identity rotation is expected.
  const glm::quat none = FromToRotation({0, 0, 0}, {1, 0, 0});
  EXPECT_FLOAT_EQ(none.w, 1.0f);
}

}  // namespace
}  // namespace platform
