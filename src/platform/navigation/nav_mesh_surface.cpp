#include "platform/navigation/nav_mesh_surface.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"
#include "platform/navigation/navigation.h"

namespace platform {

namespace {

constexpr const char* kDidNotBuild = "the navigation mesh did not build: ";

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

Status NavMeshSurface::BuildNavMesh() {
  // The build itself logs its time, or why it failed.
  if (Status built = Engine().System<Navigation>().Build(Describe()); !built)
    return Fail(kDidNotBuild + built.Error());
  return {};
}

void NavMeshSurface::OnCreated() {
  // Built when first needed: by the first agent of the scene enabled after this, so that it
  // starts on the mesh, with every obstacle enabled before it carved in. A mesh that does not
  // build is bad ground data.
  Engine().System<Navigation>().BuildWhenNeeded(
      Describe(), [this, alive = Lifetime()](const std::string& error) {
        if (!alive.expired()) ReportDataError(*this, "NavMeshSurface", kDidNotBuild + error);
      });
}

}  // namespace platform
