// A power plant: producing into its stock and the jump of each battery into its slot, pausing,
// the tutorial, and its dirt rising and being cleaned.

#include "production/base_power_plant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/view/renderer.h"
#include "platform/view/ui.h"
#include "production/i_contaminable.h"
#include "shell/level_manager.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::PlantKind;
using test_support::PlantParts;
using test_support::PlantSetup;
using test_support::WorldFixture;

// Stands in for whoever cleans a thing (the player in its zone, the repairer): StartClear when
// it begins, Clear once per physics step, EndClear when it stops.
class Cleaner : public platform::Component {
 public:
  // The counters start afresh, so one cleaner can be used for several cleanings. The target is
  // kept as a plain pointer and has to outlive the cleaning.
  void Begin(IContaminable& target) {
    _target = &target;
    steps = 0;
    clean = false;
    stepsUntilClean = -1;
    target.StartClear();
  }
  // Needs a Begin before it, as the target is used without a null check. The pointer is emptied
  // before EndClear, so later physics steps do not clean any more.
  void End() {
    IContaminable* target = std::exchange(_target, nullptr);
    target->EndClear();
  }
  void OnPhysicsStep() override {
    if (!_target) return;
    ++steps;
    clean = _target->Clear();
    // Keeps the first step that reported clean; -1 means not yet. Later steps go on calling Clear
    // but leave this number alone.
    if (clean && stepsUntilClean < 0) stepsUntilClean = steps;
  }

  int steps = 0;
  // The answer of the latest step, unlike stepsUntilClean, which is set once per cleaning.
  bool clean = false;
  int stepsUntilClean = -1;

 private:
  IContaminable* _target = nullptr;
};

class PowerPlantTest : public WorldFixture {
 protected:
  // One built plant of the given make, and an unbuilt windmill after it.
  void BootOne(PlantSetup setup) {
    // The name and the second plant are fixed here, so a test's setup only has to give the values
    // it cares about; any name it sets is overwritten.
    setup.name = "Plant";
    layout.plants = {setup, {.name = "Windmill1", .kind = PlantKind::Windmill}};
    Boot();
  }
  PlantParts& only() { return Plant(0); }
  // A carrier takes the battery that Unload names and lowers the stock for it.
  platform::Transform* TakeOne() {
    // Unload only picks the slot; the stock falls through SetCapacity, and that fall is what
    // redraws the slots. The result is null when no battery is shown, even if the stock is above
    // zero.
    platform::Transform* slot = nullptr;
    if (!only().plant->Unload(slot)) return nullptr;
    only().plant->SetCapacity(only().plant->Capacity() - 1);
    return slot;
  }
  Cleaner& AddCleaner() { return *FarmScene().CreateObject("Cleaner")->AddComponent<Cleaner>(); }
};

struct LimitCase {
  const char* name;
  int maxCapacity;
};

