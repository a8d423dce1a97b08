#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/result.h"

struct SDL_Window;

// An SDL window with an OpenGL 3.3 core context made current on it. High-DPI aware: the
// drawable (pixels) may be larger than the window (points). Only one may be open at a time.
class GlWindow {
 public:
  struct Settings {
    std::string title = "Ampfield";
    glm::ivec2 size{540, 960};  // points
    bool hidden = false;        // for pictures and benchmarks drawn off screen
  };

  // Fails (no display, no GL 3.3) with a message that says why.
  static platform::Result<std::unique_ptr<GlWindow>> Open(const Settings& settings);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* window() const { return _window; }
  glm::ivec2 drawableSize() const;
  glm::vec2 windowSize() const;
  void Swap();

 private:
  GlWindow() = default;

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
};
