/*
 * Treats easing as a plain mapping from time to progress and checks it three ways: exact values at
 * and beyond both ends, a table of worked midpoints, and a fine sweep for overshoot and steady
 * rise. EaseName goes into the failure text so that a failing kind inside a loop can be told
 * apart.
 */
#include "platform/motion/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

TEST(EasingTest, EveryEaseStartsAndEndsExactly) {
  // Counts through the enum as integers, so a kind placed after InOutBounce goes untested until
  // this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_EQ(EaseProgress(ease, 0.0f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EaseProgress(ease, 1.0f), 1.0f) << EaseName(ease);
    // Input outside 0 to 1 gives the end values, which the sweep below relies on when t + 0.01
    // passes 1.
    EXPECT_EQ(EaseProgress(ease, -0.5f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EaseProgress(ease, 1.5f), 1.0f) << EaseName(ease);
  }
}

TEST(EasingTest, ShapesMatchTheirFormulas) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const std::vector<Case> cases = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f}, {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseProgress(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);

  // The Back kinds pass beyond the end (out) or below the start (in); the plain ones never do.
  float highest = 0.0f, lowest = 1.0f;
  for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
    highest = std::max(highest, EaseProgress(Ease::OutBack, t));
    lowest = std::min(lowest, EaseProgress(Ease::InBack, t));
    for (Ease plain : {Ease::OutQuad, Ease::InOutSine, Ease::OutCubic, Ease::InOutQuad})
      EXPECT_LE(EaseProgress(plain, t), EaseProgress(plain, t + 0.01f))
          << EaseName(plain) << " at " << t;
  }
  EXPECT_NEAR(highest, 1.1f, 0.01f);  // the usual overshoot of about a tenth
  EXPECT_LT(lowest, -0.09f);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace platform
