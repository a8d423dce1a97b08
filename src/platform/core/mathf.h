#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// The nearest integer; a value exactly halfway goes to the even one.
inline int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

// A sum or product worked out in 64 bits, held to the range of an int instead of wrapping.
inline int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

inline float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
inline double Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// A linear blend whose factor is clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// `current` moved towards `target` by at most `maxDelta` (REQUIRES: maxDelta >= 0), never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace platform
