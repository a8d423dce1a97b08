// The whole start-up from the project's data: preloader, hub, level scene, play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/boot/game.h"
#include "app/boot/hub_behaviour.h"
#include "platform/store/preference_store.h"
#include "platform/view/ui.h"
#include "shell/level_manager.h"
#include "shell/level_system.h"
#include "support/tutorial_done.h"

using Rodizirezar::Core::LevelManager;
using Rodizirezar::Core::LevelSystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::SeedTutorialDone(prefs);
    auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
    ASSERT_TRUE(created.Ok()) << created.Error();
    game = std::move(created).Value();
    game->Start();
  }
  std::vector<std::string> OpenScenes() {
    std::vector<std::string> names;
    auto& scenes = game->Engine().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) names.push_back(scenes.GetSceneAt(i)->Name());
    return names;
  }
  LevelManager* Manager() { return game->Engine().FindFirstActive<LevelManager>(); }
  // Steps until the condition holds; returns the game time then, or -1 after the limit.
  template <class F>
  double StepUntil(F condition, double limit = 10.0) {
    while (game->Engine().Time().gameTime < limit) {
      game->Step(kFrame);
      if (condition()) return game->Engine().Time().gameTime;
    }
    return -1.0;
  }

  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<Game> game;
};

TEST_F(StartUpTest, LaunchGoesThroughThePreloaderAndTheHubToPlayingTheSavedLevel) {
  std::vector<std::vector<std::string>> seen;
  const double playing = StepUntil([&] {
    if (seen.empty() || seen.back() != OpenScenes()) seen.push_back(OpenScenes());
    return Manager() && Manager()->LevelState() == LevelManager::LevelStateType::Playing;
  });
  ASSERT_GT(playing, 0.0) << "never reached Playing";
  // The level's controller starts play 0.5 s after the level scene's first frame.
  EXPECT_NEAR(playing, 0.5 + 3 * kFrame, 2 * kFrame);
  EXPECT_EQ(seen.front(), (std::vector<std::string>{"Preloader"}));
  EXPECT_EQ(seen.back(), (std::vector<std::string>{"MainScene", "Farm"}));
  // The first level load goes straight to the level: the preloader is never opened again.
  int preloaderOpenings = 0;
  bool open = false;
  for (const auto& scenes : seen) {
    const bool now = std::find(scenes.begin(), scenes.end(), "Preloader") != scenes.end();
    if (now && !open) ++preloaderOpenings;
    open = now;
  }
  EXPECT_EQ(preloaderOpenings, 1);
  EXPECT_FALSE(LevelManager::PauseInitialisationDueToPreloading);
  EXPECT_EQ(game->Engine().Scenes().ActiveScene()->Name(), "MainScene");
}

// The farm starts by itself: its ready state never asks for a tap over it.
TEST_F(StartUpTest, ALevelThatStartsByItselfNeverShowsTheStartPrompt) {
  int framesWithTheFarm = 0;
  const double playing = StepUntil([&] {
    auto* hub = game->Engine().Scenes().GetSceneByName("MainScene");
    if (hub && game->Engine().Scenes().GetSceneByName("Farm")) {
      ++framesWithTheFarm;
      const platform::SceneObject* prompt = hub->Find("/Interface/StartScreen/Text");
      if (!prompt) {
        ADD_FAILURE() << "the hub has no start prompt";
        return true;
      }
      EXPECT_FALSE(prompt->ActiveInHierarchy()) << "at " << game->Engine().Time().gameTime;
    }
    return Manager() && Manager()->LevelState() == LevelManager::LevelStateType::Playing;
  });
  ASSERT_GT(playing, 0.0);
  EXPECT_GT(framesWithTheFarm, 20) << "the farm was there before play began";
  EXPECT_TRUE(Manager()->LevelStartsByItself());
}

TEST_F(StartUpTest, ThePreloaderStaysForItsMinimumTimeWithItsDotsAnimating) {
  std::vector<std::string> dots;
  const double gone = StepUntil([&] {
    auto* scene = game->Engine().Scenes().GetSceneByName("Preloader");
    if (!scene) return true;
    auto* text = scene->Find("/Preloader/Canvas/Dots")->GetComponent<platform::UIText>();
    if (dots.empty() || dots.back() != text->Text()) dots.push_back(text->Text());
    return false;
  });
  // The hub loads in a frame; the preloader waits out its 0.5 s, then leaves a frame later.
  EXPECT_NEAR(gone, 0.5 + 2 * kFrame, 2 * kFrame);
  // A dot every 0.2 s: none, one, two within the half second; never more than three.
  EXPECT_EQ(dots, (std::vector<std::string>{"", ".", ".."}));
}

TEST_F(StartUpTest, ALaterLevelLoadReopensThePreloaderUntilTheLevelIsThere) {
  StepUntil([&] {
    return Manager() && Manager()->LevelState() == LevelManager::LevelStateType::Playing;
  });
  Manager()->WinLevel();
  Manager()->CompleteLevel();
  bool sawPreloader = false;
  const double playing = StepUntil(
      [&] {
        sawPreloader |= game->Engine().Scenes().GetSceneByName("Preloader") != nullptr;
        return Manager()->LevelState() == LevelManager::LevelStateType::Playing;
      },
      20.0);
  EXPECT_GT(playing, 0.0);
  EXPECT_TRUE(sawPreloader);
  EXPECT_EQ(Manager()->Level(), 2);
  EXPECT_EQ(prefs.GetInt("Level"), 2);
  StepUntil([&] { return game->Engine().Scenes().GetSceneByName("Preloader") == nullptr; }, 30.0);
  EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"MainScene", "Farm"}));
}

}  // namespace
