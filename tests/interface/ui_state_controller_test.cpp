// Interface states that follow the level state: fades, the completion screen, the panel registry.

#include "interface/ui_state_controller.h"

#include <gtest/gtest.h>

#include "interface/start_panel.h"
#include "platform/core/log.h"
#include "platform/view/ui.h"
#include "shell/level_manager.h"
#include "support/engine_fixture.h"
#include "support/set_field.h"

using namespace Rodizirezar::Core;
using State = LevelManager::LevelStateType;

namespace {

// A panel type that no scene here contains, used to make a lookup by type fail.
class OtherPanel : public UIPanelBehaviour {};

// A hub with three groups: the HUD (ready, playing and paused), the pause screen and the
// completion screen (won and lost).
class UIStateControllerTest : public platform::test::EngineFixture {
 protected:
  // Builds the hub by hand. The controller's fields are written by name inside the building
  // function, because created and enabled callbacks run only after that function has returned and
  // would otherwise see empty fields.
  void Open(float fadeInDuration = 0.5f) {
    OpenScene("Hub", [this, fadeInDuration](platform::Scene& scene) {
      levelManager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
      scene.Container().Bind(levelManager);
      inputPanel = scene.CreateObject("InputPanel")->AddComponent<InputPanel>();
      scene.Container().Bind(inputPanel);
      auto* input = scene.CreateObject("InputManager")->AddComponent<InputManager>();
      scene.Container().Bind(input);
      platform::SceneObject* ui = scene.CreateObject("Interface");
      auto group = [ui](const char* name) {
        return ui->CreateChild(name)->AddComponent<platform::CanvasGroup>();
      };
      hud = group("HUD");
      pause = group("Pause");
      completion = group("Completion");
      // Different starting opacities show that a fade begins at the group's own value and not at
      // 1.
      pause->SetAlpha(0.3f);
      completion->SetAlpha(0.7f);
      status = completion->Object().CreateChild("Status")->AddComponent<platform::UIText>();
      percent = completion->Object().CreateChild("Percent")->AddComponent<platform::UIText>();
      ring = completion->Object().CreateChild("Ring")->AddComponent<platform::ProgressRing>();
      // The panel sits below the controller's object, where the controller finds it for its
      // registry.
      startPanel = hud->Object().AddComponent<StartPanel>();
      controller = ui->AddComponent<UIStateController>();
      using test_support::SetField;
      SetField(*controller, "fadeInDuration", fadeInDuration);
      SetField(*controller, "tweenDuration", 2.0f);
      SetField(*controller, "UIStateReadyToPlay", UIState{State::NotPlaying, {hud}});
      SetField(*controller, "UIStatePlaying", UIState{State::Playing, {hud}});
      SetField(*controller, "UIStateWin", UIState{State::Won, {completion}});
      SetField(*controller, "UIStateLose", UIState{State::Lost, {completion}});
      // The HUD is listed here as well as under Playing, so entering or leaving the pause must not
      // fade it.
      SetField(*controller, "UIStatePause", UIState{State::Paused, {hud, pause}});
      SetField(*controller, "levelStatusText", status);
      SetField(*controller, "amountCompleteText", percent);
      SetField(*controller, "progressFill", ring);
    });
  }
  // Rounds to whole frames; truncating could lose one when the quotient lands just below a whole
  // number.
  void Seconds(double s) { Step(static_cast<int>(std::lround(s / kFrameSeconds))); }
  void Play() {
    levelManager->Initialize();
    levelManager->StartLevel();
  }

