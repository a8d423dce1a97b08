#pragma once

#include <memory>
#include <vector>

#include "app/render/shadow_reach.h"

#include "platform/core/result.h"

// A square depth texture to draw the sun's view into and to read a texel at a time, the reader
// comparing depths itself. Needs a current GL context for its whole life.
class ShadowMap {
 public:
  static platform::Result<std::unique_ptr<ShadowMap>> Create(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  int size() const { return _size; }
  // Binds the map's framebuffer with its viewport and clears it to the farthest depth.
  void BeginDrawing() const;
  // The same, the depth in the given rectangles of texels copied from another map of the same
  // size instead, and the rest as it was.
  void BeginDrawingOver(const ShadowMap& base, const std::vector<PixelRect>& copied) const;
  // Binds the depth texture to a texture unit, for the lit pass to sample.
  void BindTexture(int unit) const;

 private:
  ShadowMap() = default;
  int _size = 0;
  unsigned _framebuffer = 0, _texture = 0;
};
