/*
 * Checks the text made for timers and clocks, value by value, and then runs a counting-down timer
 * in a small scene. The timer is stepped frame by frame past its end and finally reset to its
 * starting time.
 */
#include "utilities/gameplay_time_counter.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "utilities/time_counter.h"

namespace {

using Rodizirezar::GameplayComponents::FormatTimerText;

TEST(FormatTimerTextTest, ShowsMinutesAndRoundedSeconds) {
  struct Case {
    const char* format;
    float seconds;
    const char* shown;
  };
  // The total is rounded first, then {0} takes its minutes and {1} the seconds left over, with the
  // zeros after the colon setting the least number of digits: 65.4 becomes 65, so 1 and 05. Each
  // result opens with a place for the sign, a space or a minus.
  for (const Case& c : {
           Case{"{0:0}:{1:00}", 65.4f, " 1:05"},
           Case{"{0:0}:{1:00}", 59.6f, " 1:00"},  // rounded before the minutes are taken
           Case{"{0:0}:{1:00}", 0.0f, " 0:00"},
           Case{"{0:0}:{1:00}", -5.5f, "-0:06"},
           Case{"{0:00}m {1}s", 754.0f, " 12m 34s"},
           Case{"{1:000}", 7.0f, " 007"},
           // Outside the documented subset: shown as it stands, never a failure.
           Case{"{2} {0:x} {1", 61.0f, " {2} {0:x} {1"},
           Case{"{", 1.0f, " {"},
       }) {
    EXPECT_EQ(FormatTimerText(c.format, c.seconds), c.shown) << c.format << " at " << c.seconds;
  }
}

TEST(ClockTextTest, ShowsHoursMinutesAndSecondsWithinADay) {
  EXPECT_EQ(ClockText(0.0), "00:00:00");
  // The fraction is cut off, not rounded: 3725 is 3600 + 2 * 60 + 5.
  EXPECT_EQ(ClockText(3725.9), "01:02:05");
  // 90000 s is 25 hours, and the full day drops out.
  EXPECT_EQ(ClockText(90000.0), "01:00:00");
}

class TimeCounterTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    OpenScene("Main", [this](platform::Scene& scene) {
      EXPECT_TRUE(scene.Container().Bind(
          scene.CreateObject("LevelManager")->AddComponent<Rodizirezar::Core::LevelManager>()));
      platform::SceneObject* object = scene.CreateObject("Timer");
      text = object->AddComponent<platform::UIText>();
      timer = object->AddComponent<Rodizirezar::GameplayComponents::TimeCounter>();
      timer->counter = text;
      timer->countDown = true;
      timer->defaultTimeInSeconds = 1.0f;
    });
  }
  platform::UIText* text = nullptr;
  Rodizirezar::GameplayComponents::TimeCounter* timer = nullptr;
};

TEST_F(TimeCounterTest, ACountDownStopsAtZero) {
  EXPECT_EQ(text->Text(), " 0:01");
  timer->StartTimer();
  Step(30);
  EXPECT_NEAR(timer->GetSeconds(), 0.5f, 1e-4f);
  // Ten frames more than the half second left needs: the timer must hold at exactly 0 and stop
  // counting by itself.
  Step(40);
  EXPECT_EQ(timer->GetSeconds(), 0.0f);
  EXPECT_FALSE(timer->IsCounting());
  EXPECT_EQ(text->Text(), " 0:00");
  timer->ResetTimer();
  EXPECT_EQ(timer->GetSeconds(), 1.0f);
}

}  // namespace
