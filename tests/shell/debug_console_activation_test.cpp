// The hidden long-press that shows and hides the log console.

#include "shell/debug_console_activation.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/set_field.h"

using Rodizirezar::Core::DebugConsoleActivation;

namespace {

class DebugConsoleActivationTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    OpenScene("Hub", [this](platform::Scene& scene) {
      console = scene.CreateObject("Console");
      // Hidden at the start, so the first completed long-press has to show it.
      console->SetActive(false);
      corner = scene.CreateObject("Corner")->AddComponent<DebugConsoleActivation>();
      test_support::SetField(*corner, "console", console);
    });
  }
  // One press and release with whole frames in between. Rounding to the nearest frame keeps
  // floating-point error from dropping one, and the extra frame after the release lets its effects
  // settle before the checks.
  void Hold(double seconds) {
    corner->OnPointerDown({});
    Step(static_cast<int>(std::lround(seconds / kFrameSeconds)));
    corner->OnPointerUp({});
    Step();
  }
  platform::SceneObject* console = nullptr;
  DebugConsoleActivation* corner = nullptr;
};

TEST_F(DebugConsoleActivationTest, FourSecondsOfRealTimeToggleTheConsoleAndLessDoesNot) {
  // At a quarter of normal speed, 4.05 real seconds are only about 1.01 game seconds, so a hold
  // timed by the game clock would not toggle anything.
  engine->Time().timeScale = 0.25;  // the game's clock does not count
  Hold(3.9);
  EXPECT_FALSE(console->ActiveSelf());
  Hold(4.05);
  EXPECT_TRUE(console->ActiveSelf());
  Hold(4.05);
  EXPECT_FALSE(console->ActiveSelf()) << "the same gesture hides it";
}

}  // namespace
