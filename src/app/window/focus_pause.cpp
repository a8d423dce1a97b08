/*
 * Lost and Returned bracket one absence, and _away lets only the first of several repeated calls
 * through.
 */
#include "app/window/focus_pause.h"

#include "platform/core/engine.h"
#include "shell/level_manager.h"

using Rodizirezar::Core::LevelManager;

void FocusPause::Lost(platform::Engine& engine) {
  // A second loss in the same absence would find the level no longer Playing and clear
  // _pausedLevel, so nothing would resume it.
  if (_away) return;
  _away = true;
  auto* levelManager = engine.FindFirstActive<LevelManager>();
  _pausedLevel =
      levelManager && levelManager->LevelState() == LevelManager::LevelStateType::Playing;
  if (_pausedLevel) levelManager->PauseLevel();
  _clockStopped.emplace(0.0f);
  engine.Prefs().Commit();  // the app may be killed while away
}

void FocusPause::Returned(platform::Engine& engine) {
  if (!_away) return;
  _away = false;
  _clockStopped.reset();
  auto* levelManager = engine.FindFirstActive<LevelManager>();
  // A level that was already paused before the loss stays paused.
  if (_pausedLevel && levelManager &&
      levelManager->LevelState() == LevelManager::LevelStateType::Paused)
    levelManager->ResumeLevel();
  _pausedLevel = false;
}
