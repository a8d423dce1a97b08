#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "app/boot/game.h"

// How the game window runs.
struct WindowOptions {
  glm::ivec2 size{540, 960};  // points; portrait, like a phone
  // Stop after this much game time; negative: when the player closes the window.
  double seconds = -1.0;
  // Log the frame times once a second of real time.
  bool logFrameTimes = false;
  // When set: no window shows; the game runs with fixed 1/60 s frames up to `screenshotAt`
  // seconds of game time, that frame is drawn off screen at `size` into this PNG file, and the
  // program ends.
  std::filesystem::path screenshot;
  double screenshotAt = 2.0;
  // Runs once when the game has started, before the window shows or the picture's frames run:
  // a driver (an input script) that plays the game up to a point. When it fails the run ends
  // with exit code 3 and its message.
  std::function<platform::Status(Game&)> prepare;
  // Ends the game when the run is over; by default it quits (which saves). Returns false when
  // what it had to do failed (the run then ends with exit code 1).
  std::function<bool(Game&)> finish;
};

// Runs the game in a window (or draws its picture) until it ends; returns the exit code, having
// said what went wrong on standard error.
int RunWindow(const Game::Options& gameOptions, const WindowOptions& options);
