// The window's pause while the player is away.

#include "app/window/focus_pause.h"

#include <gtest/gtest.h>

#include "app/boot/game.h"
#include "platform/store/preference_store.h"
#include "shell/level_manager.h"
#include "support/engine_fixture.h"
#include "utilities/time_controller.h"

using Rodizirezar::Core::LevelManager;
using Rodizirezar::Core::TimeController;
using State = LevelManager::LevelStateType;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FocusPauseTest, LosingFocusPausesStopsTheClockAndSavesAndReturningResumes) {
  platform::MemoryPreferenceStore prefs;
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  ASSERT_TRUE(created.Ok()) << created.Error();
  Game& game = *created.Value();
  game.Start();
  // Looks the manager up afresh at each use, because there may be none yet while the game is
  // starting.
  auto levelManager = [&] { return game.Engine().FindFirstActive<LevelManager>(); };
  // Stops after 5 seconds of game time, about 300 steps, so that a level that never starts fails
  // the ASSERT below and does not hang the test.
  while (!(levelManager() && levelManager()->LevelState() == State::Playing) &&
         game.Engine().Time().gameTime < 5.0)
    game.Step(kFrame);
  ASSERT_EQ(levelManager()->LevelState(), State::Playing);

  FocusPause focus;
  // Taken before the loss, so that a later rise proves the preferences were saved by it.
  const int commits = prefs.CommitCount();
  focus.Lost(game.Engine());
  focus.Lost(game.Engine());  // a second report changes nothing
  EXPECT_EQ(levelManager()->LevelState(), State::Paused);
  EXPECT_GT(prefs.CommitCount(), commits);
  const double pausedAt = game.Engine().Time().gameTime;
  // Half a second of steps; the game time must stay exactly equal, not just close.
  for (int i = 0; i < 30; ++i) game.Step(kFrame);
  EXPECT_EQ(game.Engine().Time().gameTime, pausedAt);

  focus.Returned(game.Engine());
  // One return is enough after two losses, so the reports are not counted against each other.
  EXPECT_EQ(levelManager()->LevelState(), State::Playing);
  game.Step(kFrame);
  EXPECT_GT(game.Engine().Time().gameTime, pausedAt);
  game.Quit();
}

// Routines that count real time go on while the player is away: the clock stays stopped, and on
// return time runs at the scale they left, not at the one taken when focus went.
class FocusPauseTimeTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    OpenScene("Main", [this](platform::Scene& scene) {
      host = scene.CreateObject("Host")->AddComponent<platform::test::Host>();
    });
  }
  double Scale() const { return engine->Time().timeScale; }
  platform::test::Host* host = nullptr;
};

TEST_F(FocusPauseTimeTest, AwayDuringAFreezeTheClockStaysStoppedAndComesBackUnfrozen) {
  FocusPause focus;
  host->StartRoutine(TimeController::TimeFreezeProcess(0.05f, 0.12f));
  focus.Lost(*engine);
  Step(30);  // the freeze ends while away
  EXPECT_EQ(Scale(), 0.0);
  focus.Returned(*engine);
  EXPECT_EQ(Scale(), 1.0);
}

TEST_F(FocusPauseTimeTest, AwayDuringAChangeTheClockStaysStoppedAndComesBackAtItsTarget) {
  FocusPause focus;
  TimeController::ChangeTimeScale(*host, 0.3f, 0.2f);
  focus.Lost(*engine);
  Step(30);  // the change ends while away
  EXPECT_EQ(Scale(), 0.0);
  focus.Returned(*engine);
  EXPECT_FLOAT_EQ(static_cast<float>(Scale()), 0.3f);
}

}  // namespace
