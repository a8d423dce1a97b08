#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/transform.h"
#include "platform/data/reflection.h"

namespace platform {

// The limbs a character's inverse-kinematics pass can pin to a goal.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
inline constexpr int kAvatarIKGoalCount = 4;
const char* AvatarIKGoalName(AvatarIKGoal goal);
// Refuses, at the field, a number in data that is no goal.
void CheckAvatarIKGoal(const JsonFieldReader& read, const char* field, AvatarIKGoal goal);

// A two-bone limb of a character's rig: the joint it turns at (hip, shoulder), the middle joint
// (knee, elbow) and its end (foot, hand), each a scene object below the character, the upper
// bone running from the first to the second and the lower bone from the second to the third.
// The middle joint bends towards `bendHint`, a direction in the space of the animator's object
// (knees forward, elbows back).
struct IKLimb {
  AvatarIKGoal goal = AvatarIKGoal::LeftFoot;
  Transform* upper = nullptr;
  Transform* lower = nullptr;
  Transform* end = nullptr;
  glm::vec3 bendHint{0.0f, 0.0f, 1.0f};

  template <class V>
  void VisitFields(V& v) {
    v("goal", goal);
    v("upper", upper, Required);
    v("lower", lower, Required);
    v("end", end, Required);
    v("bendHint", bendHint);
  }
  void CheckFields(const JsonFieldReader& read) const { CheckAvatarIKGoal(read, "goal", goal); }

  // What is wrong with the upper bone (field "lower") or the lower one (field "end"): a bone of
  // no length, its two joints at one place, has no direction to turn. Empty when it has one.
  std::string UpperBoneProblem() const;
  std::string LowerBoneProblem() const;
};

// What the pass is asked to do with one limb this frame: reach a position and take a rotation,
// each blended with the pose by its weight (0..1). Positions and rotations keep their last value
// from frame to frame; weights start every pass at 0.
struct IKGoalState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float positionWeight = 0.0f;
  float rotationWeight = 0.0f;
  bool positionSet = false;
  bool rotationSet = false;
};

// Turns the limb's upper and lower bones so that its end moves from where it is towards the
// goal's position by the position weight, then blends the end's world rotation towards the
// goal's by the rotation weight. `characterRotation` is the world rotation of the animator's
// object, for the bend hint. REQUIRES: both bones have a length.
void ReachGoal(const IKLimb& limb, const IKGoalState& goal, const glm::quat& characterRotation);

// Turns the head so that its `forward` axis (in its own space) points from it towards the target,
// blended with its rotation now by the weight (0..1). A target where the head is does nothing.
void AimHead(Transform& head, const glm::vec3& forward, const glm::vec3& target, float weight);

}  // namespace platform
