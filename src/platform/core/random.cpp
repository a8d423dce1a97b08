/*
 * Draws numbers from one process-wide state that Next advances, so an extra draw by one caller
 * shifts what the others get.
 */
#include "platform/core/random.h"

#include <cmath>

namespace platform {
namespace {

Random::State& GlobalState() {
  static Random::State state = [] {
    Random::State s{};
    // The state a seed of 0 gives, so an unseeded generator is already usable.
    std::uint32_t x = 0;
    for (auto& word : s) {
      x = 1812433253u * (x ^ (x >> 30)) + 1u;
      word = x;
    }
    return s;
  }();
  return state;
}

}  // namespace

void Random::InitState(int seed) {
  State& s = GlobalState();
  std::uint32_t x = static_cast<std::uint32_t>(seed);
  for (int i = 0; i < 4; ++i) {
    x = 1812433253u * (x ^ (x >> 30)) + static_cast<std::uint32_t>(i + 1);
    s[i] = x;
  }
  // From four zero words Next would return 0 for ever.
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

Random::State Random::GetState() { return GlobalState(); }
void Random::SetState(const State& state) { GlobalState() = state; }

std::uint32_t Random::Next() {
  State& s = GlobalState();
  std::uint32_t t = s[0] ^ (s[0] << 11);
  s[0] = s[1];
  s[1] = s[2];
  s[2] = s[3];
  s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
  return s[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range draws nothing, so the sequence stays where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span from INT_MIN to INT_MAX does not fit an int, hence 64 bits. Range(-2, 3) has span 5,
  // so a remainder of 4 gives 2.
  const auto span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

float Random::Value() {
  // A float holds 23 bits exactly, and the largest value, 0x7FFFFF, gives exactly 1.
  return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
  // Square root of a uniform radius keeps the points uniform over the area.
  const float angle = Value() * 6.28318530718f;
  // A draw of 0.25 gives radius 0.5: a quarter of the points for a quarter of the area.
  const float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace platform
