#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/view/material.h"

namespace platform {

// What a front end draws for an object: a shape, a colour, named material properties (a dust
// opacity, say) and optionally a material shared with other renderers, or a model of the front
// end's own by name, drawn in the shape's place. Plain state; headless, nothing draws it.
class Renderer : public Component {
 public:
  enum class Shape { Box = 0, Cylinder = 1, Sphere = 2, Quad = 3 };
  // The colour properties a front end draws with: the surface colour in place of `color`, and a
  // glow that brightens it.
  static constexpr const char* kBaseColor = "_BaseColor";
  static constexpr const char* kEmissionColor = "_EmissionColor";

  template <class V>
  void VisitFields(V& v) {
    v("shape", shape);
    v("color", color);
    v("materialFloats", _floatsList);
    v("material", sharedMaterial);
    v("materialColors", _colors);
    v("model", model);
  }

  Shape shape = Shape::Box;
  std::string model;  // empty: the shape
  glm::vec4 color{1.0f};
  Material* sharedMaterial = nullptr;  // shared with every renderer that names it, or none

  // Colour properties of the renderer's own copy of its material: set here, they hide the
  // shared material's ones of the same name for this renderer alone.
  void SetColor(const std::string& property, const glm::vec4& value) {
    SetColorProperty(_colors, property, value);
  }
  // The renderer's own value, else the shared material's; null when neither has one.
  const glm::vec4* FindColor(const std::string& property) const {
    if (const glm::vec4* own = FindColorProperty(_colors, property)) return own;
    return sharedMaterial ? sharedMaterial->FindColor(property) : nullptr;
  }

  void SetFloat(const std::string& property, float value) { _floats[property] = value; }
  float GetFloat(const std::string& property, float fallback = 0.0f) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? fallback : it->second;
  }
  const std::map<std::string, float>& Floats() const { return _floats; }

  void OnCreated() override {
    for (const auto& entry : _floatsList) _floats[entry.name] = entry.value;
  }

  struct FloatProperty {
    std::string name;
    float value = 0.0f;
    template <class V>
    void VisitFields(V& v) {
      v("name", name);
      v("value", value);
    }
  };

 private:
  std::vector<FloatProperty> _floatsList;  // initial values as the data sets them
  std::map<std::string, float> _floats;
  std::vector<ColorProperty> _colors;
};

}  // namespace platform
