/*
 * Evaluates a gradient by finding the nearest keys on either side of a time and blending between
 * them, separately for colour and alpha.
 */
#include "platform/view/gradient.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The blended value of keys (time, value) at t; `fallback` when there are none.
template <class Key, class Value, class Read>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Read value) {
  if (keys.empty()) return fallback;
  const Key* before = nullptr;
  const Key* after = nullptr;
  for (const Key& key : keys) {
    // Among keys at the same time, this keeps the last listed and the next line the first listed,
    // so two keys at 0.5 make a hard step there.
    if (key.time <= t && (!before || key.time >= before->time)) before = &key;
    if (key.time >= t && (!after || key.time < after->time)) after = &key;
  }
  if (!before) return value(*after);
  if (!after) return value(*before);
  const float span = after->time - before->time;
  // When t falls exactly on a key both sides share its time, and dividing by the span would be a
  // division by zero.
  if (span <= 0.0f) return value(*before);
  const float f = (t - before->time) / span;
  return value(*before) + (value(*after) - value(*before)) * f;
}

}  // namespace

glm::vec4 Gradient::Evaluate(float time) const {
  const float t = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f);
  const glm::vec3 color =
      Blend(colorKeys, t, glm::vec3(1.0f), [](const ColorKey& k) { return k.color; });
  const float alpha = Blend(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
  return glm::vec4(color, alpha);
}

Gradient Gradient::Default() {
  Gradient gradient;
  gradient.colorKeys = {{glm::vec3(1.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}};
  gradient.alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
  return gradient;
}

}  // namespace platform
