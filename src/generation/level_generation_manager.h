#pragma once

#include <memory>
#include <vector>

#include "generation/generation_manager_base.h"
#include "generation/level_generator.h"
#include "generation/level_provider.h"
#include "platform/core/event.h"

class ScoreManager;

namespace Rodizirezar::Core {

class LevelManager;

// The level pipeline: one generated level object per level, made when the level initialises
// and cleared when it completes (a lost level resets the score first). The first live manager
// is the single instance; it lives as long as its scene, like everything its data refers to.
// One that starts after its level's initialisation (in the level scene loaded for it)
// generates that level on its first frame.
class LevelGenerationManager : public GenerationManagerBase<LevelProvider, LevelGenerator> {
 public:
  static LevelGenerationManager* Instance() { return S_Instance_; }

  template <class V>
  void VisitFields(V& v) {
    GenerationManagerBase::VisitFields(v);
    v("HandleGenerationAndCleanUp", HandleGenerationAndCleanUp);
  }

  void Construct(LevelManager* levelManager, ScoreManager* scoreManager) {
    _levelManager = levelManager;
    _scoreManager = scoreManager;
  }

  using GenerationManagerBase::Generate;
  // Without events: the current level's template, or the given level's.
  platform::SceneObject* GenerateLevel();
  platform::SceneObject* GenerateLevel(int level);
  const std::vector<platform::ObjectHandle>* GetLevels() const;
  const std::vector<platform::ObjectHandle>* GetLevels(int level) const;
  platform::SceneObject* GetLevel() const;
  platform::SceneObject* GetLevel(int level) const;
  template <class T>
  T* GetLevel(int level) const {
    return generator ? generator->GetLevel<T>(level) : nullptr;
  }
  const platform::TemplateRef* GetTemplate();
  const platform::TemplateRef* GetTemplate(int level);
  using GenerationManagerBase::Clear;
  void Clear(int level);
  void Clear(float seconds, int level);
  bool ClearFirst();
  bool ClearFirst(int level);
  void ClearFirst(float seconds);
  void ClearFirst(float seconds, int level);
  // The last collected piece, or the manager's own transform when there is none.
  platform::Transform& EndPoint() override;
  [[noreturn]] void ResetGeneration();

  bool HandleGenerationAndCleanUp = true;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void LevelInit();
  void LevelComplete();
  platform::Routine After(float seconds, std::function<void()> action);

  static inline LevelGenerationManager* S_Instance_ = nullptr;
  LevelManager* _levelManager = nullptr;
  ScoreManager* _scoreManager = nullptr;
  platform::Subscription _onLevelInit, _onLevelComplete;
};

}  // namespace Rodizirezar::Core
