/*
 * Runs coroutines on a component inside a real engine and checks when they resume, when they end
 * and when their frames are freed. StartRoutine runs the first step at once; after that, the
 * routine pass of a frame resumes those whose wait is over. The small routines below report
 * through counters or the journal, and the tests step the engine frame by frame and compare. Much
 * of the rest concerns routines cut short: stopped by a handle, by themselves, by an exception or
 * by the loss of their owner.
 */
#include "platform/core/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Routines take what they touch as parameters: a coroutine's parameters live in its frame.

Routine CountFrames(int* count) {
  // Has no end of its own, so the count is one for the first step plus one for each later
  // resumption, until something stops it.
  while (true) {
    ++*count;
    co_await NextFrame();
  }
}

Routine WaitFrames(int frames, Journal* journal, std::string tag) {
  journal->Add(tag + ":start");
  // With zero frames the loop never suspends, and both journal entries are written within the
  // first step.
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  journal->Add(tag + ":end");
}

Routine Outer(int subFrames, Journal* journal) {
  journal->Add("outer:start");
  // Awaiting a Routine directly starts it as a sub-routine; the next line runs only once that one
  // has ended.
  co_await WaitFrames(subFrames, journal, "sub");
  journal->Add("outer:after");
}

Routine WaitForHandle(RoutineHandle other, Journal* journal) {
  co_await other;
  journal->Add("waiter:resumed");
}

Routine WaitForViaWaitFor(RoutineHandle other, Journal* journal) {
  co_await WaitFor(other);
  journal->Add("waitFor:resumed");
}

// Counts the frames of routines that were freed.
struct FrameGuard {
  int* freed;
  ~FrameGuard() { ++*freed; }
};

Routine LongWait(Component* owner, int* freed, int* resumed) {
  // Lives in the coroutine frame, so its destructor runs when the routine finishes and also when
  // the frame is destroyed while suspended. The counter thereby shows a freed frame even if the
  // code after the wait never ran.
  FrameGuard guard{freed};
  co_await Seconds(10);
  ++*resumed;
  owner->SetEnabled(false);  // touches the owner: must never run once it is gone
}

Routine LongWaitViaSub(Component* owner, int* freed, int* resumed) {
  FrameGuard guard{freed};
  co_await LongWait(owner, freed, resumed);
  ++*resumed;
}

Routine WaitUntil(std::function<bool()> condition, Journal* journal) {
  co_await Until(std::move(condition));
  journal->Add("until:done");
}

// Gives the tests a host component on a child object, so that an owner can be lost through its
// parent as well as directly. The handles and counters in the test bodies sit beside it.
class RoutineTest : public EngineFixture {
 protected:
  void SetUp() override {
    OpenScene("Main", [this](Scene& s) {
      host = s.CreateObject("Parent")->CreateChild("Owner")->AddComponent<Host>();
    });
  }
  // Steps until the routine ends; returns the frames it took, or -1 past the limit.
  int StepUntilEnded(const RoutineHandle& handle, int limit = 1000) {
    // Counts from 1, because the state is looked at only after a frame has run: a routine that had
    // already ended before the call would also return 1.
    for (int frames = 1; frames <= limit; ++frames) {
      Step();
      if (!handle.IsRunning()) return frames;
    }
    return -1;
  }
  // Sub-routines count as well, so a routine waiting for one nested routine makes this 2.
  std::size_t Running() const { return engine->Routines().RunningCount(); }

  Host* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutineThenOneStepPerFrame) {
  int count = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(&count));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(handle.IsRunning());
  Step();
  // One from the first step inside StartRoutine and one from the frame just run; three more frames
  // bring it to 5.
  EXPECT_EQ(count, 2);
  Step(3);
  EXPECT_EQ(count, 5);
}

TEST_F(RoutineTest, RoutineStartedByAFrameCallbackWaitsForTheNextFrame) {
  int count = 0;
  bool open = false;
  int untilTests = 0;
  // Added while the engine is already running, so its callbacks come during the next Step, ahead
  // of that frame's routine pass.
  auto* starter = host->Object().AddComponent<Probe>(journal);
  starter->onFirstFrame = [&] { starter->StartRoutine(CountFrames(&count)); };
  starter->onEveryFrame = [&] {
    starter->onEveryFrame = nullptr;
    starter->StartRoutine(WaitUntil(
        [&] {
          ++untilTests;
          return open;
        },
        &journal));
  };
  Step();  // the routine pass of this frame comes after both callbacks
  // Only the first step has run. A pass that also picked up routines started in the same frame
  // would make this 2 and would have tested the condition once.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(untilTests, 0);
  Step();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(untilTests, 1);
}

