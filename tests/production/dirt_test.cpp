/*
 * Steps a booted farm frame by frame and compares a plant's dirt, and what its bar, warning and
 * dust opacity show, with values worked out from elapsed time. A test brings the plant to a
 * starting dirt, by waiting or with HoldDirtAt, then cleans it or lets it get dirty again. Dirt
 * rises with simulated time, while a Cleaner works once per physics step, so cleaning times are
 * counted in steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "farm_fixture.h"

namespace production_test {
namespace {

// The farm's plants with the initial dirt settings: 5 s clean, 30 s to full dirt, 2 s to clean.
class DirtTest : public FarmFixture {
 protected:
  PlantParts& built() { return plant(0); }
  float Dirt() { return built().plant->DirtyValue(); }
  // The fallback of -1 lies outside the curve's range of 0 to 0.8, so an opacity that was not set
  // cannot pass for a real one.
  float Dust() { return built().dust->GetFloat(assets.mud.OpacityName, -1.0f); }
  // Full dirt comes about 35 s after boot, within StepUntil's default limit of 60 s.
  void BootDirty() {
    Boot();
    StepUntil([&] { return Dirt() >= 1.0f; });
  }
};

TEST_F(DirtTest, AFreshPlantStaysCleanForTheDelayThenGetsFullyDirtyOverTheWholeDuration) {
  Boot();
  double warnedAt = -1.0;
  float dirtBefore = 0.0f;
  for (int frame = 1; frame <= 36 * 60; ++frame) {
    Step();
    const double t = frame * kFrameSeconds;
    const float dirt = Dirt();
    ASSERT_GE(dirt, dirtBefore) << "at " << t << " s";
    if (t < 4.99) {
      ASSERT_EQ(dirt, 0.0f) << "at " << t << " s";
    }
    // The checks skip a narrow band around 5 s and 35 s, where the rise starts and ends; at 20 s
    // the expected dirt is (20 - 5) / 30 = 0.5.
    if (t > 5.01 && t < 34.99) {
      ASSERT_NEAR(dirt, (t - 5.0) / 30.0, 0.002) << "at " << t << " s";
    }
    ASSERT_FLOAT_EQ(built().clearingFill->FillAmount(), dirt);
    if (t > 5.01) {
      ASSERT_NEAR(Dust(), 0.8f * dirt, 1e-5f) << "the opacity curve at the dirt";
    }
    const bool warned = built().warning->Object().ActiveSelf();
    // On the first frame with the warning, dirt must have just crossed 0.8, which happens at 5 +
    // 0.8 * 30 = 29 s.
    if (warned && warnedAt < 0.0) {
      warnedAt = t;
      EXPECT_GE(dirt, 0.8f);
      EXPECT_LT(dirtBefore, 0.8f);
    }
    ASSERT_EQ(warned, warnedAt >= 0.0) << "the warning went away at " << t << " s";
    dirtBefore = dirt;
  }
  EXPECT_NEAR(warnedAt, 29.0, 0.05);
  EXPECT_EQ(Dirt(), 1.0f);
  EXPECT_FALSE(built().clearingBar()->ActiveSelf());  // the bar shows only while cleaning
}

TEST_F(DirtTest, CleaningAFullyDirtyPlantTakesTwoSecondsOfSteps) {
  BootDirty();
  ASSERT_TRUE(built().warning->Object().ActiveSelf());
  Cleaner& cleaner = AddCleaner();
  cleaner.Begin(*built().plant);
  EXPECT_TRUE(built().clearingBar()->ActiveSelf());
  EXPECT_FALSE(built().warning->Object().ActiveSelf());
  EXPECT_EQ(built().clearingFill->FillAmount(), 1.0f);
  StepUntil([&] { return cleaner.clean; }, 5.0);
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
  EXPECT_FALSE(built().clearingBar()->ActiveSelf());
  Step();
  EXPECT_GT(Dirt(), left);  // no delay from half dirty
  StepSeconds(15.0);
  // A rise from a partial value still takes 30 s, so it is slower: from 0.5, 15 s adds half of the
  // remaining 0.5 and gives 0.75, still below the warning's 0.8.
  EXPECT_NEAR(Dirt(), left + (1.0f - left) / 2.0f, 0.002f);
  EXPECT_FALSE(built().warning->Object().ActiveSelf());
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
  StepSeconds(3.0);  // rises to 0.55
  const float present = Dirt();
  Cleaner& cleaner = AddCleaner();
  cleaner.Begin(*built().plant);
  Step(2);
  EXPECT_LT(Dirt(), present);
  // Two frames remove about 0.017; a drop of 0.05 would mean that cleaning had resumed from the
  // old 0.5 and not from 0.55.
  EXPECT_GT(Dirt(), present - 0.05f);
  StepUntil([&] { return cleaner.clean; }, 5.0);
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
  StepSeconds(4.9);
  if (GetParam().waitsTheDelay) {
    EXPECT_NEAR(Dirt(), GetParam().dirtLeft, 1e-6f);
  } else {
    EXPECT_NEAR(Dirt(), GetParam().dirtLeft + (1.0f - GetParam().dirtLeft) * 4.9f / 30.0f, 0.002f);
  }
  // At 5.1 s the delay is over in the waiting cases too: from 0.05, a tenth of a second of rise
  // adds about 0.003, well above the margin.
  StepSeconds(0.2);
  EXPECT_GT(Dirt(), GetParam().dirtLeft + 1e-4f);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and allows no duplicates.
INSTANTIATE_TEST_SUITE_P(Leaves, DirtLeaveTest,
                         ::testing::Values(LeaveCase{"Clean", 0.0f, true},
                                           LeaveCase{"NearlyClean", 0.05f, true},
                                           LeaveCase{"JustAboveNearlyClean", 0.15f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirtTest, CleaningCompleteIsRaisedAtEveryStepOnACleanPlantAndOnlyThen) {
  BootDirty();
  int completed = 0;
  auto subscription = built().plant->OnCleaningComplete.Subscribe([&] { ++completed; });
  Cleaner& cleaner = AddCleaner();
  cleaner.Begin(*built().plant);
  StepUntil([&] { return cleaner.clean; }, 5.0);
  EXPECT_EQ(completed, 0);  // the step that reaches 0 still cleaned
  const int cleanAt = cleaner.steps;
  StepSeconds(0.5);
  EXPECT_GT(cleaner.steps, cleanAt);
  EXPECT_EQ(completed, cleaner.steps - cleanAt);
  EXPECT_TRUE(cleaner.clean);
}

TEST_F(DirtTest, AnUnbuiltPlantTakesNoPartInDirtOrCleaning) {
  Boot();
  PlantParts& unbuilt = plant(1);
  int completed = 0;
  auto subscription = unbuilt.plant->OnCleaningComplete.Subscribe([&] { ++completed; });
  unbuilt.plant->StartClear();
  EXPECT_FALSE(unbuilt.clearingBar()->ActiveSelf());
  EXPECT_FALSE(unbuilt.plant->Clear());
  EXPECT_EQ(completed, 0);
  unbuilt.plant->EndClear();
  // Longer than the 35 s in which a built plant gets fully dirty.
  StepSeconds(40.0);
  EXPECT_EQ(unbuilt.plant->DirtyValue(), 0.0f);
  EXPECT_FALSE(unbuilt.warning->Object().ActiveSelf());
  EXPECT_FALSE(unbuilt.clearingBar()->ActiveSelf());
}

TEST_F(DirtTest, EveryLevelStartBeginsClean) {
  BootDirty();
  // Restart keeps the preference store but rebuilds the engine and its scenes, so dirt carried
  // over in saved progress would show here.
  Restart();
  EXPECT_EQ(Dirt(), 0.0f);
  EXPECT_FALSE(built().warning->Object().ActiveSelf());
  StepSeconds(4.9);
  EXPECT_EQ(Dirt(), 0.0f);
}

}  // namespace
}  // namespace production_test
