/*
 * Turns stick movement and state changes into animator parameters. Enabling finds the carrying
 * layer and subscribes to the joystick, so Construct must have run before. The stick sets just the
 * speed parameter; SetCurrentState fires the triggers.
 */
#include "player/player_animator_controller.h"

#include <glm/geometric.hpp>

#include "platform/data/data_error.h"
#include "production/ui_hub_behaviour.h"

void PlayerAnimatorController::OnEnabled() {
  if (!_pose.Find(*_animator, _topLayerName))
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

void PlayerAnimatorController::SetCurrentState(AnimatorStates value) {
  // Setting the same state every frame fires nothing more. The first state is Idle, so setting
  // Idle at the start fires no trigger either.
  if (value == _currentState) return;
  _currentState = value;
  if (value == AnimatorStates::Move) _animator->SetTrigger(_moveHash);
  if (value == AnimatorStates::Idle) _animator->SetTrigger(_idleHash);
}
