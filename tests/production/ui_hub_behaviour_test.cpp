// The HUD's coin field: counting to a new balance while the level plays, showing it at once
// otherwise, and the shared counter any text field can use.

#include "production/ui_hub_behaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/view/ui.h"
#include "production/resource_controller.h"
#include "shell/level_manager.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using State = Rodizirezar::Core::LevelManager::LevelStateType;
using test_support::WorldFixture;

class CoinsFieldTest : public WorldFixture {
 protected:
  std::string Shown() const { return hub.coinsText->Text(); }
  // The coin field after the change and after each following frame of the given length. The
  // frame before the change has that length too: a count takes its first step at once.
  std::vector<std::string> CountFrames(int target, double frameSeconds, int frames) {
    engine->Step(frameSeconds);
    hub.resources->SetCoins(target);
    std::vector<std::string> shown{Shown()};
    for (int i = 0; i < frames; ++i) {
      engine->Step(frameSeconds);
      shown.push_back(Shown());
    }
    return shown;
  }
};

struct CountCase {
  const char* name;
  int start;
  int target;
  double frameSeconds;
  std::vector<std::string> shown;  // after the change, then after each frame
};

class CoinsFieldCountTest : public CoinsFieldTest,
                            public ::testing::WithParamInterface<CountCase> {};

TEST_P(CoinsFieldCountTest, WhilePlayingTheFieldCountsToTheNewBalanceOverOneSecond) {
  const CountCase& c = GetParam();
  prefs.SetInt("Coins", c.start);
  Boot();
  Play();
  auto shown = CountFrames(c.target, c.frameSeconds, static_cast<int>(c.shown.size()) + 2);
  // Once there, the field stays.
  EXPECT_EQ(shown.back(), std::to_string(c.target));
  shown.resize(c.shown.size());
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(hub.hud->CurrentVisualCoinsValue(), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CoinsFieldCountTest,
    ::testing::Values(
        // 1.25, 2.5, 3.75, 5: a value exactly halfway goes to the even number.
        CountCase{"HalvesGoToEven", 0, 5, 0.25, {"1", "2", "4", "5"}},
        CountCase{"CountsDown", 5, 0, 0.25, {"4", "2", "1", "0"}},
        // 0.3 s frames: the fourth frame passes the second and must land on the balance.
        CountCase{"TheLastFrameOvershoots", 50, 150, 0.3, {"80", "110", "140", "150"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinsFieldTest, ASecondChangeCountsFromTheNumberOnScreenOverTheWholeDurationAgain) {
  Boot();
  Play();
  Step();
  hub.resources->SetCoins(150);
  Step(29);  // half a second into the count
  ASSERT_EQ(Shown(), "100");
  hub.resources->SetCoins(50);
  EXPECT_EQ(Shown(), "99");  // from 100, not from the old balance of 150
  Step(29);
  EXPECT_EQ(Shown(), "75");
  Step(29);
  EXPECT_EQ(Shown(), "51");  // a full second again, not the half that was left
  Step();
  EXPECT_EQ(Shown(), "50");
}

struct StateCase {
  const char* name;
  std::function<void(Rodizirezar::Core::LevelManager&)> leavePlay;
  State expected;
};

class CoinsFieldOutsidePlayTest : public CoinsFieldTest,
                                  public ::testing::WithParamInterface<StateCase> {};

TEST_P(CoinsFieldOutsidePlayTest, AChangeShowsAtOnceAndCancelsTheRunningCount) {
  const StateCase& c = GetParam();
  Boot();
  Play();
  Step();
  hub.resources->SetCoins(150);
  Step(10);
  ASSERT_NE(Shown(), "50");
  ASSERT_NE(Shown(), "150");
  c.leavePlay(*hub.levels);
  ASSERT_EQ(hub.levels->LevelState(), c.expected);
  hub.resources->SetCoins(300);
  EXPECT_EQ(Shown(), "300");
  EXPECT_EQ(hub.hud->CurrentVisualCoinsValue(), 300);
  Step(90);
  EXPECT_EQ(Shown(), "300");
}

INSTANTIATE_TEST_SUITE_P(
    States, CoinsFieldOutsidePlayTest,
    ::testing::Values(StateCase{"Paused", [](auto& levels) { levels.PauseLevel(); }, State::Paused},
                      StateCase{"Won", [](auto& levels) { levels.WinLevel(); }, State::Won},
                      StateCase{"Lost", [](auto& levels) { levels.LoseLevel(); }, State::Lost},
                      StateCase{"Completed", [](auto& levels) { levels.CompleteLevel(); },
                                State::NotPlaying}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinsFieldTest, TheFieldFollowsTheBalanceOnlyWhileTheHudIsEnabled) {
  Boot();
  Step();
  hub.hud->SetEnabled(false);
  hub.resources->SetCoins(99);
  EXPECT_EQ(Shown(), "50");
  hub.hud->SetEnabled(true);
  hub.resources->SetCoins(7);
  EXPECT_EQ(Shown(), "7");
}

TEST_F(CoinsFieldTest, TheSharedCounterCountsAnyFieldAndEndsOnItsLastNumber) {
  Boot();
  auto* field = FarmScene().CreateObject("Label")->AddComponent<platform::UIText>();
  field->SetText("untouched");
  engine->Step(0.25);
  auto counting = field->StartRoutine(UIHubBehaviour::ChangeTextField(10, 0, 1.0f, field));
  std::vector<std::string> shown{field->Text()};
  for (int i = 0; i < 5; ++i) {
    engine->Step(0.25);
    shown.push_back(field->Text());
  }
  // 7.5, 5, 2.5, 0: halves to even; then it has ended and leaves the field alone.
  EXPECT_EQ(shown, (std::vector<std::string>{"8", "5", "2", "0", "0", "0"}));
  EXPECT_FALSE(counting.IsRunning());
  EXPECT_EQ(hub.hud->CurrentVisualCoinsValue(), 50);  // no owner state is touched
}

}  // namespace
}  // namespace production_test
