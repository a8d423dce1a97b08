#include "shell/level_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/standard_systems.h"
#include "shell/level_manager.h"
#include "shell/score_manager.h"
#include "support/engine_fixture.h"

using Rodizirezar::Core::LevelManager;
using Rodizirezar::Core::LevelSceneData;
using Rodizirezar::Core::LevelSystem;

namespace {

// A hub with the level manager, the score and a level system over five level scenes L1..L5,
// started as after launch: the preloader's flag is set, so loads go straight to the level.
class LevelSystemTest : public platform::test::EngineFixture {
 protected:
  // `withScenes`: the level scenes exist (otherwise the list names scenes nobody can load).
  void Boot(std::vector<LevelSceneData> levels, bool inOrder = false, bool withScenes = true) {
    LevelManager::PauseInitialisationDueToPreloading = true;
    LevelSystem::IsLevelLoad = false;
    AddScene("Hub", [this, levels, inOrder](platform::Scene& scene) {
      auto* hub = scene.CreateObject("Hub");
      manager = hub->CreateChild("LevelManager")->AddComponent<LevelManager>();
      score = hub->CreateChild("Score")->AddComponent<ScoreManager>();
      auto* systemObject = hub->CreateChild("LevelSystem");
      system = systemObject->AddComponent<LevelSystem>();
      system->levels = levels;
      system->nonRandomProgressionAfterAllLevelsComplete = inOrder;
      EXPECT_TRUE(scene.Container().Bind(manager));
      EXPECT_TRUE(scene.Container().Bind(score));
    });
    if (withScenes)
      for (const auto& level : levels) AddScene(level.SceneName);
    engine->Scenes().SetSharedScene("Hub");
    LoadNow("Hub");
    manager->Initialize();
    Settle();
  }
  static std::vector<LevelSceneData> Levels(int count, std::vector<int> notReplayable = {}) {
    std::vector<LevelSceneData> out;
    for (int i = 1; i <= count; ++i) {
      LevelSceneData data;
      data.SceneName = "L" + std::to_string(i);
      data.NotPlayableAfterComplete =
          std::find(notReplayable.begin(), notReplayable.end(), i) != notReplayable.end();
      out.push_back(data);
    }
    return out;
  }
  void Settle() { Step(3); }
  // Plays the loaded level to its end and returns the name of the level scene loaded next.
  std::string Finish(bool win) {
    manager->StartLevel();
    win ? manager->WinLevel() : manager->LoseLevel();
    manager->CompleteLevel();
    Settle();
    return Loaded();
  }
  std::string Loaded() const { return system->LoadedLevelName().value_or("<none>"); }
  std::vector<std::string> OpenScenes() const {
    std::vector<std::string> names;
    for (int i = 0; i < engine->Scenes().SceneCount(); ++i)
      names.push_back(engine->Scenes().GetSceneAt(i)->Name());
    return names;
  }

  LevelManager* manager = nullptr;
  ScoreManager* score = nullptr;
  LevelSystem* system = nullptr;
};

TEST_F(LevelSystemTest, HandMadeLevelsLoadInOrderAndTheFinishedOneIsUnloaded) {
  Boot(Levels(5));
  EXPECT_EQ(Loaded(), "L1");
  EXPECT_TRUE(LevelSystem::IsLevelLoad);
  EXPECT_EQ(Finish(true), "L2");
  EXPECT_EQ(Finish(true), "L3");
  EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Hub", "L3"}));
}

TEST_F(LevelSystemTest, ALostLevelIsReplayedAndItsScoreReset) {
  Boot(Levels(5));
  score->SetScore(40);
  EXPECT_EQ(Finish(false), "L1");
  EXPECT_EQ(score->Score(), 0);
  EXPECT_EQ(score->BestScore(), 40);
}

TEST_F(LevelSystemTest, RandomModeRepeatsTheSameSequenceEveryLaunchAndReplaysLosses) {
  prefs.SetInt("Level", 6);
  Boot(Levels(5));
  std::vector<std::string> first{Loaded()};
  for (int i = 0; i < 6; ++i) first.push_back(Finish(true));
  // A loss replays the same scene even in random mode.
  const std::string beforeLoss = Loaded();
  EXPECT_EQ(Finish(false), beforeLoss);

  // Every five random picks use up one cycle of the pool: each level once.
  std::vector<std::string> cycle(first.begin(), first.begin() + 5);
  std::sort(cycle.begin(), cycle.end());
  EXPECT_EQ(cycle, (std::vector<std::string>{"L1", "L2", "L3", "L4", "L5"}));

  // A second launch with the same start gives the same choices.
  engine = std::make_unique<platform::Engine>(prefs, platform::AddStandardSystems);
  prefs = platform::MemoryPreferenceStore();
  prefs.SetInt("Level", 6);
  Boot(Levels(5));
  std::vector<std::string> second{Loaded()};
  for (int i = 0; i < 6; ++i) second.push_back(Finish(true));
  EXPECT_EQ(first, second);
}

TEST_F(LevelSystemTest, AfterARestartTheSavedRandomLevelIsLoadedFirstAndLeavesThePool) {
  prefs.SetInt("Level", 9);
  prefs.SetString("lastPlayedRandomLevel", "L4");
  platform::LogCapture log;
  Boot(Levels(5));
  EXPECT_EQ(Loaded(), "L4");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "3"));  // its position in the fresh pool
  EXPECT_EQ(system->PlayablePool(), (std::vector<int>{0, 1, 2, 4}));
}

TEST_F(LevelSystemTest, OrderModeStartsTheCycleAtTheLevelsPositionInTheList) {
  prefs.SetInt("Level", 8);
  Boot(Levels(5), /*inOrder=*/true);
  EXPECT_EQ(Loaded(), "L3");  // (8 - 1) mod 5 = 2
  EXPECT_EQ(system->PlayablePool(), (std::vector<int>{3, 4}));
  EXPECT_EQ(Finish(true), "L4");
}

TEST_F(LevelSystemTest, LevelsMarkedNotReplayableLeaveThePoolOnceEveryLevelIsPassed) {
  prefs.SetInt("Level", 6);
  Boot(Levels(5, {1, 2}), /*inOrder=*/true);
  EXPECT_EQ(Loaded(), "L3");
  EXPECT_EQ(Finish(true), "L4");
  EXPECT_EQ(Finish(true), "L5");
  // Level 9: the new cycle starts at (9 - 1) mod 5 = 3 and has no L1 or L2 either.
  EXPECT_EQ(Finish(true), "L4");
  EXPECT_EQ(system->PlayablePool(), (std::vector<int>{4}));
}

TEST_F(LevelSystemTest, DisablingStoresTheLoadedLevelNameButARunWithoutALevelKeepsTheSavedOne) {
  Boot(Levels(2));
  engine->Quit();
  EXPECT_EQ(prefs.GetString("lastPlayedRandomLevel", "<absent>"), "L1");

  engine = std::make_unique<platform::Engine>(prefs, platform::AddStandardSystems);
  platform::LogCapture log;
  Boot(Levels(2), /*inOrder=*/false, /*withScenes=*/false);
  engine->Quit();
  EXPECT_EQ(prefs.GetString("lastPlayedRandomLevel", "<absent>"), "L1");
}

}  // namespace
