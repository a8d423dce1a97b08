#pragma once

#include <cstdint>
#include <cstring>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class SceneObject;

// Position, rotation and scale of a scene object, local to its parent. World values are derived
// from the parent chain on demand, so reparenting never leaves a stale cache.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : _owner(&owner) {}

  SceneObject& Object() const { return *_owner; }
  platform::Transform* Parent() const;

  const glm::vec3& LocalPosition() const { return _localPosition; }
  const glm::quat& LocalRotation() const { return _localRotation; }
  const glm::vec3& LocalScale() const { return _localScale; }
  // Writing the value a transform already has, bit for bit, is not a change.
  void SetLocalPosition(const glm::vec3& value) {
    if (SameBits(value, _localPosition)) return;
    _localPosition = value;
    Touch();
  }
  void SetLocalRotation(const glm::quat& value) {
    if (SameBits(value, _localRotation)) return;
    _localRotation = value;
    Touch();
  }
  void SetLocalScale(const glm::vec3& value) {
    if (SameBits(value, _localScale)) return;
    _localScale = value;
    Touch();
  }

  // Grows whenever this transform or any above it changes (a local value, or the parent), so a
  // cache of anything computed from the world transform is valid while this stays the same.
  // Values are unique across all transforms: a change anywhere on the way up shows as a
  // larger number than any seen before it.
  std::uint64_t ChainVersion() const;
  // Marks this transform changed (setters and re-parenting do it).
  void Touch() { _version = NextVersion(); }

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);

  // Euler angles in degrees (pitch about x, yaw about y, roll about z).
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

 private:
  static std::uint64_t NextVersion();
  template <class V>
  static bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
  }

  SceneObject* _owner;
  std::uint64_t _version = NextVersion();
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
};

}  // namespace platform
