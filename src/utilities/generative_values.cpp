/*
 * Supplies the random draws behind the generative value types: scalars come straight from the
 * platform's generator, vectors from a random box.
 */
#include "utilities/generative_values.h"

#include "platform/core/random.h"
#include "utilities/range.h"

namespace GOAP {

float DrawFloat(const float& min, const float& max) { return platform::Random::Range(min, max); }

int DrawInt(const int& min, const int& max) { return platform::Random::Range(min, max); }

glm::vec3 DrawVector3(const glm::vec3& min, const glm::vec3& max) {
  return Rodizirezar::Core::RangeVector3(min, max).GetRandom();
}

}  // namespace GOAP