  LevelManager* levelManager = nullptr;
  UIStateController* controller = nullptr;
  StartPanel* startPanel = nullptr;
  InputPanel* inputPanel = nullptr;
  platform::CanvasGroup *hud = nullptr, *pause = nullptr, *completion = nullptr;
  platform::UIText *status = nullptr, *percent = nullptr;
  platform::ProgressRing* ring = nullptr;
};

TEST_F(UIStateControllerTest, AtCreationOnlyTheReadyGroupsStayAndTheOthersFadeOut) {
  Open();
  Seconds(0.25);
  EXPECT_EQ(hud->Alpha(), 1.0f);
  // Half of the 0.5 s fade takes the opacity from 0.3 to about 0.15; the tolerance allows for a
  // frame or two.
  EXPECT_NEAR(pause->Alpha(), 0.15f, 0.02f) << "halfway from its own opacity";
  Seconds(0.3);
  EXPECT_EQ(pause->Alpha(), 0.0f);
  // This group started at 0.7 and is done at the same time as the pause screen: the fade has a
  // fixed duration, not a fixed speed.
  EXPECT_EQ(completion->Alpha(), 0.0f);
  EXPECT_FALSE(completion->blocksRaycasts) << "a faded-out screen lets presses through";
  EXPECT_FALSE(completion->interactable);
  // Fading out changes opacity and input flags only; the object itself stays active.
  EXPECT_TRUE(completion->Object().ActiveSelf());
}

TEST_F(UIStateControllerTest, PausingFadesThePauseScreenInOnRealTimeAndTheSharedHudNeverFlickers) {
  Open();
  Play();
  Seconds(1);
  levelManager->PauseLevel();
  engine->Time().timeScale = 0.0;  // a paused game stops its clock; the fades run on
  float lowestHud = 1.0f;
  // 40 frames outlast the 0.5 s fade. The HUD is sampled in each of them, because a dip that
  // recovers would not show at the end.
  for (int i = 0; i < 40; ++i) {
    Step();
    lowestHud = std::min(lowestHud, hud->Alpha());
  }
  EXPECT_EQ(pause->Alpha(), 1.0f);
  EXPECT_TRUE(pause->blocksRaycasts);
  // The clock is still stopped, so the fade back out has to run on real time as well.
  levelManager->ResumeLevel();
  for (int i = 0; i < 40; ++i) {
    Step();
    lowestHud = std::min(lowestHud, hud->Alpha());
  }
  EXPECT_EQ(pause->Alpha(), 0.0f);
  EXPECT_EQ(lowestHud, 1.0f);
  EXPECT_EQ(controller->LastLevelState(), State::Playing);
}

TEST_F(UIStateControllerTest, AStateThatNoInterfaceStateNamesFadesTheOldGroupsOut) {
  Open(0.0f);  // and a fade of no length shows its end at once
  Play();
  Step();
  EXPECT_EQ(hud->Alpha(), 1.0f);
  // The HUD is also a group of the first state (ready to play), which must not keep it.
  controller->OnLevelStateChanged(static_cast<State>(9));
  // With a fade length of zero, one frame is enough for the groups to reach their end.
  Step();
  EXPECT_EQ(hud->Alpha(), 0.0f);
  EXPECT_EQ(pause->Alpha(), 0.0f);
}

TEST_F(UIStateControllerTest, AWonLevelCountsItsPercentUpWhileTheRingEmpties) {
  Open();
  Play();
  levelManager->SetProgress(0.5f);
  levelManager->WinLevel();
  EXPECT_EQ(status->Text(), "COMPLETE!");
  // Checked before any frame has run: the status appears at once and the count starts from zero.
  EXPECT_EQ(percent->Text(), "0%");
  Seconds(0.5);  // half of the 1 s count (2 s for a whole level)
  EXPECT_GT(controller->ShownPercent(), 0);
  EXPECT_LT(controller->ShownPercent(), 50);
  Seconds(0.6);
  EXPECT_EQ(percent->Text(), "50%");
  EXPECT_NEAR(ring->Fill(), 0.5f, 1e-5f);
  // The button leaves the Won state for NotPlaying; the next test makes the same call during play,
  // where it changes nothing.
  controller->WinButtonResponse();
  EXPECT_EQ(levelManager->LevelState(), State::NotPlaying);
}

TEST_F(UIStateControllerTest, ALostLevelSaysFailedAndTheButtonDoesNothingWhilePlaying) {
  Open();
  Play();
  controller->WinButtonResponse();
  EXPECT_EQ(levelManager->LevelState(), State::Playing);
  // The count lasts 2 s times the progress, here 0 s, so a single frame finishes it.
  levelManager->SetProgress(0.0f);
  levelManager->LoseLevel();
  Step();
  EXPECT_EQ(status->Text(), "FAILED!");
  EXPECT_EQ(percent->Text(), "0%") << "no progress: the count ends at once";
}

TEST(UIStateControllerPercentTest, ProgressCountsInWholePercentRoundedUpWithoutFloatNoise) {
  // Fractions of a percent round up: 0.151 gives 16. As a float, 0.15 is slightly more than 0.15,
  // so a plain ceiling of its product with 100 would give 16; it must stay 15.
  struct Case {
    float progress;
    int percent;
  } cases[] = {{0.0f, 0},  {0.15f, 15},   {0.27f, 27}, {0.151f, 16},
               {0.5f, 50}, {0.999f, 100}, {1.0f, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(UIStateController::PercentOf(c.progress), c.percent) << c.progress;
}

TEST_F(UIStateControllerTest, TheStartPanelStartsTheLevelOnATouch) {
  Open();
  // The level is initialized but not started, so the change to Playing can come only from the
  // touch.
  levelManager->Initialize();
  Step();
  inputPanel->OnPointerDown({1, {10, 10}, {10, 10}, {}});
  EXPECT_EQ(levelManager->LevelState(), State::Playing);
}

TEST_F(UIStateControllerTest, TheStartPromptShowsOnlyWhileTheLevelWaitsForATouch) {
  Open();
  platform::SceneObject* prompt = hud->Object().CreateChild("Prompt");
  test_support::SetField(*startPanel, "prompt", prompt);
  levelManager->Initialize();
  Step();
  EXPECT_TRUE(prompt->ActiveSelf());
  levelManager->SetLevelStartsByItself(true);  // a level controller came with the level
  // The prompt follows the level in the next frame, hence a step after each change.
  Step();
  EXPECT_FALSE(prompt->ActiveSelf());
  levelManager->SetLevelStartsByItself(false);
  Step();
  EXPECT_TRUE(prompt->ActiveSelf());
}

TEST_F(UIStateControllerTest, PanelsBelowAreRegisteredAndLookedUpByType) {
  Open();
  // The type of the pointer passed in selects the panel type to look for.
  StartPanel* found = nullptr;
  EXPECT_TRUE(controller->TryGetPanel(found));
  EXPECT_EQ(found, startPanel);
  platform::LogCapture log;
  OtherPanel* other = nullptr;
  EXPECT_FALSE(controller->TryGetPanel(other));
  EXPECT_EQ(other, nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "panel not found"));
  const auto registered = UIPanelBehaviour::UIPanels();
  // Counted rather than searched for, so that registering a panel twice would fail as well.
  EXPECT_EQ(std::count(registered.begin(), registered.end(), startPanel), 1);
  engine->Destroy(&startPanel->Object());
  // The destroyed panel goes at the end of this frame, so the registry is read again only
  // afterwards.
  Step();
  const auto after = UIPanelBehaviour::UIPanels();
  EXPECT_EQ(std::count(after.begin(), after.end(), startPanel), 0) << "a destroyed panel leaves";
}

}  // namespace
