/*
 * Runs a pipeline whose pieces are whole levels. Unlike GenerationManager, it initialises its
 * provider and generator as soon as it is created. While enabled it follows the level manager: a
 * level's initialisation resets the progress and generates, and its completion clears. Calls that
 * take a level number go on to the provider or generator, and delayed ones first wait in a
 * routine.
 */
#include "generation/level_generation_manager.h"

#include "generation/not_supported.h"
#include "platform/core/scene_object.h"
#include "shell/level_manager.h"
#include "shell/score_manager.h"

namespace Rodizirezar::Core {
void LevelGenerationManager::OnCreated() {
  GenerationManagerBase::OnCreated();
  // The first manager keeps the slot and later ones do not replace it. OnDestroyed empties it only
  // for its holder, so the end of another manager leaves it intact.
  if (!S_Instance_) S_Instance_ = this;
  if (provider) provider->Initialize();
  if (generator) generator->Initialize();
}

void LevelGenerationManager::OnDestroyed() {
  if (S_Instance_ == this) S_Instance_ = nullptr;
}

void LevelGenerationManager::OnEnabled() {
  if (!_levelManager) return;
  if (HandleGenerationAndCleanUp)
    _onLevelInit = _levelManager->OnLevelInit.Subscribe([this] { LevelInit(); });
  _onLevelComplete = _levelManager->OnLevelComplete.Subscribe([this] { LevelComplete(); });
}

void LevelGenerationManager::OnDisabled() {
  _onLevelInit.Reset();
  _onLevelComplete.Reset();
}

void LevelGenerationManager::OnFirstFrame() {
  // The level scene that holds the manager opens after its level's initialisation.
  if (HandleGenerationAndCleanUp && _levelManager && !GetLevel())
    LevelInit();
}

void LevelGenerationManager::LevelInit() {
  if (_levelManager) _levelManager->SetProgress(0.0f);
  GenerateLevel();
}

void LevelGenerationManager::LevelComplete() {
  // Only a lost level sets the score back to 0; with any other state it stays.
  if (_levelManager && _levelManager->LevelState() == LevelManager::LevelStateType::Lost &&
      _scoreManager)
    _scoreManager->SetScore(0);  // raises OnScoreChange
  Clear();
}

// Calls the generator directly, so unlike Generate() it raises neither OnBeforeGenerate nor
// OnGenerate.
platform::SceneObject* LevelGenerationManager::GenerateLevel() {
  if (!HasGenerator() || !HasProvider()) return nullptr;
  return generator->Generate(provider->Provide());
}

platform::SceneObject* LevelGenerationManager::GenerateLevel(int level) {
  if (!HasGenerator() || !HasProvider()) return nullptr;
  // The number goes to the generator too, so that the piece is generated as the level asked for
  // rather than the current one.
  return generator->Generate(provider->Provide(level), level);
}

const std::vector<platform::ObjectHandle>* LevelGenerationManager::GetLevels() const {
  return generator ? generator->GetLevels() : nullptr;
}
const std::vector<platform::ObjectHandle>* LevelGenerationManager::GetLevels(int level) const {
  return generator ? generator->GetLevels(level) : nullptr;
}
platform::SceneObject* LevelGenerationManager::GetLevel() const {
  return generator ? generator->GetLevel() : nullptr;
}
platform::SceneObject* LevelGenerationManager::GetLevel(int level) const {
  return generator ? generator->GetLevel(level) : nullptr;
}

const platform::TemplateRef* LevelGenerationManager::GetTemplate() {
  return provider ? provider->Provide() : nullptr;
}
const platform::TemplateRef* LevelGenerationManager::GetTemplate(int level) {
  return provider ? provider->Provide(level) : nullptr;
}

void LevelGenerationManager::Clear(int level) {
  if (generator) generator->Clear(level);
}
void LevelGenerationManager::Clear(float seconds, int level) {
  // The level is captured by value because this call returns long before the action runs.
  StartRoutine(After(seconds, [this, level] { Clear(level); }));
}
bool LevelGenerationManager::ClearFirst() { return generator && generator->ClearFirst(); }
bool LevelGenerationManager::ClearFirst(int level) {
  return generator && generator->ClearFirst(level);
}
void LevelGenerationManager::ClearFirst(float seconds) {
  StartRoutine(After(seconds, [this] { ClearFirst(); }));
}
void LevelGenerationManager::ClearFirst(float seconds, int level) {
  StartRoutine(After(seconds, [this, level] { ClearFirst(level); }));
}

// The action is a by-value parameter so that the coroutine keeps its own copy; a reference would
// outlive the caller's temporary during the wait.
platform::Routine LevelGenerationManager::After(float seconds, std::function<void()> action) {
  co_await platform::Seconds(seconds);
  action();
}

platform::Transform& LevelGenerationManager::EndPoint() {
  Collector* collector = BaseCollector();
  platform::SceneObject* last = collector ? collector->LastCollectedEntity() : nullptr;
  // The end is the last entity's own transform, with no search for an ending point inside it; with
  // nothing collected it is the manager's.
  return last ? last->Transform() : Transform();
}

void LevelGenerationManager::ResetGeneration() {
  // Throws on every call. AmountGenerationModifier does not get here, since it resets only a
  // GenerationManager.
  throw NotSupportedError("LevelGenerationManager.ResetGeneration");
}

}  // namespace Rodizirezar::Core
