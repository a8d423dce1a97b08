/*
 * Does the geometry of the inverse-kinematics pass: checks that a limb's bones have a length,
 * bends a limb towards its goal and turns a head to face a point. ReachGoal and AimHead write
 * world rotations straight to the transforms and keep nothing between calls. In ReachGoal the
 * upper bone turns first, then the lower one, then the end, since each turn moves the joints below
 * it.
 */
#include "platform/motion/animator_ik.h"

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/motion/two_bone_ik.h"

namespace platform {

namespace {

constexpr float kShortest = 1e-5f;  // a bone shorter than this has no direction

// What is wrong with the bone between two joints: empty when it has a length.
std::string BoneProblem(const Transform& from, const Transform& to) {
  if (glm::length(to.Position() - from.Position()) >= kShortest) return {};
  return "the bone from " + from.Object().Path() + " to " + to.Object().Path() +
         " has no length (both joints are at one place)";
}

}  // namespace

const char* AvatarIKGoalName(AvatarIKGoal goal) {
  switch (goal) {
    case AvatarIKGoal::LeftFoot: return "LeftFoot";
    case AvatarIKGoal::RightFoot: return "RightFoot";
    case AvatarIKGoal::LeftHand: return "LeftHand";
    case AvatarIKGoal::RightHand: return "RightHand";
  }
  return "?";
}

void CheckAvatarIKGoal(const JsonFieldReader& read, const char* field, AvatarIKGoal goal) {
  if (static_cast<int>(goal) < 0 || static_cast<int>(goal) >= kAvatarIKGoalCount)
    read.Reject(field, "expected 0 (left foot), 1 (right foot), 2 (left hand) or 3 (right hand)");
}

std::string IKLimb::UpperBoneProblem() const { return BoneProblem(*upper, *lower); }
std::string IKLimb::LowerBoneProblem() const { return BoneProblem(*lower, *end); }

void ReachGoal(const IKLimb& limb, const IKGoalState& goal, const glm::quat& characterRotation) {
  if (goal.positionSet && goal.positionWeight > 0.0f) {
    const glm::vec3 root = limb.upper->Position(), middle = limb.lower->Position(),
                    end = limb.end->Position();
    // The weight moves the aim, not the angles: at 0.25, an end at x = 0 with a goal at x = 4 aims
    // for x = 1.
    const glm::vec3 aim = glm::mix(end, goal.position, goal.positionWeight);
    const TwoBoneReach reach =
        SolveTwoBone(root, middle, end, aim, characterRotation * limb.bendHint);
    // The turn is a world-space rotation, so it multiplies the present rotation from the left.
    limb.upper->SetRotation(FromToRotation(middle - root, reach.middle - root) *
                            limb.upper->Rotation());
    // The upper bone's turn carried the lower one along: turn it from where it is now.
    const glm::vec3 middleNow = limb.lower->Position(), endNow = limb.end->Position();
    limb.lower->SetRotation(FromToRotation(endNow - middleNow, reach.end - middleNow) *
                            limb.lower->Rotation());
  }
  // Comes last, because bending the bones also turns the end, and the blend must start from where
  // that left it.
  if (goal.rotationSet && goal.rotationWeight > 0.0f)
    limb.end->SetRotation(glm::slerp(limb.end->Rotation(), goal.rotation, goal.rotationWeight));
}

void AimHead(Transform& head, const glm::vec3& forward, const glm::vec3& target, float weight) {
  const glm::vec3 toTarget = target - head.Position();
  if (weight <= 0.0f || glm::length(toTarget) < kShortest) return;
  const glm::quat now = head.Rotation();
  const glm::quat aimed = FromToRotation(now * forward, toTarget) * now;
  head.SetRotation(glm::slerp(now, aimed, weight));
}

}  // namespace platform
