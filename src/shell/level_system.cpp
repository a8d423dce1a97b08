/*
 * Turns the level number into a scene and loads it whenever LevelManager raises OnLevelInit, then
 * unloads it on OnLevelComplete. Numbers within the list map straight to entries; higher ones draw
 * from a pool of list indices that is refilled when it runs empty. A loss makes the next load
 * repeat the last index. The name of the loaded scene is saved on disable, so that the first
 * random pick of a later run can return to it.
 */
#include "shell/level_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/data_error.h"

namespace Rodizirezar::Core {

// The same seed is set on each enable, so the random draws repeat from run to run unless
// randomSeed is changed.
void LevelSystem::InitRandomState() { platform::Random::InitState(randomSeed); }

void LevelSystem::OnEnabled() {
  InitRandomState();
  hasSavedRandomLevel = Prefs().HasKey(lastPlayedRandomLevelKey);
  if (handleGenerationAndCleanUp)
    _subscriptions.push_back(_levelManager->OnLevelInit.Subscribe([this] { Initialise(); }));
  _subscriptions.push_back(
      _levelManager->OnLevelComplete.Subscribe([this] { HandleLevelComplete(); }));
  _subscriptions.push_back(_levelManager->OnLevelLose.Subscribe([this] { HandleLevelLose(); }));
}

void LevelSystem::OnDisabled() {
  _subscriptions.clear();
  // A run whose level never loaded (a level list naming a missing scene) keeps the saved choice,
  // and so does a run that played a chosen scene instead of the list.
  if (!_anyLevelLoaded || !levelSceneOverride.empty()) return;
  Prefs().SetString(lastPlayedRandomLevelKey, loadedLevelName.value_or(""));
  Prefs().Save();
}

void LevelSystem::Initialise() {
  _levelManager->SetProgress(0.0f);
  LoadLevel();
}

void LevelSystem::HandleLevelComplete() {
  // The state still reads Lost here because CompleteLevel raises its event before going back to
  // NotPlaying.
  if (_levelManager->LevelState() == LevelManager::LevelStateType::Lost) _scoreManager->SetScore(0);
  UnloadLevel();
}

void LevelSystem::HandleLevelLose() { isReplay = true; }

// Takes a position in the pool but returns the level index stored there. Erasing the entry keeps
// it from being drawn again until the pool is refilled. The position must be below the pool's
// size.
int LevelSystem::TakeFromPool(std::size_t position) {
  const int index = playablePoolIndices[position];
  playablePoolIndices.erase(playablePoolIndices.begin() + static_cast<std::ptrdiff_t>(position));
  return index;
}

void LevelSystem::UpdatePlayablePool(bool nonRandom) {
  if (!playablePoolIndices.empty()) return;
  const int level = _levelManager->Level();
  const int count = static_cast<int>(levels.size());
  if (count == 0) return;
  for (int i = 0; i < count; ++i) {
    // In-order play starts the refill where the number falls in the cycle: with 5 levels at level
    // 8, (8 - 1) % 5 is 2, so indices 0 and 1 are skipped and 2, 3 and 4 go in.
    if (nonRandom && i < (level - 1) % count) continue;
    // LoadLevel calls this just for numbers above count, so there the first half of the test holds
    // and flagged entries stay out.
    if (levels[static_cast<std::size_t>(i)].NotPlayableAfterComplete &&
        (level >= count || i < level - 1))
      continue;
    playablePoolIndices.push_back(i);
  }
}

bool LevelSystem::CheckLevels() const {
  if (levels.empty()) {
    platform::ReportDataError(*this, "LevelSystem.levels",
                              "the level list is empty: there is no level scene to load");
    return false;
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string& name = levels[i].SceneName;
    if (Engine().Scenes().BuildIndexOf(name) >= 0) continue;
    platform::ReportDataError(*this, "LevelSystem.levels[" + std::to_string(i) + "].SceneName",
                              "scene '" + name + "' is not in the build list");
    return false;
  }
  return true;
}

void LevelSystem::LoadLevel() {
  if (!levelSceneOverride.empty()) {
    _loadRoutine.Stop();
    _loadRoutine = StartRoutine(LoadLevelRoutine(levelSceneOverride));
    return;
  }
  if (!CheckLevels()) return;
  const int level = _levelManager->Level();
  const int count = static_cast<int>(levels.size());
  int index = 0;
  if (isReplay) {
    // Uses the index kept by the previous load, so a lost level comes back as the same scene even
    // if it was drawn at random.
    index = replayRandomIndex;
    isReplay = false;
  } else if (level <= count) {
    // Level numbers start at 1 and list indices at 0, so level 1 takes entry 0.
    index = level - 1;
  } else {
    UpdatePlayablePool(nonRandomProgressionAfterAllLevelsComplete);
    if (playablePoolIndices.empty()) {
      // No replayable level at all: a data fault. Staying on the last level keeps the game going.
      platform::LogError("the level list has no replayable level for level " +
                         std::to_string(level));
      index = std::max(0, count - 1);
    } else if (nonRandomProgressionAfterAllLevelsComplete) {
      index = TakeFromPool(0);
    } else {
      // Drawn even when the saved level is used instead, so each random pick moves the generator
      // on by one draw.
      const int r = platform::Random::Range(0, static_cast<int>(playablePoolIndices.size()));
      if (hasSavedRandomLevel) {
        hasSavedRandomLevel = false;
        const std::string saved = Prefs().GetString(lastPlayedRandomLevelKey, "");
        auto it = std::find_if(levels.begin(), levels.end(), [&saved](const LevelSceneData& data) {
          return data.SceneName == saved;
        });
        // The saved scene may have left the list since; the front of the pool is taken instead.
        if (it == levels.end()) {
          index = TakeFromPool(0);
        } else {
          index = static_cast<int>(it - levels.begin());
          auto inPool = std::find(playablePoolIndices.begin(), playablePoolIndices.end(), index);
          const long position =
              inPool == playablePoolIndices.end() ? -1 : inPool - playablePoolIndices.begin();
          platform::LogInfo(std::to_string(position));
          // Without this the resumed level could come up a second time before the pool is used up.
          if (inPool != playablePoolIndices.end()) playablePoolIndices.erase(inPool);
        }
      } else {
        index = TakeFromPool(static_cast<std::size_t>(r));
      }
    }
  }
  replayRandomIndex = index;
  _loadRoutine.Stop();
  _loadRoutine = StartRoutine(LoadLevelRoutine(levels[static_cast<std::size_t>(index)].SceneName));
}

// The name is taken by value because the routine runs on across frames, after the caller's string
// may have gone.
platform::Routine LevelSystem::LoadLevelRoutine(std::string sceneName) {
  IsLevelLoad = false;
  auto& scenes = Engine().Scenes();
  // On later loads scene 0, the preloader's, is brought in first to cover the wait; on the first
  // load it is already up.
  if (!LevelManager::PauseInitialisationDueToPreloading) {
    ao = scenes.LoadSceneAsync(0);
    co_await platform::Until([this] { return ao->progress >= 1.0f; });
  }
  ao = scenes.LoadSceneAsync(sceneName);
  co_await platform::Until([this] { return ao->progress >= 1.0f; });
  IsLevelLoad = true;
  loadedLevelName = sceneName;
  _anyLevelLoaded = true;
  if (OnLevelLoad) OnLevelLoad();
}

void LevelSystem::UnloadLevel() {
  // The name is cleared below, so a second call before the next load does nothing.
  if (!loadedLevelName || loadedLevelName->empty()) return;
  Engine().Scenes().UnloadSceneAsync(*loadedLevelName);
  loadedLevelName.reset();
}

}  // namespace Rodizirezar::Core