TEST_F(RoutineTest, RoutineThatEndsInItsFirstStepIsNotRunning) {
  RoutineHandle handle = host->StartRoutine(WaitFrames(0, &journal, "quick"));
  EXPECT_THAT(journal.Take(), ElementsAre("quick:start", "quick:end"));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(Running(), 0u);
}

struct TimedWaitCase {
  const char* name;
  bool realTime;
  double timeScale;
  double gameSecondsElapsed;
  double realSecondsElapsed;
};

void PrintTo(const TimedWaitCase& c, std::ostream* os) { *os << c.name; }

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWaitCase> {};

Routine TimedWait(const Time* time, bool realTime, double seconds, double* gameElapsed,
                  double* realElapsed) {
  // Both clocks are read in the first step, inside StartRoutine, so the elapsed times are measured
  // from the start of the wait and not from zero.
  const double gameStart = time->gameTime;
  const double realStart = time->realTime;
  if (realTime) {
    co_await RealSeconds(seconds);
  } else {
    co_await Seconds(seconds);
  }
  *gameElapsed = time->gameTime - gameStart;
  *realElapsed = time->realTime - realStart;
}

TEST_P(TimedWaitTest, OneSecondEndsWithinAMillisecond) {
  const TimedWaitCase& c = GetParam();
  Step(7);  // start from a clock that already holds accumulated frame times
  engine->Time().timeScale = c.timeScale;
  // Negative start values cannot pass for a measured time if the routine never reaches its last
  // lines.
  double gameElapsed = -1.0;
  double realElapsed = -1.0;
  RoutineHandle handle =
      host->StartRoutine(TimedWait(&engine->Time(), c.realTime, 1.0, &gameElapsed, &realElapsed));
  // A limit overrun returns -1 and fails here, before the elapsed times are compared.
  ASSERT_GT(StepUntilEnded(handle), 0);
  EXPECT_NEAR(gameElapsed, c.gameSecondsElapsed, 0.001);
  EXPECT_NEAR(realElapsed, c.realSecondsElapsed, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, TimedWaitTest,
    ::testing::Values(TimedWaitCase{"Seconds", false, 1.0, 1.0, 1.0},
                      TimedWaitCase{"SecondsAtHalfSpeed", false, 0.5, 1.0, 2.0},
                      TimedWaitCase{"SecondsAtDoubleSpeed", false, 2.0, 1.0, 0.5},
                      TimedWaitCase{"RealSeconds", true, 1.0, 1.0, 1.0},
                      TimedWaitCase{"RealSecondsAtHalfSpeed", true, 0.5, 0.5, 1.0},
                      TimedWaitCase{"RealSecondsWhilePaused", true, 0.0, 0.0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, SecondsDoNotPassWhileTimeIsPaused) {
  engine->Time().timeScale = 0.0;
  double gameElapsed = -1.0;
  double realElapsed = -1.0;
  RoutineHandle handle =
      host->StartRoutine(TimedWait(&engine->Time(), false, 0.1, &gameElapsed, &realElapsed));
  // Two real seconds at 1/60 s a frame, twenty times the wait, and still no game time has gone by.
  Step(120);
  EXPECT_TRUE(handle.IsRunning());
  engine->Time().timeScale = 1.0;
  EXPECT_EQ(StepUntilEnded(handle), 6);  // 0.1 s at 1/60 s a frame
}

Routine WaitWhile(std::function<bool()> condition, Journal* journal) {
  co_await While(std::move(condition));
  journal->Add("while:done");
}

TEST_F(RoutineTest, UntilAndWhileAreTestedOncePerFrameFromTheNextFrame) {
  int untilTests = 0;
  int whileTests = 0;
  bool open = false;
  RoutineHandle untilHandle = host->StartRoutine(WaitUntil(
      [&] {
        ++untilTests;
        return open;
      },
      &journal));
  RoutineHandle whileHandle = host->StartRoutine(WaitWhile(
      [&] {
        ++whileTests;
        // The opposite of the other condition, so that setting the one flag releases both routines
        // in the same frame.
        return !open;
      },
      &journal));
  // Starting the routine reaches the wait but does not call its condition yet.
  EXPECT_EQ(untilTests, 0);
  Step();
  EXPECT_EQ(untilTests, 1);
  Step(2);
  EXPECT_EQ(untilTests, 3);
  EXPECT_EQ(whileTests, 3);
  EXPECT_THAT(journal.Take(), IsEmpty());

  open = true;
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("until:done", "while:done"));
  Step(2);
  // Three tests while closed and one that succeeded; the two frames after that add none, because a
  // finished wait drops its condition from the pass.
  EXPECT_EQ(untilTests, 4);
  EXPECT_EQ(whileTests, 4);
  EXPECT_FALSE(untilHandle.IsRunning());
  EXPECT_FALSE(whileHandle.IsRunning());
}

TEST_F(RoutineTest, AwaitingAHandleResumesAfterThatRoutineEnds) {
  RoutineHandle worker = host->StartRoutine(WaitFrames(3, &journal, "worker"));
  // Two waiters on one handle, one awaiting it directly and one through WaitFor, to show that both
  // forms behave alike and that a routine can have more than one waiter.
  RoutineHandle waiter = host->StartRoutine(WaitForHandle(worker, &journal));
  RoutineHandle waitFor = host->StartRoutine(WaitForViaWaitFor(worker, &journal));
  journal.Take();
  Step(2);
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_TRUE(waiter.IsRunning());
  EXPECT_TRUE(waitFor.IsRunning());
  // The worker ends in the third frame overall. The fourth leaves room for the waiters, whose
  // order in the journal is the order in which they were started.
  Step(2);
  EXPECT_THAT(journal.Take(), ElementsAre("worker:end", "waiter:resumed", "waitFor:resumed"));
  EXPECT_FALSE(waiter.IsRunning());
  EXPECT_FALSE(waitFor.IsRunning());
}

TEST_F(RoutineTest, AwaitingAStoppedOrEndedRoutine) {
  RoutineHandle worker = host->StartRoutine(WaitFrames(100, &journal, "worker"));
  RoutineHandle waiter = host->StartRoutine(WaitForHandle(worker, &journal));
  journal.Take();
  worker.Stop();
  // Being stopped counts as an end for those who wait: the waiter goes on in the very next frame,
  // although the worker had about 100 frames left and never wrote its own end.
  EXPECT_EQ(StepUntilEnded(waiter, 2), 1);
  EXPECT_THAT(journal.Take(), ElementsAre("waiter:resumed"));

  // An ended (or empty) handle does not wait at all.
  host->StartRoutine(WaitForHandle(worker, &journal));
  host->StartRoutine(WaitForHandle(RoutineHandle(), &journal));
  EXPECT_THAT(journal.Take(), ElementsAre("waiter:resumed", "waiter:resumed"));
}

TEST_F(RoutineTest, NestedRoutineRunsUnderTheSameOwnerAndIsWaitedFor) {
  RoutineHandle outer = host->StartRoutine(Outer(2, &journal));
  EXPECT_THAT(journal.Take(), ElementsAre("outer:start", "sub:start"));
  // The outer routine and its sub-routine are both alive, the former suspended on the latter.
  EXPECT_EQ(Running(), 2u);
  Step();
  EXPECT_THAT(journal.Take(), IsEmpty());
  Step(2);
  EXPECT_THAT(journal.Take(), ElementsAre("sub:end", "outer:after"));
  EXPECT_FALSE(outer.IsRunning());
  EXPECT_EQ(Running(), 0u);

  // A sub-routine that ends in its first step lets the outer one go on at once.
  outer = host->StartRoutine(Outer(0, &journal));
  EXPECT_THAT(journal.Take(), ElementsAre("outer:start", "sub:start", "sub:end", "outer:after"));
  EXPECT_FALSE(outer.IsRunning());
}

TEST_F(RoutineTest, StopViaHandleIsFinalAndRepeatable) {
  int count = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(&count));
  // Copies refer to the same routine, so stopping through one must show in the other.
  RoutineHandle copy = handle;
  Step(2);
  host->StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(copy.IsRunning());
  Step(3);
  // One first step plus two frames; the three frames after the stop add nothing.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Running(), 0u);
  copy.Stop();  // already stopped, and its frame already freed
  RoutineHandle().Stop();

  RoutineHandle finished = host->StartRoutine(WaitFrames(1, &journal, "short"));
  Step();
  EXPECT_FALSE(finished.IsRunning());
  finished.Stop();
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("short:start", "short:end"));
}

