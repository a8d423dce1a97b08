// Colour gradients: blending between keys, holding beyond the ends.

#include "platform/view/gradient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GradientTest, BlendsBetweenKeysInTimeOrderAndHoldsBeyondTheEnds) {
  platform::Gradient gradient;
  // Out of order on purpose.
  gradient.colorKeys = {{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.25f}};
  // A single alpha key of 0 at time 0.5 applies at every time, so each expected colour has alpha
  // 0.
  gradient.alphaKeys = {{0.0f, 0.5f}};
  struct Case {
    float time;
    glm::vec4 expected;
  } cases[] = {{0.0f, {1, 0, 0, 0}},     {0.25f, {1, 0, 0, 0}}, {0.625f, {0.5f, 0, 0.5f, 0}},
               {1.0f, {0, 0, 1, 0}},     {7.0f, {0, 0, 1, 0}},  {NAN, {1, 0, 0, 0}}};
  // Time 0.625 is (0.625 - 0.25) / 0.75 = half way between the keys. NaN gives the earliest key's
  // colour.
  for (const Case& c : cases) EXPECT_EQ(gradient.Evaluate(c.time), c.expected) << c.time;

  EXPECT_EQ(platform::Gradient{}.Evaluate(0.3f), glm::vec4(1.0f));
  EXPECT_EQ(platform::Gradient::Default().Evaluate(0.3f), glm::vec4(1.0f));
}

}  // namespace
