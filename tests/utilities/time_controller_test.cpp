#include "utilities/time_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Two taps in quick succession, or a hit-stop inside a longer freeze: whichever ends last, the
// scale that was there before the first comes back, and none ends another's hold early.
TEST_F(TimeControllerTest, OverlappingFreezesPutBackTheScaleFromBeforeTheFirst) {
  struct Case {
    const char* what;
    int secondStartsAfter;  // frames into the first
    bool secondInFrames;    // else in seconds of real time
    int secondLength;       // frames, or frames' worth of seconds
  } cases[] = {
      {"seconds, then seconds outliving it", 3, false, 10},
      {"seconds, then frames outliving it", 3, true, 10},
      {"seconds, then frames ending inside it", 1, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimeController::SetTimeScale(0.5f);
    host->StartRoutine(TimeController::TimeFreezeProcess(0.05f, 6.0f / 60.0f));  // 6 frames
    Step(c.secondStartsAfter);
    const float held = c.secondInFrames ? 0.0f : 0.02f;
    host->StartRoutine(c.secondInFrames ? TimeController::TimeFreezeProcess(held, c.secondLength)
                                        : TimeController::TimeFreezeProcess(
                                              held, static_cast<float>(c.secondLength) / 60.0f));
    const int secondEnds = c.secondStartsAfter + c.secondLength;
    for (int frame = c.secondStartsAfter + 1; frame <= std::max(secondEnds, 6) + 1; ++frame) {
      Step();
      const bool secondHolds = frame < secondEnds, firstHolds = frame < 6;
      const float expected = secondHolds ? held : firstHolds ? 0.05f : 0.5f;
      ASSERT_FLOAT_EQ(Scale(), expected) << "frame " << frame;
      ASSERT_EQ(TimeController::IsFrozen(), secondHolds || firstHolds) << "frame " << frame;
    }
  }
}

// A freeze holds time still while a change runs beneath it; what the change set meanwhile is
// what the freeze gives back.
TEST_F(TimeControllerTest, AFreezeHoldsOverAChangeAndGivesBackWhatTheChangeSet) {
  TimeController::ChangeTimeScale(*host, 0.2f, 1.0f);  // from 1 to 0.2 over 60 frames
  Step(15);
  host->StartRoutine(TimeController::TimeFreezeProcess(0.0f, 30));
  Step(10);
  EXPECT_EQ(Scale(), 0.0f) << "the change does not break the freeze";
  Step(20);
  EXPECT_NEAR(Scale(), 1.0f - 0.8f * 45.0f / 60.0f, 0.02f) << "ended inside the change";
  Step(16);
  EXPECT_EQ(Scale(), 0.2f);

  // A change that ends while the freeze holds leaves its target behind it.
  host->StartRoutine(TimeController::TimeFreezeProcess(0.05f, 40));
  TimeController::ChangeTimeScale(*host, 1.0f, 0.25f);
  Step(20);
  EXPECT_FLOAT_EQ(Scale(), 0.05f);
  Step(20);
  EXPECT_EQ(Scale(), 1.0f);

  // A change started during a freeze eases from the scale beneath it, not the freeze's.
  host->StartRoutine(TimeController::TimeFreezeProcess(0.0f, 2));
  TimeController::ChangeTimeScale(*host, 0.5f, 1.0f);
  Step(2);
  EXPECT_NEAR(Scale(), 1.0f - 0.5f * 2.0f / 60.0f, 0.005f);
}

TEST_F(TimeControllerTest, AFreezeCutShortLetsGoAsWell) {
  TimeController::SetTimeScale(0.5f);
  platform::RoutineHandle freeze = host->StartRoutine(TimeController::TimeFreezeProcess(0.0f, 30));
  Step(5);
  freeze.Stop();
  Step();  // a stopped routine goes at the end of the frame's routines
  EXPECT_FALSE(TimeController::IsFrozen());
  EXPECT_EQ(Scale(), 0.5f);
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
