#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// Shapes of a tween's progress over its duration (the common Penner set). Each maps 0 to 0 and
// 1 to 1; the Back and Elastic kinds overshoot in between.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What a tween uses unless told otherwise: quick start, gentle arrival.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace detail {
// The eased progress at t of the kinds EaseProgress does not handle inline. REQUIRES: 0 < t < 1.
float EaseBetweenEnds(Ease ease, float t);
}  // namespace detail

// The eased progress at t; t is clamped to 0..1, so the ends are exact. Tweens ask this of every
// tween every frame, so the common kinds are worked out inline.
inline float EaseProgress(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The exponential and elastic forms only approach their ends; pin them.
  if (t == 0.0f || t == 1.0f) return t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    default:
      return detail::EaseBetweenEnds(ease, t);
  }
}

const char* EaseName(Ease ease);

}  // namespace platform
