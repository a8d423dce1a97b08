#include "platform/navigation/nav_mesh_surface.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/navigation.h"

namespace platform {

namespace {

// The turn of a transform about the vertical axis, in degrees.
float YawDegrees(const Transform& transform) {
  const glm::vec3 forward = transform.Forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

NavMeshDescription NavMeshSurface::Describe() const {
  NavMeshDescription description;
  for (const GroundRectangle& rectangle : ground)
    description.AddGroundRectangle(rectangle.min, rectangle.max);
  for (const Footprint& footprint : footprints) {
    if (!footprint.object) {
      description.AddBlocked(footprint.center, footprint.size, footprint.yawDegrees);
      continue;
    }
    const platform::Transform& at = footprint.object->Transform();
    const float yaw = YawDegrees(at);
    const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    description.AddBlocked(at.Position() + turn * footprint.center, footprint.size,
                           yaw + footprint.yawDegrees);
  }
  description.agentRadius = agentRadius;
  description.agentHeight = agentHeight;
  description.cellSize = cellSize;
  return description;
}

bool NavMeshSurface::BuildNavMesh(std::string* error) {
  Navigation& navigation = Engine().System<Navigation>();
  std::string reason;
  if (!navigation.Build(Describe(), &reason)) {
    if (error)
      *error =
          "NavMeshSurface on " + Object().Path() + ": the navigation mesh did not build: " + reason;
    return false;
  }
  // The build itself logs its time.
  return true;
}

void NavMeshSurface::OnCreated() {
  // Before the agents of the scene are enabled, so that they start on the mesh.
  std::string error;
  if (!BuildNavMesh(&error)) {
    LogError(error);
    Engine().SetFatalError(error);
  }
}

}  // namespace platform
