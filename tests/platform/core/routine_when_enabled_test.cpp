// A routine kept running while its component is enabled: started at once or at the next
// enabling, stopped by disabling and started afresh by every enabling after, until cancelled.

#include "platform/core/routine_when_enabled.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace platform::test {
namespace {

// Counts each start and each step of its routine.
class Worker : public Component {
 public:
  // The owner passes both callbacks on, which is how the member learns that it must start or stop
  // the routine.
  void OnEnabled() override { work.OnEnabled(); }
  void OnDisabled() override { work.OnDisabled(); }

  void StartWork() {
    // Start is given a function that makes the routine, not a routine, so that each enabling can
    // begin a new one from the top.
    work.Start(*this, [this] { return Work(); });
  }

  RoutineWhenEnabled work;
  int starts = 0;
  int steps = 0;

 private:
  Routine Work() {
    ++starts;
    while (true) {
      // Counted before the wait, so the first step falls in the start itself and one more follows
      // per frame.
      ++steps;
      co_await NextFrame();
    }
  }
};

class RoutineWhenEnabledTest : public EngineFixture {
 protected:
  void SetUp() override {
    OpenScene("Main", [this](Scene& s) {
      parent = s.CreateObject("Parent");
      worker = parent->CreateChild("Worker")->AddComponent<Worker>();
    });
  }

  SceneObject* parent = nullptr;
  Worker* worker = nullptr;
};

TEST_F(RoutineWhenEnabledTest, StartedWhileEnabledItRunsItsFirstStepAtOnce) {
  worker->StartWork();
  EXPECT_EQ(worker->steps, 1);
  EXPECT_TRUE(worker->work.IsRunning());
  // One step from the start and one for each of the two frames make 3.
  Step(2);
  EXPECT_EQ(worker->steps, 3);
}

TEST_F(RoutineWhenEnabledTest, StartedWhileDisabledItWaitsForTheNextEnabling) {
  for (const bool byObject : {false, true}) {
    SCOPED_TRACE(byObject ? "a parent hidden" : "the component disabled");
    // On the second pass the routine of the first is still running; without the cancel it would
    // start again with the enabling and spoil the counts.
    worker->work.Cancel();
    worker->starts = worker->steps = 0;
    if (byObject)
      parent->SetActive(false);
    else
      worker->SetEnabled(false);
    worker->StartWork();
    EXPECT_EQ(worker->starts, 0) << "not started on a disabled component";
    EXPECT_FALSE(worker->work.IsRunning());
    Step(3);
    EXPECT_EQ(worker->starts, 0);

    if (byObject)
      parent->SetActive(true);
    else
      worker->SetEnabled(true);
    EXPECT_EQ(worker->starts, 1) << "its first step runs in the enabling itself";
    EXPECT_EQ(worker->steps, 1);
    Step();
    EXPECT_EQ(worker->steps, 2);
  }
}

TEST_F(RoutineWhenEnabledTest, DisablingStopsItAndEveryLaterEnablingStartsItAfresh) {
  worker->StartWork();
  Step(2);
  worker->SetEnabled(false);
  EXPECT_FALSE(worker->work.IsRunning());
  const int steps = worker->steps;
  Step(3);
  EXPECT_EQ(worker->steps, steps) << "no step while disabled";

  worker->SetEnabled(true);
  EXPECT_EQ(worker->starts, 2);
  EXPECT_TRUE(worker->work.IsRunning());
  // Hiding the parent disables the worker as well, so this pair makes the third start.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(worker->starts, 3);
  Step();
  // Each of the two enablings adds a first step and the frame adds one more, hence 3. A routine
  // left over from an earlier enabling would add to that.
  EXPECT_EQ(worker->steps, steps + 3) << "one routine runs, not one per enabling";
}

TEST_F(RoutineWhenEnabledTest, StartingAgainReplacesTheRoutineAndCancelEndsIt) {
  worker->StartWork();
  worker->StartWork();
  EXPECT_EQ(worker->starts, 2);
  Step();
  // Two starts give 2 steps and the frame adds one. Were the first routine still running, it would
  // be 4.
  EXPECT_EQ(worker->steps, 3) << "the first routine was stopped";

  worker->work.Cancel();
  EXPECT_FALSE(worker->work.IsRunning());
  worker->SetEnabled(false);
  worker->SetEnabled(true);
  Step();
  EXPECT_EQ(worker->starts, 2) << "a cancelled routine is not started again";
  EXPECT_EQ(worker->steps, 3);
}

}  // namespace
}  // namespace platform::test
