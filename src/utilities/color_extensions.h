#pragma once

#include <vector>

#include <glm/vec4.hpp>

namespace Rodizirezar::Core {

struct ColorExtensions {
  // The overlay laid over the colour by its alpha. The colours are weighed as
  // color × (1 − overlay alpha) × color alpha + overlay × overlay alpha; the alpha is the
  // coverage of both, overlay alpha + color alpha × (1 − overlay alpha), so that anything over
  // an opaque colour stays opaque.
  static glm::vec4 NormalBlend(const glm::vec4& color, const glm::vec4& overlayColor) {
    const float over = overlayColor.a;
    glm::vec4 out;
    for (int i = 0; i < 3; ++i) out[i] = color[i] * (1.0f - over) * color.a + overlayColor[i] * over;
    out.a = over + color.a * (1.0f - over);
    return out;
  }
  // The values of a dictionary in its own order.
  template <class Map>
  static std::vector<typename Map::mapped_type> ValuesToArray(const Map& dictionary) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(dictionary.size());
    for (const auto& entry : dictionary) values.push_back(entry.second);
    return values;
  }
};

}  // namespace Rodizirezar::Core
