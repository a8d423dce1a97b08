/*
 * Checks that a failed assertion ends the process from three places where user code runs: a
 * component callback, a resumed routine and a tween's completion callback. The fixture opens a
 * scene with one probe as the host, and each death test steps the engine until the failing check
 * is reached. The last test runs the same callback and routine with a true condition and expects
 * the frames to go on.
 */
#include "platform/core/assert.h"

#include <gtest/gtest.h>

#include "platform/core/routine.h"
#include "platform/motion/tween_manager.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

// A broken precondition ends the process with the fix and the place, wherever it is checked:
// nothing on the way (the frame loop, the routine pass, the tween pass) may swallow it.
class AssertDeathTest : public EngineFixture {
 protected:
  void SetUp() override {
    // This style runs the death test in a freshly started copy of the test program, so SetUp runs
    // there again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    probe = OpenScene("Level",
                      [this](Scene& scene) {
                        probe = scene.CreateObject("Probe")->AddComponent<Probe>(journal);
                      })
                .Find("/Probe")
                ->GetComponent<Probe>();
  }
  Probe* probe = nullptr;
};

// The optional star covers both conditions, `ready` and `*ready`; the escaped parentheses match
// literally.
constexpr const char* kMessage =
    "assert_test.cpp:[0-9]+: assertion failed: [*]?ready: call Ready\\(\\) first";

Routine CheckAfterAFrame(const bool* ready) {
  co_await NextFrame();
  AMPFIELD_ASSERT(*ready, "call Ready() first");
}

TEST_F(AssertDeathTest, EndsTheRunFromAComponentCallback) {
  const bool ready = false;
  probe->onEveryFrame = [&ready] { AMPFIELD_ASSERT(ready, "call Ready() first"); };
  EXPECT_DEATH(Step(), kMessage);
}

TEST_F(AssertDeathTest, EndsTheRunFromInsideARoutine) {
  const bool ready = false;
  probe->StartRoutine(CheckAfterAFrame(&ready));
  // The routine first waits for a frame, so a second step leaves room for the resumed check.
  EXPECT_DEATH(Step(2), kMessage);
}

TEST_F(AssertDeathTest, EndsTheRunFromATweenCallback) {
  const bool ready = false;
  float value = 0.0f;
  engine->System<TweenManager>()
      .ToFloat([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.05f)
      .OnComplete([&ready] { AMPFIELD_ASSERT(ready, "call Ready() first"); });
  // 0.05 s is three frames at 1/60 s; ten leave a margin.
  EXPECT_DEATH(Step(10), kMessage);
}

TEST_F(AssertDeathTest, AHoldingConditionCostsNothing) {
  const bool ready = true;
  probe->onEveryFrame = [&ready] { AMPFIELD_ASSERT(ready, "call Ready() first"); };
  probe->StartRoutine(CheckAfterAFrame(&ready));
  Step(3);
  EXPECT_EQ(journal.Count("Probe:frame"), 3);
}

}  // namespace
}  // namespace platform::test
