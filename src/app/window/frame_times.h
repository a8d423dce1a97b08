#pragma once

#include <optional>
#include <string>

// The window's frame times over each second of real time: how long play took and how long the
// whole frame took (play, drawing the farm and the interface, and the swap), on average and at
// worst. Plain arithmetic, so that a run can say how fast it really draws.
class FrameTimes {
 public:
  // One frame: the seconds its play (the game's step) took and the seconds the whole frame took.
  // Once a second of frames is in, returns its line for the log and starts the next second.
  std::optional<std::string> Add(double playSeconds, double frameSeconds);

 private:
  double _play = 0.0, _whole = 0.0, _slowest = 0.0;
  int _frames = 0;
};
