#include "app/window/frame_times.h"

#include <gtest/gtest.h>

namespace {

// A line once a second of frames is in, with their averages and the slowest, then a fresh count.
TEST(FrameTimes, SaysEachSecondOfFramesOnce) {
  FrameTimes times;
  for (int i = 0; i < 49; ++i) EXPECT_FALSE(times.Add(0.004, 0.02));
  const auto line = times.Add(0.004, 0.03);  // the fiftieth frame: 1.01 s in
  ASSERT_TRUE(line);
  EXPECT_EQ(*line,
            "frames: 50 in 1.01 s, a frame 20.20 ms (play 4.00 ms, drawing and swap 16.20 ms), "
            "slowest 30.00 ms");
  EXPECT_FALSE(times.Add(0.004, 0.02)) << "the next second starts from nothing";
}

}  // namespace