TEST_F(RoutineTest, HandleOutlivesTheEngine) {
  int count = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(&count));
  // Destroys the engine, and its routines with it, while the handle is still held. The handle must
  // then report an ended routine instead of reaching into the scheduler.
  engine.reset();
  EXPECT_FALSE(handle.IsRunning());
  handle.Stop();
}

Routine StopsAllOfItsOwner(Component* owner, bool atOnce, int* after) {
  // With atOnce the stop happens while StartRoutine is still running the first step, so the
  // routine ends before its caller has a handle. Otherwise the stop comes from within a frame's
  // routine pass.
  if (!atOnce) co_await NextFrame();
  owner->StopAllRoutines();
  // Stopping does not cut off the running step; this is the suspension from which the routine must
  // not return.
  co_await NextFrame();
  ++*after;
}

Routine StopsViaOwnHandle(RoutineHandle* self, int* after) {
  co_await NextFrame();  // its handle is known once StartRoutine has returned
  self->Stop();
  co_await NextFrame();
  ++*after;
}

Routine StopsViaItsSubRoutine(Component* owner, int* after) {
  // The sub-routine stops its owner's routines, and this outer one is among them, so neither
  // increment may be reached.
  co_await StopsAllOfItsOwner(owner, true, after);
  ++*after;
}

