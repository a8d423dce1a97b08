#include "shell/preloader_manager.h"

#include "platform/core/engine.h"
#include "shell/level_manager.h"
#include "shell/level_system.h"

namespace Rodizirezar::Core {

namespace {
constexpr int kHubSceneIndex = 1;
constexpr int kPreloaderSceneIndex = 0;
}  // namespace

void PreloaderManager::OnFirstFrame() {
  _routine.Stop();
  _routine = StartRoutine(LevelManager::PauseInitialisationDueToPreloading ? FirstLoadRoutine()
                                                                           : LoadRoutine());
}

void PreloaderManager::ResetDots() {
  sb.clear();
  sb.reserve(3);
  if (dotsText) dotsText->SetText(sb);
  _dotTimer = 0.0;
}

void PreloaderManager::AdvanceDots() {
  _dotTimer += time().deltaTime;
  if (_dotTimer <= dotsUpdateInterval) return;
  if (sb.size() > 2) {
    sb.clear();
  } else {
    sb.push_back('.');
  }
  if (dotsText) dotsText->SetText(sb);
  _dotTimer = 0.0;
}

platform::Routine PreloaderManager::FirstLoadRoutine() {
  ResetDots();
  auto& scenes = engine().scenes();
  ao = scenes.LoadSceneAsync(kHubSceneIndex);
  const double start = time().gameTime;
  while (ao->progress < 1.0f) {
    AdvanceDots();
    co_await platform::NextFrame();
  }
  scenes.SetActiveScene(scenes.GetSceneAt(1));
  if (auto* levelManager = engine().FindFirstActive<LevelManager>()) levelManager->Initialize();
  while (time().gameTime - start < minPreloadingTime) {
    AdvanceDots();
    co_await platform::NextFrame();
  }
  scenes.UnloadSceneAsync(kPreloaderSceneIndex);
  LevelManager::PauseInitialisationDueToPreloading = false;
}

platform::Routine PreloaderManager::LoadRoutine() {
  ResetDots();
  double elapsed = 0.0;
  while (elapsed < minPreloadingTime) {
    elapsed += time().deltaTime;
    AdvanceDots();
    co_await platform::NextFrame();
  }
  while (!LevelSystem::IsLevelLoad) {
    AdvanceDots();
    co_await platform::NextFrame();
  }
  engine().scenes().UnloadSceneAsync(kPreloaderSceneIndex);
}

}  // namespace Rodizirezar::Core
