#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/data/required.h"
#include "platform/motion/tween.h"

namespace platform {
class Transform;
}

// The look of a world marker that catches the eye: while it is shown, its marker bobs up and
// down above its place.
class PointerBounce : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_marker", _marker, platform::Required);
    v("_height", _height);
    v("_period", _period);
  }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  platform::Transform* _marker = nullptr;
  float _height = 0.6f;   // how far the marker rises above its rest position
  float _period = 0.45f;  // seconds of one way up or down
  glm::vec3 _markerRest{0.0f};
  platform::Tween _bob;
};
