/*
 * Builds and edits a list of keyframes and evaluates it as a curve of cubic Hermite segments. The
 * keys must stay sorted by time: the constructor sorts them, AddKey inserts in place, and Evaluate
 * depends on that order for its binary search.
 */
#include "platform/motion/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/assert.h"

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // A NaN time would break the ordering that sorting needs. Tangents go unchecked because infinite
  // ones mean a step.
  for (const Keyframe& key : _keys)
    AMPFIELD_ASSERT(std::isfinite(key.time) && std::isfinite(key.value),
                    "give every key of an AnimationCurve a finite time and value (key at time " +
                        std::to_string(key.time) + ")");
  SortKeys();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  // Equal times would divide by zero below, so a single key holds the end value.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueEnd, 0.0f, 0.0f}});
  // With this slope at both ends the cubic becomes a straight line: from (0, 0) to (2, 4) the
  // slope is 2, and time 1 gives 2.
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve(
      {Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueEnd, 0.0f, 0.0f}});
  return AnimationCurve(
      {Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

void AnimationCurve::SortKeys() {
  // Stable, because the order of keys at equal times decides which value holds after the jump.
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
  AMPFIELD_ASSERT(std::isfinite(key.time) && std::isfinite(key.value),
                  "give AnimationCurve::AddKey a finite time and value (key at time " +
                      std::to_string(key.time) + ")");
  // Adding time 1 to keys at 0, 1, 1, 2 returns index 3.
  auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(_keys.insert(at, key) - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  AMPFIELD_ASSERT(index >= 0 && index < Length(),
                  "give AnimationCurve::RemoveKey an index below Length() (" +
                      std::to_string(index) + " of " + std::to_string(Length()) + " keys)");
  _keys.erase(_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  // NaN fails both range tests below, and the search would then return end().
  if (std::isnan(time)) return _keys.front().value;
  if (time < _keys.front().time) return _keys.front().value;
  // With >= rather than >, a later key always exists for the search to find.
  if (time >= _keys.back().time) return _keys.back().value;

  // The first key after the time; the segment starts at the one before it.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = next[-1];
  const Keyframe& b = *next;
  // Must precede the blend, where an infinite slope times a zero weight would give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

  const float span = b.time - a.time;  // > 0: a.time <= time < b.time
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // h00 and h01 weigh the end values and sum to 1; h10 and h11 weigh the slopes, which are scaled
  // by span because s runs from 0 to 1.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform
