#pragma once

#include "platform/core/component.h"
#include "platform/view/gradient.h"

namespace platform {

// The trail an object leaves as it moves: how long it lasts and its colour from head (0) to
// tail (1). Plain state.
class TrailRenderer : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("time", time);
    v("colorGradient", colorGradient);
  }
  float time = 1.0f;  // seconds a point of the trail lasts
  Gradient colorGradient = Gradient::Default();
};

}  // namespace platform