TEST_F(RoutineTest, RoutineThatStopsItselfNeverResumes) {
  int after = 0;
  RoutineHandle atOnce = host->StartRoutine(StopsAllOfItsOwner(host, true, &after));
  EXPECT_FALSE(atOnce.IsRunning());
  RoutineHandle viaSub = host->StartRoutine(StopsViaItsSubRoutine(host, &after));
  EXPECT_FALSE(viaSub.IsRunning());
  EXPECT_EQ(after, 0);
  RoutineHandle later = host->StartRoutine(StopsAllOfItsOwner(host, false, &after));
  RoutineHandle self;
  // Passed by address because the argument is built before the assignment has given self its
  // value.
  self = host->StartRoutine(StopsViaOwnHandle(&self, &after));
  EXPECT_TRUE(later.IsRunning());
  EXPECT_TRUE(self.IsRunning());
  Step(4);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(later.IsRunning());
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(Running(), 0u);
}

Routine StartsMany(Component* owner, int routines, int* count) {
  // Puts the starts inside the routine pass; without this wait they would happen directly in the
  // test's own StartRoutine call.
  co_await NextFrame();
  for (int i = 0; i < routines; ++i) owner->StartRoutine(CountFrames(count));
  co_await NextFrame();
  ++*count;
}

TEST_F(RoutineTest, RoutinesStartedByAStepInThePassWaitForTheNextFrame) {
  int started = 0;
  int after = 0;
  host->StartRoutine(StartsMany(host, 200, &started));  // enough to move the scheduler's list
  host->StartRoutine(CountFrames(&after));              // resumed in the same pass, after it
  Step();
  // Resuming the newcomers in the same pass would already give 400.
  EXPECT_EQ(started, 200);  // their first steps only
  // Its first step and one resumption: the 200 starts ahead of it in the pass neither skip it nor
  // run it twice.
  EXPECT_EQ(after, 2);
  Step();
  // 200 first steps, 200 second steps and the one increment of StartsMany itself.
  EXPECT_EQ(started, 401);
  EXPECT_EQ(after, 3);
}

TEST_F(RoutineTest, ConditionThatStopsItsOwnRoutineDoesNotResumeIt) {
  RoutineHandle self;
  self = host->StartRoutine(WaitUntil(
      [&self] {
        self.Stop();
        // Reporting true after the stop is the point of the test: a scheduler that looked only at
        // the result would resume the routine and write until:done.
        return true;
      },
      &journal));
  Step(2);
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(Running(), 0u);
}

// Ways a waiting routine loses its owner.
struct OwnerLossCase {
  const char* name;
  std::function<void(Engine&, Host&)> lose;
};

void PrintTo(const OwnerLossCase& c, std::ostream* os) { *os << c.name; }

