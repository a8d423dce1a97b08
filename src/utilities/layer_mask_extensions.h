#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace Rodizirezar::Core {

// A set of layers, one bit each (layer L is bit L).
struct LayerMask {
  std::uint32_t value = 0;
};

// Whether a mask holds a layer. Every layer from 0 to 31 is reported, 31 included; a layer
// outside 0..31 is in no mask.
struct LayerMaskExtensions {
  static bool Contains(LayerMask mask, int layer) {
    if (layer < 0 || layer >= platform::SceneObject::kLayerCount) return false;
    return (mask.value & (std::uint32_t{1} << layer)) != 0;
  }
  static bool Contains(LayerMask mask, const platform::SceneObject& object) {
    return Contains(mask, object.Layer());
  }
  static bool Contains(LayerMask mask, const platform::Component& component) {
    return Contains(mask, component.Object().Layer());
  }
  // Whether the masks share a layer.
  static bool Contains(LayerMask mask, LayerMask other) { return (mask.value & other.value) != 0; }
};

}  // namespace Rodizirezar::Core
