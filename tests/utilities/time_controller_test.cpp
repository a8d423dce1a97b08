/*
 * Steps an engine frame by frame to check how freezes and eased changes move the global time
 * scale. The fixture opens a scene with one host object that runs the timed routines, and the
 * tests read the scale back from the engine's clock. The expected step counts rest on sixty frames
 * a second.
 */
#include "utilities/time_controller.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using Rodizirezar::Core::TimeController;

class TimeControllerTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    OpenScene("Main", [this](platform::Scene& scene) {
      host = scene.CreateObject("Host")->AddComponent<platform::test::Host>();
    });
  }
  float Scale() const { return static_cast<float>(engine->Time().timeScale); }
  platform::test::Host* host = nullptr;
};

TEST_F(TimeControllerTest, AFreezeOfFramesPutsBackTheScaleThatWasThere) {
  for (float before : {1.0f, 0.4f}) {
    TimeController::SetTimeScale(before);
    host->StartRoutine(TimeController::TimeFreezeProcess(0.0f, 3));
    // The freeze holds from the moment the routine starts, before any step, so the game time read
    // next must stay put for all three frames.
    EXPECT_TRUE(TimeController::IsFrozen());
    const double gameTime = engine->Time().gameTime;
    Step(3);
    EXPECT_EQ(engine->Time().gameTime, gameTime) << "held for three frames";
    EXPECT_EQ(Scale(), before) << "a slow motion running before goes on";
    EXPECT_FALSE(TimeController::IsFrozen());
  }
  // The scale is still 0.4 from the loop's last pass.
  host->StartRoutine(TimeController::TimeFreezeProcess(0.0f, 0));
  EXPECT_EQ(Scale(), 0.4f) << "no frames: nothing held";
}

TEST_F(TimeControllerTest, AFreezeOfSecondsCountsRealTime) {
  host->StartRoutine(TimeController::TimeFreezeProcess(0.1f, 0.5f));
  // Half a second is 30 frames: 29 are still inside the freeze, and two more go past its end.
  Step(29);
  EXPECT_FLOAT_EQ(Scale(), 0.1f);
  Step(2);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(TimeControllerTest, AChangeEasesToItsTargetAndAReplacementStopsIt) {
  int completed = 0;
  TimeController::ChangeTimeScale(*host, 0.2f, 1.0f, [&] { ++completed; });
  EXPECT_EQ(Scale(), 1.0f) << "the first frame keeps the start";
  Step(30);
  // Thirty of sixty frames is halfway from 1.0 to 0.2, which is 0.6; the tolerance covers a
  // frame's change of about 0.013.
  EXPECT_NEAR(Scale(), 0.6f, 0.02f);
  Step(31);
  EXPECT_EQ(Scale(), 0.2f);
  EXPECT_EQ(completed, 1);

  TimeController::ChangeTimeScale(*host, 1.0f, 1.0f, [&] { completed += 10; });
  Step(10);
  TimeController::ChangeTimeScale(*host, 0.5f, platform::AnimationCurve::Linear(0, 0, 1, 1), 0.5f,
                                  [&] { completed += 100; });
  Step(40);
  EXPECT_EQ(Scale(), 0.5f);
  // 1 from the first change plus 100 from the last; a completed middle change would have added 10.
  EXPECT_EQ(completed, 101) << "the replaced change never completes";
}

TEST_F(TimeControllerTest, TheScaleNeverGoesBelowZero) {
  TimeController::SetTimeScale(-2.0f);
  EXPECT_EQ(Scale(), 0.0f);
  TimeController::ChangeTimeScale(*host, -1.0f, 0.1f);
  Step(10);
  EXPECT_EQ(Scale(), 0.0f);
  TimeController::ResetTimeScale();
  EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
