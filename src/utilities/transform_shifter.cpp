/*
 * Adds random offsets to an object's position, rotation and scale. The first frame calls the
 * derived class's Shift, which passes its ranges to the helpers here.
 */
#include "utilities/transform_shifter.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace Rodizirezar::Core {

void TransformShifter::OnFirstFrame() {
  if (!shiftOnStart) return;
  Shift();
  if (autoDestroyOnshift) Engine().Destroy(this);
}

void TransformShifter::ShiftPosition(const RangeVector3& range, bool local) {
  platform::Transform& t = Transform();
  const glm::vec3 offset = range.GetRandom();
  if (local) t.SetLocalPosition(t.LocalPosition() + offset);
  else t.SetPosition(t.Position() + offset);
}

void TransformShifter::ShiftRotation(const RangeVector3& range, Space space) {
  platform::Transform& t = Transform();
  const glm::quat turn(glm::radians(range.GetRandom()));
  // The order picks the axes: a turn multiplied on the right is about the object's own axes, on
  // the left about the world's.
  if (space == Space::Self) t.SetLocalRotation(t.LocalRotation() * turn);
  else t.SetRotation(turn * t.Rotation());
}

void TransformShifter::ShiftScale(const RangeVector3& range, bool uniformScaling) {
  platform::Transform& t = Transform();
  // Uniform scaling uses one random factor for the three axes, so a range from (0, 0, 0) to (1, 1,
  // 1) adds the same amount to each.
  glm::vec3 scale = t.LocalScale() + (uniformScaling ? range.GetRandomPointOnLine() : range.GetRandom());
  for (int i = 0; i < 3; ++i) scale[i] = std::max(scale[i], kMinScale);
  t.SetLocalScale(scale);
}

}  // namespace Rodizirezar::Core
