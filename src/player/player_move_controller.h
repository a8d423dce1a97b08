#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/required.h"
#include "platform/motion/tween.h"
#include "platform/navigation/nav_agent.h"
#include "platform/view/joystick.h"
#include "player/player_move_settings.h"

class PlayerAnimatorController;
class PlayerBaggageController;
class UIHubBehaviour;

// Steers the player with the HUD's joystick: every physics step the navigation agent's velocity
// is the stick's axes times the current speed, stick right along world x and up along world z.
// Touching the stick ramps the speed up to the settings' Speed, releasing it ramps it down; the
// axes drop to 0 on release, so the character stops at once and the ramp only decides where
// the next touch starts from.
class PlayerMoveController : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_moveSettings", _moveSettings, platform::Required);
  }

  void Construct(UIHubBehaviour* uIHubBehaviour);

  // The current speed factor, units per second at full deflection.
  float Speed() const { return _speed; }

  // Listens to the baggage: the first battery blends the carrying pose in, the last one out.
  void OnBaggageCountChanged(int count);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnPhysicsStep() override;

 private:
  void OnPointerDown();
  void OnPointerUp();
  void RampSpeedTo(float target, float duration);

  PlayerMoveSettings* _moveSettings = nullptr;
  PlayerAnimatorController* _animatorController = nullptr;
  PlayerBaggageController* _playerBaggageController = nullptr;
  platform::NavAgent* _navMeshAgent = nullptr;
  platform::Joystick* _joystick = nullptr;
  platform::Tween _speedTwener;
  float _speed = 0.0f;

  platform::Subscription _pointerDown, _pointerUp, _baggageCountChanged;
};
