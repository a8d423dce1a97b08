#pragma once

namespace platform {

// Shapes of a tween's progress over its duration (the common Penner set). Each maps 0 to 0 and
// 1 to 1; the Back and Elastic kinds overshoot in between.
enum class Ease {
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

// The eased progress at t; t is clamped to 0..1, so the ends are exact.
float EaseProgress(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace platform
