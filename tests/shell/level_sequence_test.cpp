// A level list of several scenes in the data, played headless through wins and losses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/boot/game.h"
#include "platform/core/preference_store.h"
#include "shell/level_manager.h"
#include "shell/level_system.h"
#include "support/temp_folder.h"
#include "support/tutorial_done.h"

using Rodizirezar::Core::LevelManager;
using Rodizirezar::Core::LevelSystem;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The project's data with the level list replaced by five copies of the farm, the second and
// third not replayable once passed.
class LevelSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets = test_support::TempPath("level-sequence");
    fs::remove_all(assets);
    fs::copy(AMPFIELD_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    nlohmann::json farm = Read("scenes/Farm.json");
    nlohmann::json buildList = {"Preloader", "MainScene"};
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 1; i <= 5; ++i) {
      const std::string name = "Farm" + std::to_string(i);
      Write("scenes/" + name + ".json", farm);
      buildList.push_back(name);
      levels.push_back({{"SceneName", name}, {"NotPlayableAfterComplete", i == 2 || i == 3}});
    }
    Write("scenes/build_list.json", buildList);
    nlohmann::json hub = Read("scenes/MainScene.json");
    for (auto& child : hub["objects"][0]["children"])
      if (child["name"] == "LevelSystem") child["components"][0]["levels"] = levels;
    Write("scenes/MainScene.json", hub);
  }
  void TearDown() override { fs::remove_all(assets); }

  nlohmann::json Read(const std::string& file) {
    std::ifstream in(assets / file);
    return nlohmann::json::parse(in);
  }
  void Write(const std::string& file, const nlohmann::json& json) {
    std::ofstream(assets / file) << json.dump();
  }

  void Launch() {
    test_support::SeedTutorialDone(prefs);
    auto created = Game::Create(assets, prefs);
    ASSERT_TRUE(created.Ok()) << created.Error();
    game = std::move(created).Value();
    game->Start();
    ASSERT_TRUE(PlayUntilPlaying());
  }
  bool PlayUntilPlaying() {
    for (int frame = 0; frame < 600; ++frame) {
      game->Step(kFrame);
      if (game->FatalError()) return false;
      auto* manager = Manager();
      if (manager && manager->LevelState() == LevelManager::LevelStateType::Playing &&
          LevelSystem::IsLevelLoad)
        return true;
    }
    return false;
  }
  LevelManager* Manager() { return game->Engine().FindFirstActive<LevelManager>(); }
  std::string LoadedLevel() {
    auto* system = game->Engine().FindFirstActive<LevelSystem>();
    return system ? system->LoadedLevelName().value_or("") : "";
  }
  // Ends the level played now and returns the one played next.
  std::string Finish(bool win) {
    win ? Manager()->WinLevel() : Manager()->LoseLevel();
    Manager()->CompleteLevel();
    EXPECT_TRUE(PlayUntilPlaying());
    return LoadedLevel();
  }

  fs::path assets;
  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<Game> game;
};

TEST_F(LevelSequenceTest, HandMadeLevelsInOrderThenTheRandomPoolWithLossesReplayed) {
  Launch();
  std::vector<std::string> played{LoadedLevel()};
  for (bool win : {true, true, false, true, true, true, true, false, true, true})
    played.push_back(Finish(win));
  // Levels 1 to 5 in order, the lost level 3 twice; then random picks from the pool, in which
  // Farm2 and Farm3 no longer take part, and a loss replays the same scene.
  ASSERT_EQ(played.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 6),
            (std::vector<std::string>{"Farm1", "Farm2", "Farm3", "Farm3", "Farm4", "Farm5"}));
  for (std::size_t i = 6; i < played.size(); ++i) {
    EXPECT_NE(played[i], "Farm2");
    EXPECT_NE(played[i], "Farm3");
  }
  EXPECT_EQ(played[8], played[7]);  // the loss at level 8
  EXPECT_EQ(Manager()->Level(), 9);
  // The pool of replayable levels runs through Farm1, Farm4 and Farm5 once before repeating.
  std::vector<std::string> cycle{played[6], played[7], played[9]};
  std::sort(cycle.begin(), cycle.end());
  EXPECT_EQ(cycle, (std::vector<std::string>{"Farm1", "Farm4", "Farm5"}));

  // A relaunch picks the last played random level first, and repeats the same choices.
  const std::string last = LoadedLevel();
  game->Quit();
  game.reset();
  Launch();
  EXPECT_EQ(LoadedLevel(), last);
  EXPECT_EQ(Manager()->Level(), 9);
}

}  // namespace
