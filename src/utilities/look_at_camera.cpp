/*
 * Points the object's world rotation at the camera each frame, then works in local space to add
 * the offset.
 */
#include "utilities/look_at_camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/view/camera.h"

namespace Rodizirezar::Core {

void LookAtCamera::OnEnabled() { _camera = &Engine().System<platform::CameraRig>(); }

void LookAtCamera::OnEveryFrame() {
  if (!_camera || !_camera->Pose()) return;
  platform::Transform& t = Transform();
  const glm::vec3 toCamera = _camera->Pose()->position - t.Position();
  if (glm::length(toCamera) < 1e-5f) return;
  t.SetRotation(platform::LookRotation(toCamera));
  // The offset is added angle by angle to the local Euler angles, in degrees, not applied as a
  // second rotation.
  const glm::vec3 local = glm::degrees(glm::eulerAngles(t.LocalRotation()));
  t.SetLocalRotation(glm::quat(glm::radians(local + _rotatationOffset)));
}

}  // namespace Rodizirezar::Core
