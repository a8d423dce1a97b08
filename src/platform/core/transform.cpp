#include "platform/core/transform.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/scene_object.h"

namespace platform {

std::uint64_t Transform::NextVersion() {
  // Versions are compared only within one hierarchy, and an engine drives its scenes from one
  // thread all its life: a count per thread is enough, and spares every transform write an
  // atomic add, about a third of a moving tween's frame.
  static thread_local std::uint64_t next = 1;
  return next++;
}

std::uint64_t Transform::ChainVersion() const {
  std::uint64_t newest = _version;
  for (const Transform* up = Parent(); up; up = up->Parent())
    newest = std::max(newest, up->_version);
  return newest;
}

Transform* Transform::Parent() const {
  SceneObject* p = _owner->Parent();
  return p ? &p->Transform() : nullptr;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p = _localRotation * (_localScale * local) + _localPosition;
  const Transform* up = Parent();
  return up ? up->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const Transform* up = Parent();
  glm::vec3 p = up ? up->InverseTransformPoint(world) : world;
  p = glm::inverse(_localRotation) * (p - _localPosition);
  return p / _localScale;
}

glm::vec3 Transform::Position() const {
  const Transform* up = Parent();
  return up ? up->TransformPoint(_localPosition) : _localPosition;
}

glm::quat Transform::Rotation() const {
  const Transform* up = Parent();
  return up ? up->Rotation() * _localRotation : _localRotation;
}

glm::vec3 Transform::LossyScale() const {
  const Transform* up = Parent();
  return up ? up->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* up = Parent();
  _localPosition = up ? up->InverseTransformPoint(world) : world;
  Touch();
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* up = Parent();
  _localRotation = up ? glm::inverse(up->Rotation()) * world : world;
  Touch();
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(glm::quat(glm::radians(degrees)));
}

}  // namespace platform
