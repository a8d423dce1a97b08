#pragma once

#include <optional>

#include <glm/vec3.hpp>

namespace platform {
class Engine;
}

// What the open scenes themselves say about how the farm view looks, read from plain state:
// each part is empty where the scenes say nothing and the window's own look stands.
struct SceneLook {
  std::optional<glm::vec3> background;  // the first active camera's background colour
  std::optional<glm::vec3> sunColor;    // the first active light's colour times its intensity
  std::optional<glm::vec3> fogColor;    // the fog's colour, while the fog is on
};

SceneLook LookOf(platform::Engine& engine);
