/*
 * Adds up the stage times of successive frames until they come to a second, then turns the sums
 * into one line of averages and starts again from zero.
 */
#include "app/render/frame_times.h"

#include <algorithm>
#include <cstdio>

std::optional<std::string> FrameTimes::Add(const Frame& frame) {
  _sum.play += frame.play;
  _sum.farm += frame.farm;
  _sum.interface += frame.interface;
  _sum.swap += frame.swap;
  _sum.whole += frame.whole;
  _slowest = std::max(_slowest, frame.whole);
  ++_frames;
  if (_sum.whole < 1.0) return std::nullopt;
  // Turns a sum in seconds into milliseconds a frame: for 50 frames it is 20, so a sum of 1.0 s
  // reads 20 ms.
  const double ms = 1e3 / static_cast<double>(_frames);
  char line[200];
  std::snprintf(line, sizeof line,
                "frames: %d in %.2f s, a frame %.2f ms (play %.2f ms, farm %.2f ms, interface "
                "%.2f ms, swap %.2f ms), slowest %.2f ms",
                _frames, _sum.whole, _sum.whole * ms, _sum.play * ms, _sum.farm * ms,
                _sum.interface * ms, _sum.swap * ms, _slowest * 1e3);
  *this = FrameTimes();
  return std::string(line);
}
