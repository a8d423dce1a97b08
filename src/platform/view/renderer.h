#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace platform {

// What a front end draws for an object: a shape, a colour and named material properties
// (a dust opacity, say). Plain state; headless, nothing draws it.
class Renderer : public Component {
 public:
  enum class Shape { Box = 0, Cylinder = 1, Sphere = 2, Quad = 3 };

  template <class V>
  void VisitFields(V& v) {
    v("shape", shape);
    v("color", color);
    v("materialFloats", _floatsList);
  }

  Shape shape = Shape::Box;
  glm::vec4 color{1.0f};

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
};

}  // namespace platform
