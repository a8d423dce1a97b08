#pragma once

namespace platform {

// The clocks of one frame loop. Game time advances by the scaled frame time; real time by the
// unscaled one. Seconds are doubles so that long plays keep their precision.
struct Time {
  static constexpr double kPhysicsStep = 0.02;

  double gameTime = 0.0;   // seconds of scaled time since the loop started
  double realTime = 0.0;   // seconds of unscaled time since the loop started
  double deltaTime = 0.0;  // scaled length of the current frame
  double unscaledDeltaTime = 0.0;
  double fixedTime = 0.0;  // game time of the current or last physics step
  double timeScale = 1.0;
  int targetFrameRate = -1;  // -1: as fast as the display allows
  long frameCount = 0;
  bool inPhysicsStep = false;

  // Inside a physics step the frame's delta is the fixed step, as components expect.
  double DeltaTime() const { return inPhysicsStep ? kPhysicsStep : deltaTime; }
};

}  // namespace platform
