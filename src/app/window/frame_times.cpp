/*
 * Sums frame times until they reach a second, then reports averages and starts over.
 */
#include "app/window/frame_times.h"

#include <algorithm>
#include <cstdio>

std::optional<std::string> FrameTimes::Add(double playSeconds, double frameSeconds) {
  _play += playSeconds;
  _whole += frameSeconds;
  _slowest = std::max(_slowest, frameSeconds);
  ++_frames;
  if (_whole < 1.0) return std::nullopt;
  const double n = static_cast<double>(_frames);
  char line[160];
  // For example, 50 frames over 1.0 s with 0.2 s of play give 20 ms a frame: play 4 ms, the rest
  // 16 ms.
  std::snprintf(line, sizeof line,
                "frames: %d in %.2f s, a frame %.2f ms (play %.2f ms, drawing and swap %.2f ms), "
                "slowest %.2f ms",
                _frames, _whole, _whole / n * 1e3, _play / n * 1e3, (_whole - _play) / n * 1e3,
                _slowest * 1e3);
  *this = FrameTimes();
  return std::string(line);
}
