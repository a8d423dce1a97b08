#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "shell/level_tracker.h"

namespace Rodizirezar::Core {

// The level state machine: owns the level state, the level number and progress (through its
// tracker) and raises the level events. It checks that each request is legal in the current
// state; it decides nothing about the game itself.
class LevelManager : public platform::Component {
 public:
  enum class LevelStateType { NotPlaying = 0, Playing = 1, Paused = 2, Won = 3, Lost = 4 };

  // True from launch until the preloader's first load is done.
  static inline bool PauseInitialisationDueToPreloading = true;
  static constexpr int _DEFAULT_TARGET_FRAME_RATE = 60;

  template <class V>
  void VisitFields(V& v) {
    v("GoToNextLevelOnLevelWin", GoToNextLevelOnLevelWin);
  }

  bool GoToNextLevelOnLevelWin = true;

  LevelTracker& GetLevelTracker() { return *_tracker; }
  LevelStateType LevelState() const { return m_levelState; }
  // The level in play starts by itself (its level controller starts it a moment after it
  // opens), so nothing asks for a touch to start it.
  bool LevelStartsByItself() const { return _levelStartsByItself; }
  void SetLevelStartsByItself(bool value) { _levelStartsByItself = value; }
  int Level() const { return _tracker->Level(); }
  void SetLevel(int value) { _tracker->SetLevel(value); }
  float Progress() const { return _tracker->Progress(); }
  void SetProgress(float value) { _tracker->SetProgress(value); }
  // Forwarded to the tracker's events of the same names.
  platform::Event<>& OnLevelChange() { return _tracker->OnLevelChange; }
  platform::Event<>& OnProgressChange() { return _tracker->OnProgressChange; }
  bool ShouldCompleteLevelOnLevelComplete() const { return shouldCompleteLevelOnLevelComplete; }

  void Initialize();
  void StartLevel();
  void PauseLevel();
  void ResumeLevel();
  void WinLevel();
  void LoseLevel();
  void CompleteLevel();
  void RestartLevel();

  void GoToNextLevel(bool immediate);
  void GoToNextLevelImmediate();
  void GoToPreviousLevelImmediate();
  void GoToLevelImmediate(int level);
  void UpdateProgress(float progress) { SetProgress(progress); }

  platform::Event<LevelStateType> OnLevelStateChanged;
  platform::Event<> OnLevelInit, OnLevelAwake, OnLevelStart, OnLevelPause, OnLevelResume,
      OnLevelWin, OnLevelLose, OnLevelComplete;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnApplicationQuit() override;

 private:
  void SetLevelState(LevelStateType state);

  std::unique_ptr<LevelTracker> _tracker;
  bool shouldCompleteLevelOnLevelComplete = false;
  LevelStateType m_levelState = LevelStateType::NotPlaying;
  bool _levelStartsByItself = false;
};

const char* LevelStateName(LevelManager::LevelStateType state);

}  // namespace Rodizirezar::Core
