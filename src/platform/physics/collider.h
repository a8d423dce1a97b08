#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace platform {

class Physics;

// Data gives the shape as its number.
enum class ColliderShape { Box = 0, Sphere = 1, Capsule = 2 };

// A collider's shape in world space. Spheres and capsules are both a core segment swept by a
// radius (a sphere's segment is a point); a box is an oriented box.
struct ColliderGeometry {
  bool isBox = false;
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};         // box: unit world directions of its local x, y, z
  glm::vec3 halfExtents{0.0f};  // box
  glm::vec3 segmentStart{0.0f}, segmentEnd{0.0f};
  float radius = 0.0f;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // world axis-aligned bounds
};

// A trigger volume (or a solid the triggers notice) on a scene object. Every pair of enabled
// colliders on different objects of which at least one is a trigger is tested for overlap each
// physics step, and the components of both objects hear OnTriggerEnter / Stay / Leave with the
// other collider (see Physics). Disabling the component takes it out of the tests.
//
// The shape is given in the object's local space, so the object's world position, rotation and
// scale apply. A sphere scales by the largest scale component; a capsule's radius by the larger
// of x and z, its height by y.
class Collider final : public Component {
 public:
  ~Collider() override;

  template <class V>
  void VisitFields(V& v) {
    v("shape", shape);
    v("center", center);
    v("size", size);
    v("radius", radius);
    v("height", height);
    v("isTrigger", isTrigger);
  }

  void SetBox(const glm::vec3& boxSize, const glm::vec3& boxCenter = glm::vec3(0.0f));
  void SetSphere(float sphereRadius, const glm::vec3& sphereCenter = glm::vec3(0.0f));
  void SetCapsule(float capsuleRadius, float capsuleHeight,
                  const glm::vec3& capsuleCenter = glm::vec3(0.0f));

  ColliderShape shape = ColliderShape::Box;
  glm::vec3 center{0.0f};  // local offset of the shape's middle
  glm::vec3 size{1.0f};    // box: edge lengths
  float radius = 0.5f;     // sphere and capsule
  float height = 2.0f;     // capsule: end to end along local y, caps included
  bool isTrigger = false;

  void OnEnabled() override;
  void OnDisabled() override;

  // The world shape as ComputeColliderGeometry gives it, computed again only when a field of the
  // collider or a transform on its way to the root has changed since the last call.
  const std::optional<ColliderGeometry>& WorldGeometry(std::string* problem = nullptr) const;

 private:
  friend class Physics;

  // What the cached world shape was computed from.
  struct GeometryKey {
    std::uint64_t transformVersion = 0;  // 0: nothing cached
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 center{0.0f}, size{0.0f};
    float radius = 0.0f, height = 0.0f;
    bool operator==(const GeometryKey&) const = default;
  };
  mutable GeometryKey _geometryKey;
  mutable std::optional<ColliderGeometry> _geometry;
  mutable std::string _geometryProblem;

  Physics* _physics = nullptr;
  std::uint32_t _serial = 0;  // while registered: unique for this registration; 0 otherwise
  int _index = -1;            // in the physics list
  int _pairCount = 0;         // overlaps it is part of
  bool _reportedBadShape = false;
};


// The world shape from the collider's fields and its object's transform; empty (with the reason
// in *problem) when a size, radius, height or centre is negative or not finite.
std::optional<ColliderGeometry> ComputeColliderGeometry(const Collider& collider,
                                                        std::string* problem = nullptr);
// Whether two world shapes overlap; touching counts.
bool GeometriesOverlap(const ColliderGeometry& a, const ColliderGeometry& b);

}  // namespace platform
