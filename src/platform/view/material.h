#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/data/settings_asset.h"

namespace platform {

// Colour properties by name, as a material holds them ("_BaseColor", "_EmissionColor").
struct ColorProperty {
  std::string name;
  glm::vec4 value{1.0f};
  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("value", value);
  }
};

// Sets the named property, adding it when missing.
void SetColorProperty(std::vector<ColorProperty>& properties, const std::string& name,
                      const glm::vec4& value);
// The named property's value; null when there is none.
const glm::vec4* FindColorProperty(const std::vector<ColorProperty>& properties,
                                   const std::string& name);

// A material shared by every renderer that names it (assets/settings/NAME.json): the shader it
// is drawn with and its colour properties. A change shows on all of them at once.
struct Material : SettingsAsset {
  std::string shader;
  std::vector<ColorProperty> colors;

  template <class V>
  void VisitFields(V& v) {
    v("shader", shader);
    v("colors", colors);
  }
  void SetColor(const std::string& property, const glm::vec4& value) {
    SetColorProperty(colors, property, value);
  }
  const glm::vec4* FindColor(const std::string& property) const {
    return FindColorProperty(colors, property);
  }
};

}  // namespace platform
