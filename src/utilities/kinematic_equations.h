#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Rodizirezar::Core {

// Ballistic launches: the velocity that throws an object from an origin over an apex to a
// destination under gravity along y (negative pulls down).
class KinematicEquations {
 public:
  struct LaunchData {
    glm::vec3 InitialVelocity{0.0f};  // units per second
    float TimeToTarget = 0.0f;        // seconds
    // "Initial velocity: (x, y, z) Time: t"
    std::string ToString() const;
  };

  // The launch over an apex `height` above the origin; none when no such arc exists (gravity not
  // pulling down, an apex not above the origin, or a destination at or above the apex), where the
  // formulas would give not-a-number.
  static std::optional<LaunchData> CalculateLaunchData(const glm::vec3& origin,
                                                       const glm::vec3& destination, float height,
                                                       float gravity);
  // The arc as `resolution` points after the origin, evenly spaced in time up to the target;
  // none for a resolution below 1.
  static std::vector<glm::vec3> DrawPath(const LaunchData& launchData, const glm::vec3& origin,
                                         float gravity, int resolution);
};

}  // namespace Rodizirezar::Core
