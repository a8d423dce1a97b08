#pragma once

#include <glm/vec4.hpp>

namespace platform {

// Settings of the drawn scene that belong to no object: the fog. An engine system; plain state
// that the front end reads. Off until something switches it on.
struct RenderSettings {
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
};

}  // namespace platform
