#pragma once

#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace platform {

// The camera a scene is drawn through, as far as its own settings go: the colour its frame is
// cleared to. Plain state; the front end clears with the first active one's colour, and with a
// colour of its own while there is none.
class Camera : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("backgroundColor", backgroundColor);
  }
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace platform
