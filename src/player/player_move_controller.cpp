/*
 * Drives the navigation agent from the joystick and keeps the animator in step with touches and
 * baggage. OnEnabled finds the sibling components and subscribes to the events; the pointer
 * handlers then retarget one tween on _speed, which OnPhysicsStep reads. Construct has to run
 * before OnEnabled, which uses the joystick at once.
 */
#include "player/player_move_controller.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"
#include "platform/motion/tween_manager.h"
#include "player/player_animator_controller.h"
#include "player/player_baggage_controller.h"
#include "production/ui_hub_behaviour.h"

void PlayerMoveController::Construct(UIHubBehaviour* uIHubBehaviour) {
  _joystick = uIHubBehaviour->Joystick();
}

void PlayerMoveController::OnEnabled() {
  _animatorController = platform::RequireOnObject<PlayerAnimatorController>(
      *this, "PlayerMoveController._animatorController");
  _playerBaggageController = platform::RequireOnObject<PlayerBaggageController>(
      *this, "PlayerMoveController._playerBaggageController");
  _navMeshAgent =
      platform::RequireOnObject<platform::NavAgent>(*this, "PlayerMoveController._navMeshAgent");
  // With a component absent nothing is subscribed, so no event reaches a handler that would use a
  // null pointer.
  if (!_animatorController || !_playerBaggageController || !_navMeshAgent) return;
  _pointerDown = _joystick->OnPointerDown.Subscribe([this] { OnPointerDown(); });
  _pointerUp = _joystick->OnPointerUp.Subscribe([this] { OnPointerUp(); });
  _baggageCountChanged = _playerBaggageController->OnCapacityChanged.Subscribe(
      [this](int count) { OnBaggageCountChanged(count); });
}

// The handlers capture this, so they must not outlive the enabled time; OnEnabled subscribes
// afresh.
void PlayerMoveController::OnDisabled() {
  _pointerDown.Reset();
  _pointerUp.Reset();
  _baggageCountChanged.Reset();
}

void PlayerMoveController::OnPhysicsStep() {
  if (!_navMeshAgent) return;  // reported as bad data when enabled
  _navMeshAgent->SetVelocity(
      {_joystick->Horizontal() * _speed, 0.0f, _joystick->Vertical() * _speed});
}

// The old ramp is killed first, or two tweens would write _speed at once. The duration is not
// scaled to the distance: by default a touch at speed 3 takes the same 0.25 seconds to reach 6 as
// one at 0.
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
  _animatorController->SetCurrentState(AnimatorStates::Move);
  RampSpeedTo(_moveSettings->Speed, _moveSettings->AccelerationDuration);
}

void PlayerMoveController::OnPointerUp() {
  _speedTwener.Kill();
  _animatorController->SetCurrentState(AnimatorStates::Idle);
  RampSpeedTo(0.0f, _moveSettings->DecelerationDuration);
}

// Looks at the count, not its direction: a drop from 2 to 1 activates the layer again, and higher
// counts leave it alone.
void PlayerMoveController::OnBaggageCountChanged(int count) {
  if (count == 1) _animatorController->SetTopLayerActive(true);
  if (count == 0) _animatorController->SetTopLayerActive(false);
}