class OwnerLossTest : public RoutineTest, public ::testing::WithParamInterface<OwnerLossCase> {};

TEST_P(OwnerLossTest, WaitingRoutinesAreFreedAndNeverResumed) {
  int freed = 0;
  int resumed = 0;
  RoutineHandle plain = host->StartRoutine(LongWait(host, &freed, &resumed));
  RoutineHandle nested = host->StartRoutine(LongWaitViaSub(host, &freed, &resumed));
  // Three frames leave the routines well inside their ten-second wait when the owner goes.
  Step(3);
  GetParam().lose(*engine, *host);
  // The checks follow one more frame, so a loss that is carried out in the course of a frame is
  // covered as well.
  Step();
  EXPECT_EQ(freed, 3);  // the plain one, the nested one and its sub-routine
  EXPECT_FALSE(plain.IsRunning());
  EXPECT_FALSE(nested.IsRunning());
  EXPECT_EQ(Running(), 0u);
  engine->Time().timeScale = 10.0;  // well past the wait
  // 120 frames of 1/60 s at scale 10 make 20 game seconds, twice the wait, so a routine still
  // scheduled would have resumed by now.
  Step(120);
  EXPECT_EQ(resumed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, OwnerLossTest,
    ::testing::Values(
        OwnerLossCase{"ObjectDestroyed", [](Engine& e, Host& h) { e.Destroy(&h.Object()); }},
        OwnerLossCase{"ParentDestroyed",
                      [](Engine& e, Host& h) { e.Destroy(h.Object().Parent()); }},
        OwnerLossCase{"ComponentDestroyed", [](Engine& e, Host& h) { e.Destroy(&h); }},
        OwnerLossCase{"SceneUnloaded",
                      [](Engine& e, Host&) { e.Scenes().UnloadSceneAsync("Main"); }},
        OwnerLossCase{"ObjectDeactivated", [](Engine&, Host& h) { h.Object().SetActive(false); }},
        OwnerLossCase{"ParentDeactivated",
                      [](Engine&, Host& h) { h.Object().Parent()->SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ReactivatedObjectDoesNotResumeStoppedRoutines) {
  int count = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(&count));
  // Switched off and on again with no frame in between: the stop takes effect even so, and count
  // stays at the 1 from the first step.
  host->Object().SetActive(false);
  host->Object().SetActive(true);
  Step(3);
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(handle.IsRunning());
}

Routine DestroysItsOwner(Component* owner, int* after) {
  co_await NextFrame();
  // The routine asks for its own owner to be destroyed from inside its step, so its frame has to
  // stay alive until that step suspends.
  owner->Engine().Destroy(&owner->Object());
  ++*after;  // the current step still runs to its end
  co_await NextFrame();
  ++*after;
}

TEST_F(RoutineTest, OwnerDestroyedByItsOwnRoutine) {
  int after = 0;
  RoutineHandle handle = host->StartRoutine(DestroysItsOwner(host, &after));
  Step(3);
  // Only the increment in the destroying step counts; the one after the second wait must not be
  // reached.
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(Running(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedWithAWarning) {
  // Only the parent is switched off, which shows that the check covers inactive ancestors and not
  // just the owner's own object.
  host->Object().Parent()->SetActive(false);
  // Created before the call it observes, so that the message is caught.
  LogCapture log;
  int count = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(&count));
  EXPECT_FALSE(handle.IsRunning());
  // Refusal comes before the first step, which would otherwise have raised the count to 1.
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "/Parent/Owner"));
}

Routine Throws(int* steps) {
  ++*steps;
  co_await NextFrame();
  ++*steps;
  // Thrown from the second step, hence inside the scheduler's pass and not in StartRoutine, where
  // the test itself is the caller.
  throw std::runtime_error("sprinkler valve jammed");
}

TEST_F(RoutineTest, RoutineThatThrowsIsLoggedAndEnds) {
  LogCapture log;
  int steps = 0;
  int count = 0;
  RoutineHandle failing = host->StartRoutine(Throws(&steps));
  host->StartRoutine(CountFrames(&count));
  Step(3);
  // The first step ran in StartRoutine and the second in the first frame; the two later frames do
  // not bring the routine back.
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "sprinkler valve jammed"));
  EXPECT_EQ(count, 4);  // the others go on
}

}  // namespace
}  // namespace platform::test
