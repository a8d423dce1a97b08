#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "interface/effects_manager.h"
#include "interface/input_manager.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/view/ui.h"
#include "shell/level_manager.h"
#include "utilities/gameplay_time_counter.h"

// A sample level of the feedback effects and time control: a tap on the level shows a pop-up
// and a reward burst from where it landed, with a short freeze; a win throws confetti and slows
// time down for a moment; a loss shakes the camera. The countdown loses the level when it runs
// out.
class EffectsShowcase : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("countdown", countdown);
    v("rewardCount", rewardCount);
    v("slowMotionScale", slowMotionScale);
  }
  void CheckFields(const platform::JsonFieldReader& read) const;

  void Construct(Rodizirezar::Core::EffectsManager* effectsManager,
                 Rodizirezar::Core::LevelManager* levelManager,
                 Rodizirezar::Core::InputManager* inputManager) {
    _effectsManager = effectsManager;
    _levelManager = levelManager;
    _inputManager = inputManager;
  }

  // A tap at a screen point (x right, y up, in the screen's points).
  void Tap(glm::vec2 screenPoint);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnEveryFrame() override;

  Rodizirezar::GameplayComponents::TimeCounter* countdown = nullptr;
  int rewardCount = 8;
  float slowMotionScale = 0.25f;

 private:
  void Won();
  void Lost();

  Rodizirezar::Core::EffectsManager* _effectsManager = nullptr;
  Rodizirezar::Core::LevelManager* _levelManager = nullptr;
  Rodizirezar::Core::InputManager* _inputManager = nullptr;
  std::vector<platform::Subscription> _subscriptions;
};
