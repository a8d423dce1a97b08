#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// A colour gradient over 0..1: colour keys and alpha keys, each at a time. Between two keys the
// value is blended linearly; before the first key and after the last it holds that key's value.
// Keys need not be sorted. No colour keys reads as white, no alpha keys as opaque.
struct Gradient {
  struct ColorKey {
    glm::vec3 color{1.0f};
    float time = 0.0f;
    template <class V>
    void VisitFields(V& v) {
      v("color", color);
      v("time", time);
    }
    bool operator==(const ColorKey&) const = default;
  };
  struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    template <class V>
    void VisitFields(V& v) {
      v("alpha", alpha);
      v("time", time);
    }
    bool operator==(const AlphaKey&) const = default;
  };

  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;

  template <class V>
  void VisitFields(V& v) {
    v("colorKeys", colorKeys);
    v("alphaKeys", alphaKeys);
  }
  bool operator==(const Gradient&) const = default;

  // The colour and alpha at a time (clamped to 0..1; NaN reads as 0).
  glm::vec4 Evaluate(float time) const;

  // White to white, opaque: two colour keys and two alpha keys at 0 and 1.
  static Gradient Default();
};

}  // namespace platform
