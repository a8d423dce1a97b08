#pragma once

#include <string>

#include "platform/view/renderer.h"

namespace platform {

// A flat picture in the world: a renderer drawn as a quad, with the name of the picture it
// shows (empty: none) tinted by its colour.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() { shape = Shape::Quad; }
  template <class V>
  void VisitFields(V& v) {
    Renderer::VisitFields(v);
    v("sprite", sprite);
  }
  std::string sprite;
};

}  // namespace platform
