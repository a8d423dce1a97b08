/*
 * Checks a cooldown measured in game time and the routines that run an action after a wait. The
 * cooldown is read directly as frames pass, while the routines are started on a host object and
 * append a word to a shared list, so the order of the list shows which wait ended first.
 */
#include "utilities/cooldown.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "utilities/routine_processors_collection.h"

namespace {

using Rodizirezar::Core::Cooldown;
using Rodizirezar::Core::RoutineProcessorsCollection;

class CooldownTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    OpenScene("Main", [this](platform::Scene& scene) {
      host = scene.CreateObject("Host")->AddComponent<platform::test::Host>();
    });
  }
  platform::test::Host* host = nullptr;
};

TEST_F(CooldownTest, CountsGameTimeFromItsLastStart) {
  Cooldown cooldown(1.0f);
  EXPECT_FALSE(cooldown._Finished()) << "a new one counts from game time 0";
  // Frames last 1/60 s, so 61 of them pass the 1 s mark by a clear margin and leave the time left
  // below 0.
  Step(61);
  EXPECT_TRUE(cooldown._Finished());
  EXPECT_LT(cooldown.GetTimeLeft(), 0.0f);

  cooldown.Reset(0.5f);
  EXPECT_FALSE(cooldown._Finished());
  EXPECT_FLOAT_EQ(cooldown.GetTimeLeft(), 0.5f);
  Step(15);
  EXPECT_NEAR(cooldown.GetElapsedTime(), 0.25f, 1e-4f);
  cooldown.Finish();
  EXPECT_TRUE(cooldown._Finished());
  EXPECT_FLOAT_EQ(cooldown.GetTimeLeft(), 0.0f);
}

TEST_F(CooldownTest, InvokeAfterRunsTheActionOnceItsWaitIsOver) {
  // At half speed, 0.5 s of game time takes 60 frames but 0.5 s of real time only 30. After 31
  // frames "real" has run and "game" has not; "open" follows once its condition turns true, before
  // "game".
  engine->Time().timeScale = 0.5;
  std::vector<std::string> ran;
  host->StartRoutine(RoutineProcessorsCollection::InvokeAfter(0.5f, [&] { ran.push_back("game"); }));
  host->StartRoutine(
      RoutineProcessorsCollection::InvokeAfterRealtime(0.5f, [&] { ran.push_back("real"); }));
  host->StartRoutine(RoutineProcessorsCollection::InvokeAfterInline(
      platform::NextFrame(), [&] { ran.push_back("frame"); }));
  bool open = false;
  host->StartRoutine(
      RoutineProcessorsCollection::InvokeAfter([&] { return open; }, [&] { ran.push_back("open"); }));
  Step();
  EXPECT_EQ(ran, std::vector<std::string>{"frame"});
  Step(30);
  EXPECT_EQ(ran, (std::vector<std::string>{"frame", "real"}));
  open = true;
  Step(30);
  EXPECT_EQ(ran, (std::vector<std::string>{"frame", "real", "open", "game"}));
}

}  // namespace
