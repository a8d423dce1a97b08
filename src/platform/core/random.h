#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

namespace platform {

// The global random generator (xorshift128). Seedable; its state can be read and restored so
// that a sequence can be continued exactly.
class Random {
 public:
  using State = std::array<std::uint32_t, 4>;

  static void InitState(int seed);
  static State GetState();
  static void SetState(const State& state);

  // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float Value();
  // A point inside the circle of radius 1 around the origin, uniformly distributed.
  static glm::vec2 InsideUnitCircle();

 private:
  static std::uint32_t Next();
};

}  // namespace platform
