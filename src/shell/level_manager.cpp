/*
 * Moves a level through its states and raises an event at each step; a start, pause, resume, win
 * or loss that does not fit the current state is refused. The level number lives in the tracker,
 * which OnCreated must make before anything asks for it. Moving on can wait in
 * shouldCompleteLevelOnLevelComplete: a win or GoToNextLevel(false) sets it, CompleteLevel or
 * quitting acts on it, and a loss or a direct jump clears it.
 */
#include "shell/level_manager.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace Rodizirezar::Core {

const char* LevelStateName(LevelManager::LevelStateType state) {
  switch (state) {
    case LevelManager::LevelStateType::NotPlaying:
      return "NotPlaying";
    case LevelManager::LevelStateType::Playing:
      return "Playing";
    case LevelManager::LevelStateType::Paused:
      return "Paused";
    case LevelManager::LevelStateType::Won:
      return "Won";
    case LevelManager::LevelStateType::Lost:
      return "Lost";
  }
  return "?";
}

void LevelManager::OnCreated() {
  _tracker = std::make_unique<LevelTracker>(Prefs());
  _tracker->Initialize();
}

void LevelManager::OnFirstFrame() {
  Engine().Time().targetFrameRate = _DEFAULT_TARGET_FRAME_RATE;
  // During the first preload the preloader calls Initialize itself; calling it here too would
  // raise OnLevelInit twice.
  if (!PauseInitialisationDueToPreloading) Initialize();
}

void LevelManager::OnApplicationQuit() {
  // A won level that was never completed still counts: the next launch starts at the next level.
  if (shouldCompleteLevelOnLevelComplete) GoToNextLevelImmediate();
}

void LevelManager::SetLevelState(LevelStateType state) {
  const LevelStateType old = m_levelState;
  m_levelState = state;
  // Raised after the state is stored, so listeners read the new one.
  if (old != state) OnLevelStateChanged.Raise(state);
}

void LevelManager::Initialize() {
  SetLevelState(LevelStateType::NotPlaying);
  OnLevelInit.Raise();
}

void LevelManager::StartLevel() {
  if (m_levelState != LevelStateType::NotPlaying) return;
  OnLevelAwake.Raise();
  OnLevelStart.Raise();
  // Set after both events, so their listeners still see NotPlaying and a WinLevel call from them
  // is ignored.
  SetLevelState(LevelStateType::Playing);
}

void LevelManager::PauseLevel() {
  if (m_levelState != LevelStateType::Playing) {
    platform::LogWarning(
        "The game has not been stopped. You can only stop the game during the game!!!");
    return;
  }
  OnLevelPause.Raise();
  SetLevelState(LevelStateType::Paused);
}

void LevelManager::ResumeLevel() {
  if (m_levelState != LevelStateType::Paused) {
    platform::LogWarning(
        "The game has not been restarted. You can only resume the game by pausing!!!");
    return;
  }
  OnLevelResume.Raise();
  SetLevelState(LevelStateType::Playing);
}

void LevelManager::WinLevel() {
  if (m_levelState != LevelStateType::Playing) return;
  // Set before OnLevelWin, so a listener that calls WinLevel or LoseLevel is refused.
  SetLevelState(LevelStateType::Won);
  if (GoToNextLevelOnLevelWin) shouldCompleteLevelOnLevelComplete = true;
  OnLevelWin.Raise();
}

void LevelManager::LoseLevel() {
  if (m_levelState != LevelStateType::Playing) return;
  shouldCompleteLevelOnLevelComplete = false;
  SetLevelState(LevelStateType::Lost);
  OnLevelLose.Raise();
}

void LevelManager::CompleteLevel() {
  OnLevelComplete.Raise();
  SetLevelState(LevelStateType::NotPlaying);
  // After winning level 4, OnLevelComplete listeners still read 4 and OnLevelInit listeners read
  // 5.
  if (shouldCompleteLevelOnLevelComplete) GoToNextLevelImmediate();
  OnLevelInit.Raise();
}

void LevelManager::RestartLevel() {
  CompleteLevel();
  // Accepted because CompleteLevel leaves NotPlaying; after a win that moves on, this starts the
  // next level.
  StartLevel();
}

void LevelManager::GoToNextLevel(bool immediate) {
  if (immediate) {
    GoToNextLevelImmediate();
  } else {
    shouldCompleteLevelOnLevelComplete = true;
  }
}

void LevelManager::GoToNextLevelImmediate() {
  // The last level an int can count stays the level, as a level below 1 is refused.
  if (Level() < std::numeric_limits<int>::max()) SetLevel(Level() + 1);
  shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToPreviousLevelImmediate() {
  // From level 1 this asks for 0, which the tracker refuses, so the level stays 1.
  SetLevel(Level() - 1);
  shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToLevelImmediate(int level) {
  SetLevel(level);
  shouldCompleteLevelOnLevelComplete = false;
}

}  // namespace Rodizirezar::Core
