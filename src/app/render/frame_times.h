#pragma once

#include <optional>
#include <string>

// The window's frame times over each second of real time: how long each stage of a frame took
// and how long the whole frame took, on average, and the slowest frame. Plain arithmetic, so
// that a run can say how fast it really draws and where the time goes.
class FrameTimes {
 public:
  // The seconds of one frame's stages. A GL may only queue the drawing as it is asked for and do
  // it when the frame is shown, so the swap holds whatever drawing is still left to do.
  struct Frame {
    double play = 0.0;       // the game's step
    double farm = 0.0;       // drawing the farm
    double interface = 0.0;  // laying out and drawing the interface
    double swap = 0.0;       // showing the frame
    double whole = 0.0;      // the whole frame, the above and the rest (input, sounds)
  };

  // Once a second of frames is in, returns its line for the log and starts the next second.
  std::optional<std::string> Add(const Frame& frame);

 private:
  Frame _sum;
  double _slowest = 0.0;
  int _frames = 0;
};
