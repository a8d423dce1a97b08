/*
 * Runs one of two coroutines, chosen by whether the first load after launch is still pending. Both
 * step the dots once a frame while they wait for loading and the minimum time, then unload the
 * preloader scene.
 */
#include "shell/preloader_manager.h"

#include "platform/core/engine.h"
#include "shell/level_manager.h"
#include "shell/level_system.h"

namespace Rodizirezar::Core {

void PreloaderManager::OnFirstFrame() {
  _routine.Stop();
  _routine = StartRoutine(LevelManager::PauseInitialisationDueToPreloading ? FirstLoadRoutine()
                                                                           : LoadRoutine());
}

void PreloaderManager::ResetDots() {
  sb.clear();
  sb.reserve(3);
  dotsText->SetText(sb);
  _dotTimer = 0.0;
}

void PreloaderManager::AdvanceDots() {
  _dotTimer += Time().deltaTime;
  if (_dotTimer <= dotsUpdateInterval) return;
  // Steps through 0, 1, 2 and 3 dots, then back to none.
  if (sb.size() > 2) {
    sb.clear();
  } else {
    sb.push_back('.');
  }
  dotsText->SetText(sb);
  _dotTimer = 0.0;
}

platform::Routine PreloaderManager::FirstLoadRoutine() {
  ResetDots();
  auto& scenes = Engine().Scenes();
  ao = scenes.LoadSceneAsync(kHubSceneIndex);
  const double start = Time().gameTime;
  while (ao->progress < 1.0f) {
    AdvanceDots();
    co_await platform::NextFrame();
  }
  scenes.SetActiveScene(scenes.GetSceneAt(1));
  if (auto* levelManager = Engine().FindFirstActive<LevelManager>()) levelManager->Initialize();
  // Counted from before the load, so a load of 0.3 s leaves 0.2 s to wait with the default 0.5.
  while (Time().gameTime - start < minPreloadingTime) {
    AdvanceDots();
    co_await platform::NextFrame();
  }
  scenes.UnloadSceneAsync(kPreloaderSceneIndex);
  // Cleared last, so a LevelManager whose first frame falls within the load leaves initialising to
  // this routine.
  LevelManager::PauseInitialisationDueToPreloading = false;
}

platform::Routine PreloaderManager::LoadRoutine() {
  ResetDots();
  double elapsed = 0.0;
  while (elapsed < minPreloadingTime) {
    elapsed += Time().deltaTime;
    AdvanceDots();
    co_await platform::NextFrame();
  }
  while (!LevelSystem::IsLevelLoad) {
    AdvanceDots();
    co_await platform::NextFrame();
  }
  Engine().Scenes().UnloadSceneAsync(kPreloaderSceneIndex);
}

}  // namespace Rodizirezar::Core
