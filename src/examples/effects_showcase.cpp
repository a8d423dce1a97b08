/*
 * Turns taps, wins and losses into visual effects and changes of the time scale. Enabling
 * subscribes to the level's two outcomes and to taps, while a check in each frame turns an expired
 * countdown into a loss. Effects that last run as routines on this component, and disabling drops
 * the subscriptions and restores the time scale.
 */
#include "examples/effects_showcase.h"

#include <string>

#include "interface/pop_up_panel.h"
#include "platform/core/engine.h"
#include "platform/data/reflection.h"
#include "utilities/routine_processors_collection.h"
#include "utilities/time_controller.h"

using Rodizirezar::Core::LevelManager;
using Rodizirezar::Core::TimeController;

namespace {

constexpr float kHitStopScale = 0.05f;
constexpr float kHitStopSeconds = 0.12f;
constexpr float kSlowMotionSeconds = 1.5f;  // real time at the slow scale
// A loss slows time less than a tap does, but for longer: scale 0.2 for 0.6 against 0.05 for 0.12.
constexpr float kLossFreezeScale = 0.2f;
constexpr float kLossFreezeSeconds = 0.6f;

}  // namespace

void EffectsShowcase::CheckFields(const platform::JsonFieldReader& read) const {
  if (rewardCount < 0 || rewardCount > 100)
    read.Reject("rewardCount", std::to_string(rewardCount) + " is not 0 to 100");
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  if (!(slowMotionScale >= 0.0f && slowMotionScale <= 1.0f))
    read.Reject("slowMotionScale", platform::NumberText(slowMotionScale) + " is not 0 to 1");
}

void EffectsShowcase::OnEnabled() {
  _subscriptions.push_back(_levelManager->OnLevelWin.Subscribe([this] { Won(); }));
  _subscriptions.push_back(_levelManager->OnLevelLose.Subscribe([this] { Lost(); }));
  _subscriptions.push_back(_inputManager->OnTap([this](glm::vec2 at) { Tap(at); }));
}

void EffectsShowcase::OnDisabled() {
  _subscriptions.clear();
  // A freeze or a slow motion cut short with the level must not outlive it.
  TimeController::ResetTimeScale();
}

// A countdown stopped with 3 seconds left does not lose the level, since both conditions must
// hold. Without a countdown this does nothing.
void EffectsShowcase::OnEveryFrame() {
  // The countdown ran out while the level was being played.
  if (countdown && !countdown->IsCounting() && countdown->GetSeconds() <= 0.0f &&
      _levelManager->LevelState() == LevelManager::LevelStateType::Playing)
    _levelManager->LoseLevel();
}

void EffectsShowcase::Tap(glm::vec2 screenPoint) {
  if (_levelManager->LevelState() != LevelManager::LevelStateType::Playing) return;
  // The text needs an active panel to convert the point into its container's coordinates. Without
  // one only the text is left out; the burst, progress and freeze still follow.
  if (auto* panel = Engine().FindFirstActive<Rodizirezar::Core::PopUpPanel>())
    _effectsManager->ShowTextScreenSpace("+" + std::to_string(rewardCount),
                                         panel->ScreenToContainer(screenPoint), -1);
  _effectsManager->ShowRewardBurstScreenSpace(rewardCount, screenPoint, std::nullopt, -1);
  _levelManager->SetProgress(_levelManager->Progress() + 0.1f);
  StartRoutine(TimeController::TimeFreezeProcess(kHitStopScale, kHitStopSeconds));
}

void EffectsShowcase::Won() {
  _effectsManager->PlayConfetti(Rodizirezar::Core::ConfettiType::Confetti_1);
  _effectsManager->ShowTextScreenSpace("Level complete!", -1);
  // Three steps, each started by the one before: slow down, hold, return to scale 1. The hold is
  // counted in real time because scaled time would stretch it: at scale 0.25, 1.5 scaled seconds
  // last 6 real ones, and at 0, which CheckFields allows, they would never pass.
  TimeController::ChangeTimeScale(*this, slowMotionScale, 0.4f, [this] {
    StartRoutine(Rodizirezar::Core::RoutineProcessorsCollection::InvokeAfterRealtime(
        kSlowMotionSeconds, [this] { TimeController::ChangeTimeScale(*this, 1.0f, 0.4f); }));
  });
}

void EffectsShowcase::Lost() {
  _effectsManager->ShakeCamera(Rodizirezar::Core::CameraImpulseType::Heavy);
  StartRoutine(TimeController::TimeFreezeProcess(kLossFreezeScale, kLossFreezeSeconds));
  _effectsManager->ShowTextScreenSpace("Time's up", glm::vec4(1.0f, 0.35f, 0.3f, 1.0f), -1);
}
