#include "player/player_move_controller.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween_manager.h"
#include "player/player_animator_controller.h"
#include "player/player_baggage_controller.h"
#include "production/ui_hub_behaviour.h"

void PlayerMoveController::Construct(UIHubBehaviour* uIHubBehaviour) {
  _joystick = uIHubBehaviour->Joystick();
}

void PlayerMoveController::OnEnabled() {
  _animatorController = Object().GetComponent<PlayerAnimatorController>();
  _playerBaggageController = Object().GetComponent<PlayerBaggageController>();
  _navMeshAgent = Object().GetComponent<platform::NavAgent>();
  const std::string where = "PlayerMoveController on " + Object().Path() + ": ";
  if (!_moveSettings)
    platform::LogError(where + "_moveSettings is not set; the player cannot walk");
  if (!_navMeshAgent)
    platform::LogError(where + "no NavAgent on the object; the player cannot walk");
  if (!_joystick)
    platform::LogError(where + "the HUD has no joystick; the player cannot be steered");
  if (_joystick) {
    _pointerDown = _joystick->OnPointerDown.Subscribe([this] { OnPointerDown(); });
    _pointerUp = _joystick->OnPointerUp.Subscribe([this] { OnPointerUp(); });
  }
  if (_playerBaggageController)
    _baggageCountChanged = _playerBaggageController->OnCapacityChanged.Subscribe(
        [this](int count) { OnBaggageCountChanged(count); });
}

void PlayerMoveController::OnDisabled() {
  _pointerDown.Reset();
  _pointerUp.Reset();
  _baggageCountChanged.Reset();
}

void PlayerMoveController::OnPhysicsStep() {
  if (!_navMeshAgent || !_joystick) return;
  _navMeshAgent->SetVelocity(
      {_joystick->Horizontal() * _speed, 0.0f, _joystick->Vertical() * _speed});
}

void PlayerMoveController::RampSpeedTo(float target, float duration) {
  _speedTwener.Kill();
  _speedTwener = Engine()
                     .System<platform::TweenManager>()
                     .ToFloat([this] { return _speed; }, [this](float value) { _speed = value; },
                              target, duration)
                     .SetTarget(*this);
}

void PlayerMoveController::OnPointerDown() {
  _speedTwener.Kill();
  if (_animatorController) _animatorController->SetCurrentState(AnimatorStates::Move);
  if (_moveSettings) RampSpeedTo(_moveSettings->Speed, _moveSettings->AccelerationDuration);
}

void PlayerMoveController::OnPointerUp() {
  _speedTwener.Kill();
  if (_animatorController) _animatorController->SetCurrentState(AnimatorStates::Idle);
  if (_moveSettings) RampSpeedTo(0.0f, _moveSettings->DecelerationDuration);
}

void PlayerMoveController::OnBaggageCountChanged(int count) {
  if (!_animatorController) return;
  if (count == 1) _animatorController->SetTopLayerActive(true);
  if (count == 0) _animatorController->SetTopLayerActive(false);
}
