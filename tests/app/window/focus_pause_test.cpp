// The window's pause while the player is away.

#include "app/window/focus_pause.h"

#include <gtest/gtest.h>

#include "app/boot/game.h"
#include "platform/core/preference_store.h"
#include "shell/level_manager.h"

using Rodizirezar::Core::LevelManager;
using State = LevelManager::LevelStateType;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FocusPauseTest, LosingFocusPausesStopsTheClockAndSavesAndReturningResumes) {
  platform::MemoryPreferenceStore prefs;
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  ASSERT_TRUE(created.Ok()) << created.Error();
  Game& game = *created.Value();
  game.Start();
  auto levelManager = [&] { return game.Engine().FindFirstActive<LevelManager>(); };
  while (!(levelManager() && levelManager()->LevelState() == State::Playing) &&
         game.Engine().Time().gameTime < 5.0)
    game.Step(kFrame);
  ASSERT_EQ(levelManager()->LevelState(), State::Playing);

  FocusPause focus;
  const int commits = prefs.CommitCount();
  focus.Lost(game.Engine());
  focus.Lost(game.Engine());  // a second report changes nothing
  EXPECT_EQ(levelManager()->LevelState(), State::Paused);
  EXPECT_GT(prefs.CommitCount(), commits);
  const double pausedAt = game.Engine().Time().gameTime;
  for (int i = 0; i < 30; ++i) game.Step(kFrame);
  EXPECT_EQ(game.Engine().Time().gameTime, pausedAt);

  focus.Returned(game.Engine());
  EXPECT_EQ(levelManager()->LevelState(), State::Playing);
  game.Step(kFrame);
  EXPECT_GT(game.Engine().Time().gameTime, pausedAt);
  game.Quit();
}

}  // namespace
