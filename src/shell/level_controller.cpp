#include "shell/level_controller.h"

using Rodizirezar::Core::LevelManager;

void LevelController::OnFirstFrame() {
  _startRoutine.Stop();
  _startRoutine = StartRoutine(StartLevelAfterDelay());
}

platform::Routine LevelController::StartLevelAfterDelay() {
  co_await platform::Seconds(kStartDelay);
  // The start panel may have started the level already.
  if (_levelManager->LevelState() != LevelManager::LevelStateType::Playing)
    _levelManager->StartLevel();
}
