#pragma once

#include <string>

#include "platform/motion/tween.h"

namespace platform {
class Animator;
}

// The layer of a carrier's animator (the player's, a helper's) that shows it carrying,
// blended in while it carries batteries and out when it carries none.
class CarryingPose {
 public:
  static constexpr float kBlendSeconds = 0.5f;

  // Finds the layer by name; false when the animator has no such layer, and the pose then
  // never changes.
  bool Find(platform::Animator& animator, const std::string& layerName);
  // Blends the layer to 1 (active) or 0 over kBlendSeconds; nothing when it is there already.
  void SetActive(bool active);

 private:
  platform::Animator* _animator = nullptr;
  int _topLayerIndex = -1;
  platform::Tween _changeTopLayerWeightTweener;
};
