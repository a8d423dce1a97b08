#pragma once

#include <array>
#include <string>
#include <vector>

#include "interface/ui_panel_behaviour.h"
#include "interface/ui_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/motion/tween.h"
#include "platform/view/ui.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

// Shows the interface state that goes with the level state: fades in the canvas groups of the new
// state and fades out those of the old one that the new one does not show. On a won or lost
// level it fills in the completion screen. It also keeps the registry of the panels below it.
class UIStateController : public platform::Component {
 public:
  using LevelStateType = LevelManager::LevelStateType;

  template <class V>
  void VisitFields(V& v) {
    v("UIStateReadyToPlay", UIStateReadyToPlay);
    v("UIStatePlaying", UIStatePlaying);
    v("UIStateWin", UIStateWin);
    v("UIStateLose", UIStateLose);
    v("UIStatePause", UIStatePause);
    v("levelText", levelText);
    v("levelStatusText", levelStatusText);
    v("amountCompleteText", amountCompleteText);
    v("progressFill", progressFill);
    v("tweenDuration", tweenDuration);
    v("fadeInDuration", fadeInDuration);
    v("completeButton", completeButton);
    v("resumeButton", resumeButton);
    v("pauseButton", pauseButton);
  }
  void CheckFields(const platform::JsonFieldReader& read) const;

  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  const std::vector<UIState>& UIStates() const { return uiStates; }
  LevelStateType LastLevelState() const { return lastLevelState; }
  // The percentage the completion screen shows now.
  int ShownPercent() const { return _shownPercent; }
  platform::UIText* LevelStatusText() const { return levelStatusText; }

  void OnLevelStateChanged(LevelStateType levelState);
  void ChangeLevelStateWithForceUpdate(LevelStateType levelState);
  platform::Routine GroupActivationRoutine(platform::CanvasGroup* group, bool activate);
  void WinButtonResponse();
  void ResumeButtonResponse();
  // Pauses a level in play (the pause screen holds the settings' switches); otherwise nothing.
  void PauseButtonResponse();

  // The first registered panel below the controller that is a T.
  template <class T>
  bool TryGetPanel(T*& panel) const {
    for (UIPanelBehaviour* candidate : uiPanels)
      if ((panel = dynamic_cast<T*>(candidate))) return true;
    panel = nullptr;
    platform::LogError("panel not found");
    return false;
  }

  // "x" percent of a progress, counted up: whole percent, rounded up, except that a product a
  // float's error above a whole number is that number.
  static int PercentOf(float progress);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }

 private:
  void UpdateLevelCompletionInfo(LevelStateType levelState);
  void ShowCount(float x);

  UIState UIStateReadyToPlay{LevelStateType::NotPlaying, {}};
  UIState UIStatePlaying{LevelStateType::Playing, {}};
  UIState UIStateWin{LevelStateType::Won, {}};
  UIState UIStateLose{LevelStateType::Lost, {}};
  UIState UIStatePause{LevelStateType::Paused, {}};
  platform::UIText* levelText = nullptr;
  platform::UIText* levelStatusText = nullptr;
  platform::UIText* amountCompleteText = nullptr;
  platform::ProgressRing* progressFill = nullptr;
  float tweenDuration = 1.0f;
  // The buttons of the completion screens and of the pause screen, bound when enabled.
  platform::Button* completeButton = nullptr;
  platform::Button* resumeButton = nullptr;
  platform::Button* pauseButton = nullptr;

  std::vector<UIState> uiStates;
  float fadeInDuration = 0.5f;
  LevelStateType lastLevelState = LevelStateType::NotPlaying;
  bool forceUpdateUI = true;
  std::vector<UIPanelBehaviour*> uiPanels;
  LevelManager* _levelManager = nullptr;
  platform::Tween _countTween;
  float _count = 0.0f;
  int _shownPercent = 0;
  bool _appliedAtCreation = false;
  std::vector<platform::Subscription> _subscriptions;
};

}  // namespace Rodizirezar::Core
