#pragma once

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Rodizirezar::Core {

// Small vector functions.
struct MathUtil {
  // The cosine of the angle between the two vectors; 0 when either is zero.
  template <class TVector>
  static float GetProjectionValue(const TVector& lhs, const TVector& rhs) {
    const float a = glm::length(lhs), b = glm::length(rhs);
    if (a == 0.0f || b == 0.0f) return 0.0f;
    return glm::dot(lhs / a, rhs / b);
  }
  // A horizontal unit direction: angle 0 along +z, 90 along +x.
  static glm::vec3 GetDirectionFromAngle(float angleInDegrees, float localRotationAngle) {
    const float a = (angleInDegrees + localRotationAngle) * 0.017453292f;
    return {std::sin(a), 0.0f, std::cos(a)};
  }
};

}  // namespace Rodizirezar::Core
