#include "platform/core/transform.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/scene_object.h"

namespace platform {

Transform* Transform::parent() const {
  SceneObject* p = _owner->parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p = _localRotation * (_localScale * local) + _localPosition;
  const Transform* up = parent();
  return up ? up->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const Transform* up = parent();
  glm::vec3 p = up ? up->InverseTransformPoint(world) : world;
  p = glm::inverse(_localRotation) * (p - _localPosition);
  return p / _localScale;
}

glm::vec3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(_localPosition) : _localPosition;
}

glm::quat Transform::rotation() const {
  const Transform* up = parent();
  return up ? up->rotation() * _localRotation : _localRotation;
}

glm::vec3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? up->lossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* up = parent();
  _localPosition = up ? up->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* up = parent();
  _localRotation = up ? glm::inverse(up->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(glm::quat(glm::radians(degrees)));
}

}  // namespace platform
