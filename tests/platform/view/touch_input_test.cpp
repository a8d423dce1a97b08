// The engine's record of the fingers on the screen.

#include "platform/view/touch_input.h"

#include <gtest/gtest.h>

namespace {

TEST(TouchInputTest, ATouchShowsEachPhaseForAFrameAndTheDensityFallsBack) {
  platform::TouchInput input;
  EXPECT_EQ(input.Dpi(), platform::TouchInput::kFallbackDpi);
  input.SetScreen({0, 0}, -3.0f);
  EXPECT_EQ(input.Dpi(), platform::TouchInput::kFallbackDpi);
  using Phase = platform::TouchInput::Phase;
  input.Press(1, {10, 10});
  input.Release(1, {12, 10});  // down and up before a frame
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, Phase::Began);
  input.BeginFrame();
  EXPECT_EQ(input.FindTouch(1)->phase, Phase::Ended);
  EXPECT_EQ(input.FindTouch(1)->position, glm::vec2(12, 10));
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
