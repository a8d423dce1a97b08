/*
 * Turns an object's box into the ground rectangle cut out of the navigation mesh, cached by the
 * transform chain's version and the box fields, and keeps the obstacle registered while it is
 * enabled.
 */
#include "platform/navigation/nav_obstacle.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/navigation/navigation.h"

namespace platform {

const NavFootprint& NavObstacle::Footprint() const {
  const platform::Transform& t = Transform();
  const std::uint64_t version = t.ChainVersion();
  if (version == _footprintVersion && center == _footprintCenter && size == _footprintSize)
    return _footprint;
  _footprintVersion = version;
  _footprintCenter = center;
  _footprintSize = size;
  const glm::vec3 scale = t.LossyScale();
  const glm::vec3 forward = t.Forward();
  NavFootprint footprint;
  footprint.center = t.TransformPoint(center);
  // Mirrored objects have a negative scale: 2 m at a scale of -3 must still give 6 m.
  footprint.size = {std::abs(size.x * scale.x), std::abs(size.z * scale.z)};
  footprint.yawDegrees = glm::degrees(std::atan2(forward.x, forward.z));
  _footprint = footprint;
  return _footprint;
}

void NavObstacle::OnEnabled() {
  _navigation = &Engine().System<Navigation>();
  _navigation->Add(*this);
}

void NavObstacle::OnDisabled() {
  // Null once the navigation was destroyed first.
  if (_navigation) _navigation->Remove(*this);
  _navigation = nullptr;
}

}  // namespace platform
