/*
 * Turns level state into interface changes: a state change fades canvas groups in and out, and a
 * won or lost level also starts a count-up of its progress. Control enters through the level
 * manager's event and the buttons, subscribed to when the component is enabled. The first event
 * goes through all the states; later ones touch just the new and the previous state.
 * GroupActivationRoutine carries a single group to its final opacity.
 */
#include "interface/ui_state_controller.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/data/reflection.h"
#include "platform/motion/tween_manager.h"

namespace Rodizirezar::Core {

// The negated comparison also rejects a NaN, for which >= is false; a plain < 0 test would let it
// through.
void UIStateController::CheckFields(const platform::JsonFieldReader& read) const {
  if (!(fadeInDuration >= 0.0f)) read.Reject("fadeInDuration", "must be 0 seconds or more");
  if (!(tweenDuration >= 0.0f)) read.Reject("tweenDuration", "must be 0 seconds or more");
}

// The small subtraction comes before the rounding up: 0.151 gives about 15.099 and shows 16, while
// 0 gives -0.001, which rounds up to 0.
int UIStateController::PercentOf(float progress) {
  // 0.15f * 100 is 15.0000006: counted up naively it would show 16.
  return static_cast<int>(std::ceil(static_cast<double>(progress) * 100.0 - 1e-3));
}

void UIStateController::OnCreated() {
  uiStates = {UIStateReadyToPlay, UIStatePlaying, UIStateWin, UIStateLose, UIStatePause};
  for (UIPanelBehaviour* panel : Object().GetComponentsInChildren<UIPanelBehaviour>(true)) {
    uiPanels.push_back(panel);
    panel->Register();
  }
}

void UIStateController::OnEnabled() {
  // The state at creation is applied once the controller can run its fades.
  if (!_appliedAtCreation) {
    _appliedAtCreation = true;
    ChangeLevelStateWithForceUpdate(LevelStateType::NotPlaying);
  }
  if (_levelManager)
    _subscriptions.push_back(_levelManager->OnLevelStateChanged.Subscribe(
        [this](LevelStateType state) { OnLevelStateChanged(state); }));
  if (completeButton)
    _subscriptions.push_back(completeButton->OnClick.Subscribe([this] { WinButtonResponse(); }));
  if (resumeButton)
    _subscriptions.push_back(resumeButton->OnClick.Subscribe([this] { ResumeButtonResponse(); }));
  if (pauseButton)
    _subscriptions.push_back(pauseButton->OnClick.Subscribe([this] { PauseButtonResponse(); }));
}

void UIStateController::ChangeLevelStateWithForceUpdate(LevelStateType levelState) {
  int newStateIndex = -1;
  for (std::size_t i = 0; i < uiStates.size() && newStateIndex < 0; ++i)
    if (uiStates[i].LevelStateType == levelState) newStateIndex = static_cast<int>(i);
  // The exit calls get the new index, so a group that the new state shows as well is spared. A
  // level state found nowhere leaves the index at -1, and every state then fades its groups out.
  for (const UIState& state : uiStates) {
    if (state.LevelStateType == levelState)
      state.OnEnterState(*this);
    else
      state.OnExitState(*this, newStateIndex);
  }
  if (levelState == LevelStateType::Won || levelState == LevelStateType::Lost)
    UpdateLevelCompletionInfo(levelState);
}

void UIStateController::OnLevelStateChanged(LevelStateType levelState) {
  if (forceUpdateUI) {
    forceUpdateUI = false;
    ChangeLevelStateWithForceUpdate(levelState);
  } else {
    // No state names the new level state: the old groups all fade out.
    int newStateIndex = -1;
    for (std::size_t i = 0; i < uiStates.size(); ++i)
      if (uiStates[i].LevelStateType == levelState) {
        uiStates[i].OnEnterState(*this);
        newStateIndex = static_cast<int>(i);
      }
    if (levelState != lastLevelState)
      for (const UIState& state : uiStates)
        if (state.LevelStateType == lastLevelState) state.OnExitState(*this, newStateIndex);
    if (levelState == LevelStateType::Won || levelState == LevelStateType::Lost)
      UpdateLevelCompletionInfo(levelState);
  }
  lastLevelState = levelState;
}

platform::Routine UIStateController::GroupActivationRoutine(platform::CanvasGroup* group,
                                                            bool activate) {
  // The group may be destroyed while the routine waits for a frame, so this weak token is checked
  // after each wait, before the group is touched.
  const std::weak_ptr<void> alive = group->Lifetime();
  double t = 0.0;
  const float startAlpha = group->Alpha();
  const float finalAlpha = activate ? 1.0f : 0.0f;
  if (activate && !group->Object().ActiveSelf()) {
    group->SetAlpha(0.0f);
    group->interactable = false;
    group->blocksRaycasts = false;
    group->Object().SetActive(true);
  }
  // Real time: a paused game (time scale 0) still fades its pause screen in. A duration of 0
  // shows the final opacity at once.
  while (fadeInDuration > 0.0f && t <= fadeInDuration) {
    if (alive.expired()) co_return;
    group->SetAlpha(std::lerp(startAlpha, finalAlpha, static_cast<float>(t / fadeInDuration)));
    t += Time().unscaledDeltaTime;
    co_await platform::NextFrame();
  }
  if (alive.expired()) co_return;
  // The loop's last step can fall short of the final opacity: with 0.5 s, a step at 0.49 s leaves
  // 0.98 when fading from 0 to 1. This line lands on it exactly.
  group->SetAlpha(finalAlpha);
  group->blocksRaycasts = activate;
  group->interactable = activate;
}

void UIStateController::WinButtonResponse() {
  const LevelStateType state = _levelManager->LevelState();
  if (state == LevelStateType::Won || state == LevelStateType::Lost) _levelManager->CompleteLevel();
}

void UIStateController::ResumeButtonResponse() { _levelManager->ResumeLevel(); }

void UIStateController::PauseButtonResponse() {
  if (_levelManager->LevelState() == LevelStateType::Playing) _levelManager->PauseLevel();
}

void UIStateController::ShowCount(float x) {
  _count = x;
  if (progressFill) progressFill->SetFill(1.0f - x);
  _shownPercent = PercentOf(x);
  if (amountCompleteText) amountCompleteText->SetText(std::to_string(_shownPercent) + "%");
}

void UIStateController::UpdateLevelCompletionInfo(LevelStateType levelState) {
  if (levelText) levelText->SetText("Level " + std::to_string(_levelManager->Level()));
  if (levelStatusText)
    levelStatusText->SetText(levelState == LevelStateType::Won ? "COMPLETE!" : "FAILED!");
  _shownPercent = 0;
  if (amountCompleteText) amountCompleteText->SetText("0%");
  if (progressFill) progressFill->SetFill(1.0f);
  const float progress = _levelManager->Progress();
  // The old tween has to stop before _count returns to 0, or it would write over the new count.
  // The duration grows with the progress: with tweenDuration at 1, a progress of 0.4 takes 0.4 s.
  _countTween.Kill();
  _count = 0.0f;
  _countTween = Engine()
                    .System<platform::TweenManager>()
                    .ToFloat([this] { return _count; }, [this](float x) { ShowCount(x); }, progress,
                             tweenDuration * progress)
                    .SetTarget(*this);
}

}  // namespace Rodizirezar::Core
