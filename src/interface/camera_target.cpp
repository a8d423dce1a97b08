/*
 * Moves this object onto the followed one, keeping its own coordinate on locked axes: with LockY,
 * own (0, 5, 0) and followed (3, 1, 2) give (3, 5, 2).
 */
#include "interface/camera_target.h"

namespace Rodizirezar::Core {

void CameraTarget::UpdatePosition() {
  if (!Target) return;
  const glm::vec3 own = Transform().Position();
  const glm::vec3 followed = Target->Position();
  Transform().SetPosition(
      {LockX ? own.x : followed.x, LockY ? own.y : followed.y, LockZ ? own.z : followed.z});
  if (FollowRotation) Transform().SetRotation(Target->Rotation());
}

}  // namespace Rodizirezar::Core
