/*
 * Finds and sets colours in a plain list by comparing names in order, so the first match counts if
 * a name occurs twice.
 */
#include "platform/view/material.h"

namespace platform {

void SetColorProperty(std::vector<ColorProperty>& properties, const std::string& name,
                      const glm::vec4& value) {
  for (ColorProperty& property : properties) {
    if (property.name == name) {
      property.value = value;
      return;
    }
  }
  properties.push_back({name, value});
}

// The result points into the vector, so adding a property may leave it dangling.
const glm::vec4* FindColorProperty(const std::vector<ColorProperty>& properties,
                                   const std::string& name) {
  for (const ColorProperty& property : properties)
    if (property.name == name) return &property.value;
  return nullptr;
}

}  // namespace platform
