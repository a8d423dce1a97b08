/*
 * Draws values from the shared random generator: a vector takes one draw per component, a point on
 * a line a single draw.
 */
#include "utilities/range.h"

#include <algorithm>

#include "platform/core/random.h"

namespace Rodizirezar::Core {

float RangeFloat::GetRandom() const { return platform::Random::Range(Min, Max); }

float RangeFloat::Clamp(float value) const {
  // std::clamp needs its bounds in order: Min 5, Max 2 and value 7 give 5.
  return std::clamp(value, std::min(Min, Max), std::max(Min, Max));
}

int RangeInt::GetRandom() const { return platform::Random::Range(Min, Max); }

glm::vec2 RangeVector2::GetRandom() const {
  const float x = platform::Random::Range(Min.x, Max.x);
  const float y = platform::Random::Range(Min.y, Max.y);
  return {x, y};
}

glm::vec2 RangeVector2::GetRandomPointOnLine() const {
  // One factor for both components keeps the point on the segment: (0, 10) to (4, 20) at 0.5 gives
  // (2, 15).
  return Min + (Max - Min) * platform::Random::Value();
}

glm::vec3 RangeVector3::GetRandom() const {
  const float x = platform::Random::Range(Min.x, Max.x);
  const float y = platform::Random::Range(Min.y, Max.y);
  const float z = platform::Random::Range(Min.z, Max.z);
  return {x, y, z};
}

glm::vec3 RangeVector3::GetRandomPointOnLine() const {
  return Min + (Max - Min) * platform::Random::Value();
}

}  // namespace Rodizirezar::Core
