#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/render/png_file.h"

// A framebuffer of its own (colour and depth) to draw a frame into off screen and read it back.
// Needs a current GL context for its whole life.
class OffscreenTarget {
 public:
  static platform::Result<std::unique_ptr<OffscreenTarget>> Create(glm::ivec2 size);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  glm::ivec2 size() const { return _size; }
  // Draws go here until another framebuffer is bound.
  void Bind() const;
  // What was drawn, rows from the top.
  RgbaImage Read() const;

 private:
  OffscreenTarget() = default;

  glm::ivec2 _size{0};
  unsigned _framebuffer = 0, _color = 0, _depth = 0;
};
