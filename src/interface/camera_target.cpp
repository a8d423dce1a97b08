#include "interface/camera_target.h"

namespace Rodizirezar::Core {

void CameraTarget::UpdatePosition() {
  if (!Target) return;
  const glm::vec3 own = transform().position();
  const glm::vec3 followed = Target->position();
  transform().SetPosition(
      {LockX ? own.x : followed.x, LockY ? own.y : followed.y, LockZ ? own.z : followed.z});
  if (FollowRotation) transform().SetRotation(Target->rotation());
}

}  // namespace Rodizirezar::Core
