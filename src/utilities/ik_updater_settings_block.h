#pragma once

#include "platform/data/reflection.h"

namespace Rodizirezar::GameplayComponents {

// How a group of inverse-kinematics goals (the limbs, or the look-at) is switched.
struct IKUpdaterSettingsBlock {
  bool IsActiveOnEnable = false;      // switched on when the component is enabled
  bool SmoothTransitions = false;     // fade the weights instead of switching them
  float SmoothSpeedMultiplier = 1.0f;  // fade speed, in weight per second

  template <class V>
  void VisitFields(V& v) {
    v("IsActiveOnEnable", IsActiveOnEnable);
    v("SmoothTransitions", SmoothTransitions);
    v("SmoothSpeedMultiplier", SmoothSpeedMultiplier);
  }
  void CheckFields(const platform::JsonFieldReader& read) const {
    if (SmoothSpeedMultiplier < 0.0f) read.Reject("SmoothSpeedMultiplier", "must be 0 or above");
  }
};

}  // namespace Rodizirezar::GameplayComponents
