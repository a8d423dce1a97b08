#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/required.h"
#include "platform/motion/animator.h"
#include "player/animator_states.h"
#include "player/carrying_pose.h"

class UIHubBehaviour;

// Drives the player's animator: idle or walking, the walk played faster with the stick's
// deflection, and the upper-body carrying layer blended in while batteries are carried.
class PlayerAnimatorController : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_animator", _animator, platform::Required);
  }

  void Construct(UIHubBehaviour* uIHubBehaviour) { _uiHubBehaviour = uIHubBehaviour; }

  AnimatorStates CurrentState() const { return _currentState; }
  // A different state fires the trigger of its name ("Idle", "Move"; nothing for Work).
  void SetCurrentState(AnimatorStates value);
  // Blends the carrying layer to 1 (active) or 0 over half a second; nothing when it is there.
  void SetTopLayerActive(bool active) { _pose.SetActive(active); }

  platform::Animator* Animator() const { return _animator; }

  void OnEnabled() override;
  void OnDisabled() override { _pointerMoved.Reset(); }

 private:
  void OnPointerMove(glm::vec2 axes);

  platform::Animator* _animator = nullptr;
  UIHubBehaviour* _uiHubBehaviour = nullptr;
  AnimatorStates _currentState = AnimatorStates::Idle;
  CarryingPose _pose;
  int _idleHash = platform::Animator::StringToHash("Idle");
  int _moveHash = platform::Animator::StringToHash("Move");
  int _moveSpeedMultiplierHash = platform::Animator::StringToHash("MoveSpeedMultiplier");
  std::string _topLayerName = "TopLayer";
  platform::Subscription _pointerMoved;
};
