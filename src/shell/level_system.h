#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/scene_manager.h"
#include "shell/level_manager.h"
#include "shell/level_scene_data.h"
#include "shell/score_manager.h"

namespace Rodizirezar::Core {

// Decides which level scene to load for the level number, loads it next to the hub and unloads
// it when the level completes. Past the hand-made levels it takes levels from a pool, in order
// or at random, remembering the last random level across restarts.
class LevelSystem : public platform::Component {
 public:
  static inline int randomSeed = 42;
  static inline const char* lastPlayedRandomLevelKey = "lastPlayedRandomLevel";
  // True once the level scene of the current load is fully loaded.
  static inline bool IsLevelLoad = false;
  // When set, every level of the run is played on this scene of the build list instead of the
  // level list's choice (a developer's and a showcase's start-up option).
  static inline std::string levelSceneOverride;

  template <class V>
  void VisitFields(V& v) {
    v("handleGenerationAndCleanUp", handleGenerationAndCleanUp);
    v("nonRandomProgressionAfterAllLevelsComplete", nonRandomProgressionAfterAllLevelsComplete);
    v("levels", levels);
  }

  void Construct(LevelManager* levelManager, ScoreManager* scoreManager) {
    _levelManager = levelManager;
    _scoreManager = scoreManager;
  }

  void LoadLevel();
  void UnloadLevel();
  void InitRandomState();

  // Called when a level scene has finished loading; nothing attached at start.
  std::function<void()> OnLevelLoad;

  const std::optional<std::string>& LoadedLevelName() const { return loadedLevelName; }
  const std::vector<int>& PlayablePool() const { return playablePoolIndices; }

  bool handleGenerationAndCleanUp = true;
  bool nonRandomProgressionAfterAllLevelsComplete = false;
  std::vector<LevelSceneData> levels;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Initialise();
  void HandleLevelComplete();
  void HandleLevelLose();
  void UpdatePlayablePool(bool nonRandom);
  int TakeFromPool(std::size_t position);
  // Reports bad data and returns false when the list is empty or names a scene that is not in
  // the build list.
  bool CheckLevels() const;
  platform::Routine LoadLevelRoutine(std::string sceneName);

  LevelManager* _levelManager = nullptr;
  ScoreManager* _scoreManager = nullptr;
  bool hasSavedRandomLevel = false;
  std::shared_ptr<platform::AsyncOperation> ao;
  std::optional<std::string> loadedLevelName;
  bool _anyLevelLoaded = false;
  std::vector<int> playablePoolIndices;
  bool isReplay = false;
  int replayRandomIndex = 0;
  platform::RoutineHandle _loadRoutine;
  std::vector<platform::Subscription> _subscriptions;
};

}  // namespace Rodizirezar::Core
