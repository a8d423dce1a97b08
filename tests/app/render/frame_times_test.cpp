#include "app/render/frame_times.h"

#include <gtest/gtest.h>

namespace {

// A line once a second of frames is in, with each stage's average and the slowest, then a
// fresh count.
TEST(FrameTimes, SaysEachSecondOfFramesOnce) {
  FrameTimes times;
  const FrameTimes::Frame usual{0.004, 0.008, 0.003, 0.004, 0.02};
  for (int i = 0; i < 49; ++i) EXPECT_FALSE(times.Add(usual));
  FrameTimes::Frame slow = usual;
  slow.swap = 0.014;
  slow.whole = 0.03;
  const auto line = times.Add(slow);  // the fiftieth frame: 1.01 s in
  ASSERT_TRUE(line);
  EXPECT_EQ(*line,
            "frames: 50 in 1.01 s, a frame 20.20 ms (play 4.00 ms, farm 8.00 ms, interface "
            "3.00 ms, swap 4.20 ms), slowest 30.00 ms");
  EXPECT_FALSE(times.Add(usual)) << "the next second starts from nothing";
}

}  // namespace