// The base already brings in the gtest Test class, so only the parameter interface is added;
// TestWithParam would bring Test in a second time.
class ProductionLimitTest : public PowerPlantTest,
                            public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ProductionLimitTest, ProductionStopsWhenTheStockIsOneAboveTheLimit) {
  BootOne(
      {.maxCapacity = GetParam().maxCapacity, .productionSpeed = 0.5f, .maxProductionSpeed = 0.5f});
  // The stock starts at 1, so limit + 1 takes as many intervals as the limit: for 5 that is 2.5 s
  // of the 3.5 s waited. With limit 0 the starting battery is already the one above.
  StepSeconds(0.5 * GetParam().maxCapacity + 1.0);
  EXPECT_EQ(only().plant->Capacity(), GetParam().maxCapacity + 1);
  // Forty more intervals would fit in here, so a limit that merely slowed production would show.
  StepSeconds(20.0);
  EXPECT_EQ(only().plant->Capacity(), GetParam().maxCapacity + 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, ProductionLimitTest,
                         ::testing::Values(LimitCase{"Five", 5}, LimitCase{"One", 1},
                                           LimitCase{"Zero", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerPlantTest, EachProductionJumpsIntoTheFirstEmptySlotAndAFallResyncsTheSlots) {
  BootOne({.maxCapacity = 10});
  // Slots are filled by rises only while the level is playing, so the jumps below need this.
  Play();
  PlantParts& p = only();
  ASSERT_EQ(p.plant->Capacity(), 1);  // from the start, with no slot shown
  EXPECT_EQ(TakeOne(), nullptr);      // so nothing can be taken yet

  StepUntil([&] { return p.plant->Capacity() == 2; });
  // During the jump the moving battery stands for the new one, and its slot stays hidden until it
  // lands.
  EXPECT_TRUE(p.movedBattery->Object().ActiveSelf());
  EXPECT_EQ(p.ShownSlots(), 0);
  StepSeconds(0.45);
  EXPECT_FALSE(p.movedBattery->Object().ActiveSelf());
  EXPECT_TRUE(p.slots[0]->Object().ActiveSelf());
  EXPECT_LT(glm::distance(p.movedBattery->LocalPosition(), p.slots[0]->LocalPosition()), 1e-5f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(p.movedBattery->LocalRotation(), p.slots[0]->LocalRotation())),
              1.0f, 1e-5f);

  StepUntil([&] { return p.plant->Capacity() == 3; });
  StepSeconds(0.45);
  EXPECT_EQ(p.ShownSlots(), 2);  // one behind the count, since the start
  EXPECT_TRUE(p.slots[1]->Object().ActiveSelf());

  EXPECT_EQ(TakeOne(), p.slots[1]);  // the last shown battery goes first
  EXPECT_EQ(p.plant->Capacity(), 2);
  EXPECT_EQ(p.ShownSlots(), 2);  // the fall shows the first two: count and slots agree
  EXPECT_TRUE(p.slots[0]->Object().ActiveSelf() && p.slots[1]->Object().ActiveSelf());

  // Count and slots agree since the fall, so this rise to 3 fills the third slot and they stay
  // equal.
  StepUntil([&] { return p.plant->Capacity() == 3; });
  StepSeconds(0.45);
  EXPECT_TRUE(p.slots[2]->Object().ActiveSelf());
  EXPECT_EQ(p.ShownSlots(), 3);
}

TEST_F(PowerPlantTest, AProductionDuringAJumpAimsAtTheSameSlotAgain) {
  // A jump of 0.8 s outlasts the interval of 0.5 s, so the next battery is produced while the last
  // one is in the air.
  BootOne({.maxCapacity = 10,
           .productionSpeed = 0.5f,
           .maxProductionSpeed = 0.5f,
           .moveDuration = 0.8f});
  Play();
  PlantParts& p = only();
  StepUntil([&] { return p.plant->Capacity() == 3; });  // the second while the first still flies
  // Pausing stops further production but lets the running jump land, so exactly two rises lead to
  // the one slot shown. The slot counts as empty until the landing, which is why both aimed at it.
  p.plant->Pause();
  StepSeconds(2.0);
  EXPECT_EQ(p.plant->Capacity(), 3);
  EXPECT_EQ(p.ShownSlots(), 1);
  EXPECT_TRUE(p.slots[0]->Object().ActiveSelf());
  EXPECT_FALSE(p.movedBattery->Object().ActiveSelf());
}

TEST_F(PowerPlantTest, WithEverySlotShownTheStockStillRisesButNothingJumps) {
  BootOne({.maxCapacity = 20, .productionSpeed = 0.5f, .maxProductionSpeed = 0.5f});
  Play();
  PlantParts& p = only();
  // Going up to 7 and back to 6 is a shortcut to full slots: a fall shows as many slots as the
  // stock, without waiting for six jumps.
  p.plant->SetCapacity(7);
  p.plant->SetCapacity(6);  // a fall: all six slots show
  ASSERT_EQ(p.ShownSlots(), 6);
  StepSeconds(0.5);  // the jump that the rise to 7 started lands on a shown slot
  const int before = p.plant->Capacity();
  // 90 frames are 1.5 s, or three intervals. Looking at each frame matters, because a wrong jump
  // would be visible only for a short while.
  for (int i = 0; i < 90; ++i) {
    Step();
    ASSERT_FALSE(p.movedBattery->Object().ActiveSelf()) << "frame " << i;
  }
  EXPECT_GE(p.plant->Capacity(), before + 2);
  EXPECT_EQ(p.ShownSlots(), 6);
}

TEST_F(PowerPlantTest, OutsidePlayARiseChangesNoSlot) {
  BootOne({.maxCapacity = 10, .productionSpeed = 0.1f, .maxProductionSpeed = 0.1f});
  // 20 frames are a third of a second, enough for about three batteries at 0.1 s each.
  Step(20);  // the level starts only after half a second
  EXPECT_GE(only().plant->Capacity(), 2);
  EXPECT_EQ(only().ShownSlots(), 0);
  EXPECT_FALSE(only().movedBattery->Object().ActiveSelf());
}

TEST_F(PowerPlantTest, APausedPlantNeitherProducesNorLosesItsElapsedTime) {
  BootOne({.maxCapacity = 10, .productionSpeed = 2.0f, .maxProductionSpeed = 2.0f});
  Play();
  PlantParts& p = only();
  StepUntil([&] { return p.plant->Capacity() == 2; });
  // This uses up 1.5 s of the 2 s interval, leaving 0.5 s, or 30 frames, for after the pause.
  StepSeconds(1.5);
  // The pause goes through the level and not the plant, so this also covers the plant hearing of
  // it.
  hub.levels->PauseLevel();
  ASSERT_TRUE(p.plant->IsPaused());
  StepSeconds(10.0);
  EXPECT_EQ(p.plant->Capacity(), 2);
  hub.levels->ResumeLevel();
  const double resumed = Now();
  ASSERT_TRUE(StepUntil([&] { return p.plant->Capacity() == 3; }));
  // The half second that was left, not a fresh two seconds.
  EXPECT_NEAR((Now() - resumed) / kFrameSeconds, 30, 2);
}

TEST_F(PowerPlantTest, TheIntervalFollowsTheDirtFromCleanToFullyDirty) {
  BootOne({.productionSpeed = 2.0f, .maxProductionSpeed = 6.0f});
  EXPECT_FLOAT_EQ(only().plant->CurrentPoductionSpeed(), 2.0f);
  // The interval moves in a straight line with the dirt: at half dirt it is 2 + (6 - 2) * 0.5 = 4
  // s. The cleaning stays open after this call, so EndClear is needed before the dirt can rise.
  HoldDirtAt(only(), 0.5f);
  EXPECT_FLOAT_EQ(only().plant->CurrentPoductionSpeed(), 4.0f);
  only().plant->EndClear();
  StepUntil([&] { return only().plant->DirtyValue() >= 1.0f; });
  EXPECT_FLOAT_EQ(only().plant->CurrentPoductionSpeed(), 6.0f);
}

TEST_F(PowerPlantTest, TheTutorialHoldsThePlantDirtyAndIdleAndItsEndProducesOnTheNextFrame) {
  BootOne({.maxCapacity = 10});
  Play();
  PlantParts& p = only();
  // Lets the plant gather some stock first, so that the zeros below show the tutorial emptying it.
  StepSeconds(2.5);
  p.plant->StartTutorial();
  EXPECT_TRUE(p.plant->IsTutorial());
  EXPECT_TRUE(p.warning->Object().ActiveSelf());
  EXPECT_EQ(p.plant->DirtyValue(), 1.0f);
  EXPECT_EQ(p.plant->Capacity(), 0);
  EXPECT_EQ(p.ShownSlots(), 0);
  StepSeconds(20.0);
  EXPECT_EQ(p.plant->Capacity(), 0);
  EXPECT_EQ(p.plant->DirtyValue(), 1.0f);

  Cleaner& cleaner = AddCleaner();
  cleaner.Begin(*p.plant);
  EXPECT_TRUE(p.warning->Object().ActiveSelf());  // kept while the tutorial runs
  // Slightly more than the 2 s of a full cleaning. Being clean is not enough to start production:
  // the stock stays at 0 until the tutorial ends.
  StepSeconds(2.1);
  ASSERT_TRUE(cleaner.clean);
  cleaner.End();
  EXPECT_EQ(p.plant->Capacity(), 0);

  p.plant->EndTutorial();
  Step();
  EXPECT_EQ(p.plant->Capacity(), 1);
  EXPECT_FALSE(p.warning->Object().ActiveSelf());
  EXPECT_FALSE(p.plant->IsTutorial());
  // The two waits close in on the 2 s interval: nothing new at 1.8 s, one more battery by 2.1 s.
  StepSeconds(1.8);
  EXPECT_EQ(p.plant->Capacity(), 1);  // then the usual interval
  StepSeconds(0.3);
  EXPECT_EQ(p.plant->Capacity(), 2);
}

// The farm's plants with the initial dirt settings: 5 s clean, 30 s to full dirt, 2 s to clean.
class DirtTest : public PowerPlantTest {
 protected:
  PlantParts& built() { return Plant(0); }
  float Dirt() { return built().plant->DirtyValue(); }
  float Dust() { return built().dust->GetFloat(assets.mud.OpacityName, -1.0f); }
  // Takes about 35 s of level time, the 5 s delay and the 30 s rise, and leaves the plant with its
  // warning shown and no cleaning under way.
  void BootDirty() {
    Boot();
    StepUntil([&] { return Dirt() >= 1.0f; });
  }
};

TEST_F(DirtTest, AFreshPlantStaysCleanForTheDelayThenGetsFullyDirtyOverTheWholeDuration) {
  Boot();
  double warnedAt = -1.0;
  float dirtBefore = 0.0f;
  // 36 s of frames, one more than delay and rise need, so the end value is also seen to hold.
  for (int frame = 1; frame <= 36 * 60; ++frame) {
    Step();
    const double t = frame * kFrameSeconds;
    const float dirt = Dirt();
    ASSERT_GE(dirt, dirtBefore) << "at " << t << " s";
    // The checks leave a gap of 0.01 s on both sides of 5 s, because the frame on which the rise
    // begins may fall either way.
    if (t < 4.99) {
      ASSERT_EQ(dirt, 0.0f) << "at " << t << " s";
    }
    if (t > 5.01 && t < 34.99) {
      // For example, at 20 s the dirt is (20 - 5) / 30 = 0.5.
      ASSERT_NEAR(dirt, (t - 5.0) / 30.0, 0.002) << "at " << t << " s";
    }
    ASSERT_FLOAT_EQ(built().clearingFill->FillAmount(), dirt);
    if (t > 5.01) {
      ASSERT_NEAR(Dust(), 0.8f * dirt, 1e-5f) << "the opacity curve at the dirt";
    }
    const bool warned = built().warning->Object().ActiveSelf();
    // Records the first frame with the warning; the dirt on this frame and the one before must lie
    // on either side of 0.8.
    if (warned && warnedAt < 0.0) {
      warnedAt = t;
      EXPECT_GE(dirt, 0.8f);
      EXPECT_LT(dirtBefore, 0.8f);
    }
    ASSERT_EQ(warned, warnedAt >= 0.0) << "the warning went away at " << t << " s";
    dirtBefore = dirt;
  }
  // 0.8 of the 30 s rise is 24 s, and with the 5 s delay that makes 29 s.
  EXPECT_NEAR(warnedAt, 29.0, 0.05);
  EXPECT_EQ(Dirt(), 1.0f);
  EXPECT_FALSE(built().ClearingBar()->ActiveSelf());  // the bar shows only while cleaning
}

TEST_F(DirtTest, CleaningAFullyDirtyPlantTakesTwoSecondsOfSteps) {
  BootDirty();
  ASSERT_TRUE(built().warning->Object().ActiveSelf());
  Cleaner& cleaner = AddCleaner();
  cleaner.Begin(*built().plant);
  EXPECT_TRUE(built().ClearingBar()->ActiveSelf());
  EXPECT_FALSE(built().warning->Object().ActiveSelf());
  EXPECT_EQ(built().clearingFill->FillAmount(), 1.0f);
  StepUntil([&] { return cleaner.clean; }, 5.0);
  // Time is counted in physics steps, as Clear runs once in each, and may be off by one step.
  EXPECT_NEAR(cleaner.stepsUntilClean * platform::Time::kPhysicsStep, 2.0,
              platform::Time::kPhysicsStep + 1e-6);
  EXPECT_EQ(Dirt(), 0.0f);
  EXPECT_EQ(built().clearingFill->FillAmount(), 0.0f);
  EXPECT_EQ(Dust(), 0.0f);
}

TEST_F(DirtTest, LeavingAfterOneSecondLeavesHalfTheDirtWhichRisesAgainAtOnceOverTheWholeDuration) {
  BootDirty();
  Cleaner& cleaner = AddCleaner();
  cleaner.Begin(*built().plant);
  StepSeconds(1.0);
  const float left = Dirt();
  EXPECT_NEAR(left, 0.5f, 0.011f);
  cleaner.End();
  EXPECT_FALSE(built().ClearingBar()->ActiveSelf());
  Step();
  EXPECT_GT(Dirt(), left);  // no delay from half dirty
  // What is left to rise is spread over the full 30 s wherever it starts, so 15 s covers half of
  // it: from 0.5 to about 0.75, still below the warning at 0.8.
  StepSeconds(15.0);
  EXPECT_NEAR(Dirt(), left + (1.0f - left) / 2.0f, 0.002f);
  EXPECT_FALSE(built().warning->Object().ActiveSelf());
  // Together this is 29.9 s and one frame, just short of the 30 s; the last 0.2 s crosses it.
  StepSeconds(14.9);
  EXPECT_LT(Dirt(), 1.0f);
  EXPECT_TRUE(built().warning->Object().ActiveSelf());
  StepSeconds(0.2);
  EXPECT_EQ(Dirt(), 1.0f);
}

TEST_F(DirtTest, CleaningAgainGoesOnFromThePresentDirt) {
  BootDirty();
  HoldDirtAt(built(), 0.5f);
  built().plant->EndClear();
  // 3 s is a tenth of the rise, and a tenth of the missing 0.5 is 0.05.
  StepSeconds(3.0);  // rises to 0.55
  const float present = Dirt();
  Cleaner& cleaner = AddCleaner();
  cleaner.Begin(*built().plant);
  // Two frames are enough to see a cleaning that wrongly began again from full dirt, as the value
  // would jump up.
  Step(2);
  EXPECT_LT(Dirt(), present);
  EXPECT_GT(Dirt(), present - 0.05f);
  StepUntil([&] { return cleaner.clean; }, 5.0);
  // Cleaning time is in proportion to the dirt: 0.55 of 2 s is about 1.1 s.
  EXPECT_NEAR(cleaner.stepsUntilClean * platform::Time::kPhysicsStep, present * 2.0f, 0.021);
}

struct LeaveCase {
  const char* name;
  float dirtLeft;
  bool waitsTheDelay;
};

class DirtLeaveTest : public DirtTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(DirtLeaveTest, OnlyANearlyCleanPlantWaitsTheDelayBeforeDirtRisesAgain) {
  Boot();
  HoldDirtAt(built(), GetParam().dirtLeft);
  built().plant->EndClear();
  // Ends just before the 5 s delay. A plant that waits is unchanged here, while one left at 0.15
  // has risen to about 0.15 + 0.85 * 4.9 / 30 = 0.289.
  StepSeconds(4.9);
  if (GetParam().waitsTheDelay) {
    EXPECT_NEAR(Dirt(), GetParam().dirtLeft, 1e-6f);
  } else {
    EXPECT_NEAR(Dirt(), GetParam().dirtLeft + (1.0f - GetParam().dirtLeft) * 4.9f / 30.0f, 0.002f);
  }
  // Now 5.1 s have passed, so the waiting plants have had 0.1 s of rise, about 0.003, which is
  // above the small margin.
  StepSeconds(0.2);
  EXPECT_GT(Dirt(), GetParam().dirtLeft + 1e-4f);
}

// The cases place the border between waiting and rising at once somewhere between 0.05 and 0.15.
INSTANTIATE_TEST_SUITE_P(Leaves, DirtLeaveTest,
                         ::testing::Values(LeaveCase{"Clean", 0.0f, true},
                                           LeaveCase{"NearlyClean", 0.05f, true},
                                           LeaveCase{"JustAboveNearlyClean", 0.15f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirtTest, CleaningCompleteIsRaisedFromTheStepThatCleansThePlantOnAndOnlyThen) {
  BootDirty();
  int completed = 0;
  auto subscription = built().plant->OnCleaningComplete.Subscribe([&] { ++completed; });
  Cleaner& cleaner = AddCleaner();
  cleaner.Begin(*built().plant);
  StepUntil([&] { return cleaner.clean; }, 5.0);
  EXPECT_EQ(completed, 1);  // the step that reached 0, not one before it
  const int cleanAt = cleaner.steps;
  StepSeconds(0.5);
  EXPECT_GT(cleaner.steps, cleanAt);
  // The event is raised again on each further step on the clean plant, so a subscriber must cope
  // with repeated calls until the cleaning ends.
  EXPECT_EQ(completed, 1 + cleaner.steps - cleanAt);
  EXPECT_TRUE(cleaner.clean);
}

TEST_F(DirtTest, AnUnbuiltPlantTakesNoPartInDirtOrCleaning) {
  Boot();
  PlantParts& unbuilt = Plant(1);
  int completed = 0;
  auto subscription = unbuilt.plant->OnCleaningComplete.Subscribe([&] { ++completed; });
  unbuilt.plant->StartClear();
  EXPECT_FALSE(unbuilt.ClearingBar()->ActiveSelf());
  // Clear returns false although the dirt is 0, so a cleaner cannot take an unbuilt plant for a
  // finished one.
  EXPECT_FALSE(unbuilt.plant->Clear());
  EXPECT_EQ(completed, 0);
  unbuilt.plant->EndClear();
  // Longer than the 35 s in which a built plant would become fully dirty.
  StepSeconds(40.0);
  EXPECT_EQ(unbuilt.plant->DirtyValue(), 0.0f);
  EXPECT_FALSE(unbuilt.warning->Object().ActiveSelf());
  EXPECT_FALSE(unbuilt.ClearingBar()->ActiveSelf());
}

TEST_F(DirtTest, EveryLevelStartBeginsClean) {
  BootDirty();
  // The built state survives a restart but the dirt does not, and the delay starts over as well.
  Restart();
  EXPECT_EQ(Dirt(), 0.0f);
  EXPECT_FALSE(built().warning->Object().ActiveSelf());
  StepSeconds(4.9);
  EXPECT_EQ(Dirt(), 0.0f);
}

}  // namespace
}  // namespace production_test
