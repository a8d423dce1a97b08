/*
 * Turns state changes, stick movement and the carrying flag into animator triggers, a speed
 * parameter and a layer weight. OnEnabled must come first, since it finds the layer index and
 * subscribes to the joystick.
 */
#include "player/player_animator_controller.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/data/data_error.h"
#include "platform/motion/tween_manager.h"
#include "production/ui_hub_behaviour.h"

void PlayerAnimatorController::OnEnabled() {
  _topLayerIndex = _animator->GetLayerIndex(_topLayerName);
  if (_topLayerIndex < 0)
    platform::ReportDataError(
        *this, "PlayerAnimatorController._animator",
        "the animator has no layer '" + _topLayerName + "' for the carrying pose");
  _pointerMoved = _uiHubBehaviour->Joystick()->OnPointerMove.Subscribe(
      [this](glm::vec2 axes) { OnPointerMove(axes); });
}

void PlayerAnimatorController::OnPointerMove(glm::vec2 axes) {
  // 1 at rest, 2 at full deflection.
  _animator->SetFloat(_moveSpeedMultiplierHash, glm::length(axes) + 1.0f);
}

// Only a change fires a trigger. The state starts as Idle, so setting Idle first does nothing.
void PlayerAnimatorController::SetCurrentState(AnimatorStates value) {
  if (value == _currentState) return;
  _currentState = value;
  if (value == AnimatorStates::Move) _animator->SetTrigger(_moveHash);
  if (value == AnimatorStates::Idle) _animator->SetTrigger(_idleHash);
}

void PlayerAnimatorController::SetTopLayerActive(bool active) {
  if (_topLayerIndex < 0) return;  // reported as bad data when enabled
  const float from = _animator->GetLayerWeight(_topLayerIndex);
  const float to = active ? 1.0f : 0.0f;
  if (from == to) return;
  // The old blend is stopped so that two tweens don't write the same weight; the new one starts
  // from the weight reached so far.
  _changeTopLayerWeightTweener.Kill();
  // The lambdas capture copies, not the controller, because they run after this call returns.
  platform::Animator* animator = _animator;
  const int layer = _topLayerIndex;
  _changeTopLayerWeightTweener =
      Engine()
          .System<platform::TweenManager>()
          .ToFloat([animator, layer] { return animator->GetLayerWeight(layer); },
                   [animator, layer](float weight) { animator->SetLayerWeight(layer, weight); }, to,
                   kTopLayerBlendSeconds)
          .SetTarget(*_animator);
}
