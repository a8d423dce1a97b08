/*
 * Solves a throw over a given apex by treating the climb and the fall as separate motions, then
 * samples the resulting arc. The launch data from the first step feeds the second, which needs the
 * same origin and gravity to end at the destination.
 */
#include "utilities/kinematic_equations.h"

#include <cmath>
#include <cstdio>

namespace Rodizirezar::Core {

std::string KinematicEquations::LaunchData::ToString() const {
  char text[128];
  std::snprintf(text, sizeof text, "Initial velocity: (%.2f, %.2f, %.2f) Time: %g",
                InitialVelocity.x, InitialVelocity.y, InitialVelocity.z, TimeToTarget);
  return text;
}

std::optional<KinematicEquations::LaunchData> KinematicEquations::CalculateLaunchData(
    const glm::vec3& origin, const glm::vec3& destination, float height, float gravity) {
  const float dy = destination.y - origin.y;
  // The negated comparisons also turn away not-a-number input, which fails every comparison.
  if (!(gravity < 0.0f) || !(height > 0.0f) || !(dy < height)) return std::nullopt;
  // Climb time plus fall time: gravity -10, height 5 and a level destination give 1 + 1 = 2
  // seconds, with an upward speed of 10.
  const float time = std::sqrt(-2.0f * height / gravity) + std::sqrt(2.0f * (dy - height) / gravity);
  const float up = std::sqrt(-2.0f * gravity * height);
  const float sign = gravity >= 0.0f ? 1.0f : -1.0f;
  LaunchData data;
  data.InitialVelocity = {(destination.x - origin.x) / time, up * -sign,
                          (destination.z - origin.z) / time};
  data.TimeToTarget = time;
  // Extreme inputs can still overflow or divide by a zero time, so such results count as no
  // launch.
  if (!std::isfinite(time) || !std::isfinite(data.InitialVelocity.x) ||
      !std::isfinite(data.InitialVelocity.z))
    return std::nullopt;
  return data;
}

std::vector<glm::vec3> KinematicEquations::DrawPath(const LaunchData& launchData,
                                                    const glm::vec3& origin, float gravity,
                                                    int resolution) {
  std::vector<glm::vec3> points;
  for (int i = 1; i <= resolution; ++i) {
    const float t = launchData.TimeToTarget * static_cast<float>(i) / static_cast<float>(resolution);
    points.push_back(origin + launchData.InitialVelocity * t +
                     glm::vec3(0.0f, 1.0f, 0.0f) * (gravity * t * t / 2.0f));
  }
  return points;
}

}  // namespace Rodizirezar::Core
