/*
 * Finds one animator layer by name and tweens its weight to 0 or 1. Until Find succeeds the index
 * is -1, and SetActive returns before it touches the animator.
 */
#include "player/carrying_pose.h"

#include "platform/core/engine.h"
#include "platform/motion/animator.h"
#include "platform/motion/tween_manager.h"

bool CarryingPose::Find(platform::Animator& animator, const std::string& layerName) {
  _animator = &animator;
  _topLayerIndex = animator.GetLayerIndex(layerName);
  return _topLayerIndex >= 0;
}

void CarryingPose::SetActive(bool active) {
  const float to = active ? 1.0f : 0.0f;
  if (_topLayerIndex < 0 || _animator->GetLayerWeight(_topLayerIndex) == to) return;
  // Ends a blend still under way, or two tweens would write the same weight.
  _changeTopLayerWeightTweener.Kill();
  platform::Animator* animator = _animator;
  const int layer = _topLayerIndex;
  _changeTopLayerWeightTweener =
      animator->Engine()
          .System<platform::TweenManager>()
          .ToFloat([animator, layer] { return animator->GetLayerWeight(layer); },
                   [animator, layer](float weight) { animator->SetLayerWeight(layer, weight); }, to,
                   kBlendSeconds)
          .SetTarget(*animator);
}
