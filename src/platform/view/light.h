#pragma once

#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace platform {

// A light of the scene: its colour and intensity. Plain state; the front end lights the scene
// with the first active one, and with its own light while there is none.
class Light : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("color", color);
    v("intensity", intensity);
  }
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
};

}  // namespace platform
