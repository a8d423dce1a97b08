#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/result.h"
#include "platform/navigation/nav_mesh.h"

namespace platform {

// The walkable ground of a level and what stands on it, as data: when the level's objects are
// created it has the navigation mesh built from them at its first need, so that the agents
// enabled after it find a mesh to stand on. A mesh that does not build stops the run with an error
// naming this object.
//
// Ground rectangles are given on the world's x-z plane. A footprint either names an object, in
// whose local space its centre lies (the object's position and yaw apply, its scale does not),
// or, without one, is placed in world coordinates.
class NavMeshSurface : public Component {
 public:
  struct GroundRectangle {
    glm::vec2 min{0.0f};  // world (x, z)
    glm::vec2 max{0.0f};

    template <class V>
    void VisitFields(V& v) {
      v("min", min);
      v("max", max);
    }
  };

  struct Footprint {
    SceneObject* object = nullptr;
    glm::vec3 center{0.0f};
    glm::vec2 size{1.0f};  // along its own x and z
    float yawDegrees = 0.0f;

    template <class V>
    void VisitFields(V& v) {
      v("object", object);
      v("center", center);
      v("size", size);
      v("yawDegrees", yawDegrees);
    }
  };

  template <class V>
  void VisitFields(V& v) {
    v("ground", ground);
    v("footprints", footprints);
    v("agentRadius", agentRadius);
    v("agentHeight", agentHeight);
    v("cellSize", cellSize);
  }

  std::vector<GroundRectangle> ground;
  std::vector<Footprint> footprints;
  float agentRadius = 0.4f;
  float agentHeight = 2.0f;
  float cellSize = 0.1f;

  // What the mesh is built from, with footprints placed where their objects stand now.
  NavMeshDescription Describe() const;
  // Builds the mesh; fails with the reason when it does not build.
  Status BuildNavMesh();

  void OnCreated() override;
};

}  // namespace platform
