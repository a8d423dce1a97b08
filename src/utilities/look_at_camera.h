#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace platform {
class CameraRig;
}

namespace Rodizirezar::Core {

// Keeps its object facing the camera, turned further by an offset. At the camera's own
// position it keeps the way it faces.
class LookAtCamera : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_rotatationOffset", _rotatationOffset);
  }
  void OnEnabled() override;
  void OnEveryFrame() override;

 private:
  glm::vec3 _rotatationOffset{0.0f};  // degrees
  platform::CameraRig* _camera = nullptr;
};

}  // namespace Rodizirezar::Core
