#pragma once

#include "platform/core/transform.h"
#include "platform/data/reflection.h"
#include "platform/motion/animator_ik.h"

namespace Rodizirezar::GameplayComponents {

// One limb of a character and the object it is pinned to: the limb reaches for the object's
// world position and takes its world rotation, each by a weight that is faded or switched
// between 0 and its full value.
struct IKGoalToObjectMap {
  bool UpdateGoal = false;  // this limb takes part
  platform::AvatarIKGoal IKGoalType = platform::AvatarIKGoal::LeftFoot;
  platform::Transform* GoalObjectTransform = nullptr;
  float PositionWeight = 1.0f;  // full weights, 0..1
  float RotationWeight = 1.0f;

  float PositionWeightCurrent() const { return positionWeightCurrent; }
  void SetPositionWeightCurrent(float value) { positionWeightCurrent = value; }
  float RotationWeightCurrent() const { return rotationWeightCurrent; }
  void SetRotationWeightCurrent(float value) { rotationWeightCurrent = value; }

  template <class V>
  void VisitFields(V& v) {
    v("UpdateGoal", UpdateGoal);
    v("IKGoalType", IKGoalType);
    v("GoalObjectTransform", GoalObjectTransform);
    v("PositionWeight", PositionWeight);
    v("RotationWeight", RotationWeight);
    v("positionWeightCurrent", positionWeightCurrent);
    v("rotationWeightCurrent", rotationWeightCurrent);
  }
  void CheckFields(const platform::JsonFieldReader& read) const {
    platform::CheckAvatarIKGoal(read, "IKGoalType", IKGoalType);
    if (PositionWeight < 0.0f || PositionWeight > 1.0f)
      read.Reject("PositionWeight", "must be from 0 to 1");
    if (RotationWeight < 0.0f || RotationWeight > 1.0f)
      read.Reject("RotationWeight", "must be from 0 to 1");
  }

  float positionWeightCurrent = 0.0f;  // the weights applied now
  float rotationWeightCurrent = 0.0f;
};

}  // namespace Rodizirezar::GameplayComponents
