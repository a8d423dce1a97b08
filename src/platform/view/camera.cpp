/*
 * Turns the enabled virtual cameras into one shown pose per update, and supplies the pose and
 * projection arithmetic for it. Cameras add themselves to the rig when enabled and remove
 * themselves when disabled. Each rig update chooses one, asks it for its pose and either shows
 * that pose directly or mixes it with the pose saved at the switch. The rig holds raw camera
 * pointers, so a camera must be removed before it is destroyed.
 */
#include "platform/view/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/reflection.h"

namespace platform {

glm::quat LookRotation(const glm::vec3& direction) {
  // A zero vector has no direction to normalize, so the caller must pass one with some length;
  // VirtualCamera::Pose checks this first.
  const glm::vec3 forward = glm::normalize(direction);
  const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
  // The dot product is the cosine of the angle to world up. Within about 0.8 degrees of straight
  // up or down the two are too nearly parallel to give a steady right axis, so +z stands in as up.
  const bool vertical = std::abs(glm::dot(forward, worldUp)) > 0.9999f;
  return glm::quatLookAtLH(forward, vertical ? glm::vec3(0.0f, 0.0f, 1.0f) : worldUp);
}

CameraPose MixPoses(const CameraPose& from, const CameraPose& to, float t) {
  CameraPose mixed;
  mixed.position = glm::mix(from.position, to.position, t);
  mixed.rotation = glm::slerp(from.rotation, to.rotation, t);
  mixed.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
  mixed.nearClip = from.nearClip + (to.nearClip - from.nearClip) * t;
  mixed.farClip = from.farClip + (to.farClip - from.farClip) * t;
  return mixed;
}

// The transpose of a rotation matrix is its inverse, which holds only while the pose's quaternion
// has unit length.
glm::mat4 ViewMatrix(const CameraPose& pose) {
  // Into the camera's own axes (x right, y up, z forward), then z turned round for OpenGL.
  const glm::mat4 toCamera = glm::mat4(glm::transpose(glm::mat3_cast(pose.rotation))) *
                             glm::translate(glm::mat4(1.0f), -pose.position);
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * toCamera;
}

glm::mat4 ProjectionMatrix(const CameraPose& pose, float aspect) {
  return glm::perspective(glm::radians(pose.fieldOfView), aspect, pose.nearClip, pose.farClip);
}

std::optional<glm::vec3> WorldToScreen(const CameraPose& pose, const glm::vec3& world,
                                       glm::vec2 viewportSize) {
  if (viewportSize.x <= 0.0f || viewportSize.y <= 0.0f) return std::nullopt;
  const glm::vec4 eye = ViewMatrix(pose) * glm::vec4(world, 1.0f);
  const float depth = -eye.z;
  // Points closer than the near plane count as not in front; points beyond the far plane still get
  // a result.
  if (depth < pose.nearClip) return std::nullopt;
  const glm::vec4 clip = ProjectionMatrix(pose, viewportSize.x / viewportSize.y) * eye;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Maps -1..1 to pixels: an ndc x of 0.5 on a viewport 800 wide gives 0.75 * 800 = 600.
  return glm::vec3((ndc * 0.5f + 0.5f) * viewportSize, depth);
}

// --- VirtualCamera ---

void VirtualCamera::CheckFields(const JsonFieldReader& read) const {
  // The range is tested and then negated so that NaN, which fails every comparison, is rejected
  // too.
  if (!(fieldOfView > 0.0f && fieldOfView < 180.0f))
    read.Reject("fieldOfView", NumberText(fieldOfView) + " is not between 0 and 180 degrees");
  if (!(nearClip > 0.0f && nearClip < farClip))
    read.Reject("nearClip", "the clip distances " + NumberText(nearClip) + " and " +
                                NumberText(farClip) + " must satisfy 0 < nearClip < farClip");
  if (!(blendTime >= 0.0f)) read.Reject("blendTime", NumberText(blendTime) + " is negative");
}

// The raw pointer may dangle once the target's object is gone, so the lifetime is tested before it
// is handed out.
Transform* VirtualCamera::Follow() const { return _followLifetime.expired() ? nullptr : _follow; }
Transform* VirtualCamera::LookAt() const { return _lookAtLifetime.expired() ? nullptr : _lookAt; }

void VirtualCamera::SetFollow(platform::Transform* target) {
  _follow = target;
  _followLifetime = target ? target->Object().Lifetime() : std::weak_ptr<void>();
}

void VirtualCamera::SetLookAt(platform::Transform* target) {
  _lookAt = target;
  _lookAtLifetime = target ? target->Object().Lifetime() : std::weak_ptr<void>();
}

CameraPose VirtualCamera::Pose() const {
  CameraPose pose;
  pose.fieldOfView = fieldOfView;
  pose.nearClip = nearClip;
  pose.farClip = farClip;
  const platform::Transform* followed = Follow();
  pose.position = followed ? followed->Position() + followOffset : Transform().Position();
  pose.rotation = Transform().Rotation();
  std::optional<glm::vec3> aim;
  if (const platform::Transform* target = LookAt())
    aim = target->Position();
  else if (useLookAtPoint)
    aim = lookAtPoint;
  // A target at the camera's own position gives no direction, so the camera keeps its own rotation
  // then.
  if (aim && glm::length(*aim - pose.position) > 1e-5f)
    pose.rotation = LookRotation(*aim - pose.position);
  return pose;
}

void VirtualCamera::OnCreated() {
  // Targets set by the data loader arrive as plain pointers: take their lifetimes now.
  SetFollow(_follow);
  SetLookAt(_lookAt);
}

void VirtualCamera::OnEnabled() { Engine().System<CameraRig>().Add(this); }
void VirtualCamera::OnDisabled() { Engine().System<CameraRig>().Remove(this); }

// --- CameraRig ---

void CameraRig::Add(VirtualCamera* camera) {
  // Keeps one entry per camera and gives a camera added again a new order number, so it wins ties.
  Remove(camera);
  _cameras.push_back({camera, _nextOrder++});
}

void CameraRig::Remove(VirtualCamera* camera) {
  std::erase_if(_cameras, [camera](const Entry& e) { return e.camera == camera; });
  if (_live == camera) _live = nullptr;  // the next update picks another and blends from here
}

// Order numbers differ, so ties always resolve: priorities 10, 20, 20 with orders 0, 1, 2 choose
// the third.
VirtualCamera* CameraRig::Choose() const {
  const Entry* best = nullptr;
  for (const Entry& e : _cameras)
    if (!best || e.camera->priority > best->camera->priority ||
        (e.camera->priority == best->camera->priority && e.order > best->order))
      best = &e;
  return best ? best->camera : nullptr;
}

void CameraRig::Update(double deltaSeconds) {
  VirtualCamera* chosen = Choose();
  if (chosen != _live) {
    _live = chosen;
    // The first camera cuts in; later ones blend from whatever is shown, mid-blend or not.
    _blending = chosen && _shown && chosen->blendTime > 0.0f;
    if (_blending) {
      _blendFrom = *_shown;
      _blendElapsed = 0.0;
      _blendDuration = chosen->blendTime;
    }
  }
  if (!_live) return;
  // Read afresh on each update, so a blend heads for where the camera is now, not where it was at
  // the switch.
  const CameraPose target = _live->Pose();
  if (!_blending) {
    _shown = target;
    return;
  }
  _blendElapsed += deltaSeconds;
  const float t = static_cast<float>(std::clamp(_blendElapsed / _blendDuration, 0.0, 1.0));
  // Eases in and out: t = 0.25 gives 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay as they are.
  const float eased = t * t * (3.0f - 2.0f * t);
  _shown = MixPoses(_blendFrom, target, eased);
  if (t >= 1.0f) _blending = false;
}

}  // namespace platform
