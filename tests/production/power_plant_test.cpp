/*
 * Boots a farm around one plant and steps it frame by frame to check how its stock, dirt, battery
 * slots and moving parts depend on each other. Time drives production, dirt lengthens the interval
 * and slows the rotor or tilts the panels. During play a rise of the stock can send a battery
 * jumping to a slot, while a fall redraws the slots from the count. Tests boot first, call Play
 * where slots have to react, then step. Stock and shown slots are checked separately because they
 * can differ.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "farm_fixture.h"

namespace production_test {
namespace {

class PowerPlantTest : public FarmFixture {
 protected:
  // One built plant of the given make, and an unbuilt windmill after it.
  void BootOne(PlantSetup setup) {
    // The setup is a by-value copy, so naming it here leaves the caller's alone. The windmill is
    // reached as plant(1) by the tests that need an unbuilt one.
    FarmLayout layout;
    setup.name = "Plant";
    layout.plants = {setup, {.name = "Windmill1", .kind = PlantKind::Windmill}};
    Boot(layout);
  }
  PlantParts& only() { return plant(0); }
  // A carrier takes the battery that Unload names and lowers the stock for it.
  platform::Transform* TakeOne() {
    platform::Transform* slot = nullptr;
    // Unload hands over a slot but leaves the count alone, so the stock falls only through
    // SetCapacity, and that fall is what redraws the slots. With no slot shown it returns false
    // and the stock stays as it was.
    if (!only().plant->Unload(slot)) return nullptr;
    only().plant->SetCapacity(only().plant->Capacity() - 1);
    return slot;
  }
};

struct LimitCase {
  const char* name;
  int maxCapacity;
};

class ProductionLimitTest : public PowerPlantTest,
                            public ::testing::WithParamInterface<LimitCase> {};

// A plant starts with one battery and here makes another every 0.5 s. For limit 5 the five missing
// ones take 2.5 s of the 3.5 s stepped, and the next 20 s must add nothing. For limit 0 the
// starting battery is already one above the limit.
TEST_P(ProductionLimitTest, ProductionStopsWhenTheStockIsOneAboveTheLimit) {
  BootOne(
      {.maxCapacity = GetParam().maxCapacity, .productionSpeed = 0.5f, .maxProductionSpeed = 0.5f});
  StepSeconds(0.5 * GetParam().maxCapacity + 1.0);
  EXPECT_EQ(only().plant->Capacity(), GetParam().maxCapacity + 1);
  StepSeconds(20.0);
  EXPECT_EQ(only().plant->Capacity(), GetParam().maxCapacity + 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, ProductionLimitTest,
                         ::testing::Values(LimitCase{"Five", 5}, LimitCase{"One", 1},
                                           LimitCase{"Zero", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerPlantTest, EachProductionJumpsIntoTheFirstEmptySlotAndAFallResyncsTheSlots) {
  BootOne({.maxCapacity = 10});
  Play();
  PlantParts& p = only();
  ASSERT_EQ(p.plant->Capacity(), 1);  // from the start, with no slot shown
  EXPECT_EQ(TakeOne(), nullptr);      // so nothing can be taken yet

  // The count rises when the jump starts, not when it lands, so the moving battery is visible
  // while no slot is shown yet.
  StepUntil([&] { return p.plant->Capacity() == 2; });
  EXPECT_TRUE(p.movedBattery->Object().ActiveSelf());
  EXPECT_EQ(p.ShownSlots(), 0);
  StepSeconds(0.45);
  EXPECT_FALSE(p.movedBattery->Object().ActiveSelf());
  EXPECT_TRUE(p.slots[0]->Object().ActiveSelf());
  // On landing the slot's battery replaces the moving one, so both must share a pose or the swap
  // would show.
  EXPECT_LT(glm::distance(p.movedBattery->LocalPosition(), p.slots[0]->LocalPosition()), 1e-5f);
  // The absolute value is needed because a quaternion and its negative describe the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(p.movedBattery->LocalRotation(), p.slots[0]->LocalRotation())),
              1.0f, 1e-5f);

  StepUntil([&] { return p.plant->Capacity() == 3; });
  StepSeconds(0.45);
  EXPECT_EQ(p.ShownSlots(), 2);  // one behind the count, since the start
  EXPECT_TRUE(p.slots[1]->Object().ActiveSelf());

  // The stock falls from 3 to 2 and the slots are redrawn from it, so slot 1, just handed over,
  // shows again. That makes up for the starting battery that had no slot, and the next production
  // brings both count and slots to 3.
  EXPECT_EQ(TakeOne(), p.slots[1]);  // the last shown battery goes first
  EXPECT_EQ(p.plant->Capacity(), 2);
  EXPECT_EQ(p.ShownSlots(), 2);  // the fall shows the first two: count and slots agree
  EXPECT_TRUE(p.slots[0]->Object().ActiveSelf() && p.slots[1]->Object().ActiveSelf());

  StepUntil([&] { return p.plant->Capacity() == 3; });
  StepSeconds(0.45);
  EXPECT_TRUE(p.slots[2]->Object().ActiveSelf());
  EXPECT_EQ(p.ShownSlots(), 3);
}

TEST_F(PowerPlantTest, AProductionDuringAJumpAimsAtTheSameSlotAgain) {
  // The jump lasts 0.8 s against an interval of 0.5 s. From a stock of 1 the first jump starts at
  // 0.5 s, and the stock reaches 3 at 1.0 s with 0.3 s of that flight left. Slot 0 is still hidden
  // then, so it is the first empty slot again.
  BootOne({.maxCapacity = 10,
           .productionSpeed = 0.5f,
           .maxProductionSpeed = 0.5f,
           .moveDuration = 0.8f});
  Play();
  PlantParts& p = only();
  StepUntil([&] { return p.plant->Capacity() == 3; });  // the second while the first still flies
  // Pausing holds the stock at 3 so that no third jump can start, yet the battery in the air still
  // lands. Two productions have then filled a single slot.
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
  // A rise fills at most one slot, and only after a jump. Going up to 7 and back to 6 uses the
  // redraw on a fall to show all six at once.
  p.plant->SetCapacity(7);
  p.plant->SetCapacity(6);  // a fall: all six slots show
  ASSERT_EQ(p.ShownSlots(), 6);
  StepSeconds(0.5);  // the jump that the rise to 7 started lands on a shown slot
  const int before = p.plant->Capacity();
  // Ninety frames are 1.5 s, time for about three productions. Asking for two leaves room for
  // where the interval stood when the loop began.
  for (int i = 0; i < 90; ++i) {
    Step();
    ASSERT_FALSE(p.movedBattery->Object().ActiveSelf()) << "frame " << i;
  }
  EXPECT_GE(p.plant->Capacity(), before + 2);
  EXPECT_EQ(p.ShownSlots(), 6);
}

TEST_F(PowerPlantTest, OutsidePlayARiseChangesNoSlot) {
  BootOne({.maxCapacity = 10, .productionSpeed = 0.1f, .maxProductionSpeed = 0.1f});
  // A third of a second holds about three intervals of 0.1 s, so the stock rises while the level
  // is not yet playing.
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
  StepSeconds(1.5);
  hub.levels->PauseLevel();
  ASSERT_TRUE(p.plant->IsPaused());
  StepSeconds(10.0);
  EXPECT_EQ(p.plant->Capacity(), 2);
  hub.levels->ResumeLevel();
  const int frames = StepUntil([&] { return p.plant->Capacity() == 3; });
  EXPECT_NEAR(frames, 30, 2);  // the half second that was left, not a fresh two seconds
}

TEST_F(PowerPlantTest, TheIntervalFollowsTheDirtFromCleanToFullyDirty) {
  BootOne({.productionSpeed = 2.0f, .maxProductionSpeed = 6.0f});
  // The interval runs linearly between the two speeds: at half dirt 2 + 0.5 * (6 - 2) = 4 seconds.
  EXPECT_FLOAT_EQ(only().plant->CurrentPoductionSpeed(), 2.0f);
  HoldDirtAt(only(), 0.5f);
  EXPECT_FLOAT_EQ(only().plant->CurrentPoductionSpeed(), 4.0f);
  only().plant->EndClear();
  // After EndClear the dirt climbs on its own, and at 1 the interval has reached its maximum.
  StepUntil([&] { return only().plant->DirtyValue() >= 1.0f; });
  EXPECT_FLOAT_EQ(only().plant->CurrentPoductionSpeed(), 6.0f);
}

TEST_F(PowerPlantTest, TheTutorialHoldsThePlantDirtyAndIdleAndItsEndProducesOnTheNextFrame) {
  BootOne({.maxCapacity = 10});
  Play();
  PlantParts& p = only();
  // Long enough for one production and part of the next interval, so the zero stock below comes
  // from StartTutorial and not from a plant that had made nothing.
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
  StepSeconds(2.1);
  ASSERT_TRUE(cleaner.clean);
  cleaner.End();
  EXPECT_EQ(p.plant->Capacity(), 0);

  // Neither the waiting nor the finished cleaning brought production back; ending the tutorial
  // does, and without a full interval first.
  p.plant->EndTutorial();
  Step();
  EXPECT_EQ(p.plant->Capacity(), 1);
  EXPECT_FALSE(p.warning->Object().ActiveSelf());
  EXPECT_FALSE(p.plant->IsTutorial());
  StepSeconds(1.8);
  EXPECT_EQ(p.plant->Capacity(), 1);  // then the usual interval
  StepSeconds(0.3);
  EXPECT_EQ(p.plant->Capacity(), 2);
}

// Degrees the rotor turned in one frame, and the axis in its own frame.
struct Turn {
  float degrees;
  glm::vec3 axis;
};
Turn TurnOf(const glm::quat& before, const glm::quat& after) {
  // Since after = before * delta, the turn is expressed in the rotor's own frame, so a rotor
  // mounted at a slant still reports its vertical axis as (0, 1, 0).
  const glm::quat delta = glm::inverse(before) * after;
  return {glm::degrees(glm::angle(delta)), glm::normalize(glm::axis(delta))};
}

// Shared by the windmill and panel suites; dirt runs from 0, clean, to 1, fully dirty.
struct DirtCase {
  const char* name;
  float dirt;
  float expected;  // windmill degrees per frame, or panel tilt degrees
};

class WindmillTest : public PowerPlantTest, public ::testing::WithParamInterface<DirtCase> {};

TEST_P(WindmillTest, TheRotorTurnsAboutItsOwnVerticalAxisSlowerWithDirt) {
  // The speed is in degrees per frame and shrinks by the dirt's share: 3 * (1 - 0.5) = 1.5, and
  // nothing at full dirt.
  BootOne({.kind = PlantKind::Windmill, .rotationSpeed = 3.0f});
  Step();
  if (GetParam().dirt > 0.0f) HoldDirtAt(only(), GetParam().dirt);
  const platform::Transform& rotor = *only().rotor;
  for (int frame = 0; frame < 3; ++frame) {
    const glm::quat before = rotor.LocalRotation();
    Step();
    const Turn turn = TurnOf(before, rotor.LocalRotation());
    EXPECT_NEAR(turn.degrees, GetParam().expected, 1e-3f) << "frame " << frame;
    // A rotor that stands still has no meaningful axis to compare.
    if (GetParam().expected > 0.0f) {
      EXPECT_NEAR(glm::dot(turn.axis, glm::vec3(0, 1, 0)), 1.0f, 1e-3f)
          << "turned about another axis";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dirt, WindmillTest,
                         ::testing::Values(DirtCase{"Clean", 0.0f, 3.0f},
                                           DirtCase{"HalfDirty", 0.5f, 1.5f},
                                           DirtCase{"FullyDirty", 1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerPlantTest, AnUnbuiltWindmillStandsStillUntilItIsBuilt) {
  BootOne({});
  PlantParts& windmill = plant(1);
  const glm::quat resting = windmill.rotor->LocalRotation();
  StepSeconds(1.0);
  // Compared exactly, since a resting rotor must not drift at all.
  EXPECT_EQ(windmill.rotor->LocalRotation(), resting);
  BuyAndFinish(windmill);
  const glm::quat before = windmill.rotor->LocalRotation();
  Step();
  EXPECT_NEAR(TurnOf(before, windmill.rotor->LocalRotation()).degrees, 3.0f, 1e-3f);
}

TEST_F(PowerPlantTest, AWindmillHiddenDuringTheTutorialTurnsOnceItIsBuilt) {
  BootOne({});
  PlantParts& windmill = plant(1);
  Step(2);  // past every first frame
  // Hiding switches the whole windmill object off after it has already run, so its turning has to
  // survive being switched off and on again.
  level.manager->StartTutorial();
  ASSERT_FALSE(windmill.object->ActiveSelf());
  Step(2);
  level.manager->EndTutorial();
  Step(2);
  BuyAndFinish(windmill);
  const glm::quat before = windmill.rotor->LocalRotation();
  Step();
  EXPECT_NEAR(TurnOf(before, windmill.rotor->LocalRotation()).degrees, 3.0f, 1e-3f);
}

TEST_F(PowerPlantTest, ADisabledWindmillStopsProducingAndGettingDirty) {
  BootOne({.kind = PlantKind::Windmill, .maxCapacity = 10, .productionSpeed = 0.5f});
  // Two productions bring the stock to about 3, well below the limit of 10, so the limit cannot be
  // what keeps it constant afterwards.
  StepSeconds(1.1);
  only().plant->SetEnabled(false);
  const int stock = only().plant->Capacity();
  StepSeconds(40.0);
  EXPECT_EQ(only().plant->Capacity(), stock);
  EXPECT_EQ(only().plant->DirtyValue(), 0.0f);
}

class PanelTiltTest : public PowerPlantTest, public ::testing::WithParamInterface<DirtCase> {};

TEST_P(PanelTiltTest, PanelsTiltFromTheirDefaultAnglesTowardsTheTargetWithDirt) {
  // The tilt is the dirt's share of the 40 degree target: 0.25 * 40 = 10.
  BootOne({.kind = PlantKind::SolarField, .panelTilt = {40.0f, 0.0f, 0.0f}});
  Step();
  if (GetParam().dirt > 0.0f) HoldDirtAt(only(), GetParam().dirt);
  Step();
  const glm::quat expected = glm::quat(glm::radians(glm::vec3(GetParam().expected, 0.0f, 0.0f)));
  // The dot product is the cosine of half the angle between the rotations, so 1e-6 allows an error
  // of about 0.16 degrees.
  EXPECT_NEAR(std::abs(glm::dot(only().panel->LocalRotation(), expected)), 1.0f, 1e-6f)
      << "tilted " << glm::degrees(glm::angle(only().panel->LocalRotation())) << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Dirt, PanelTiltTest,
                         ::testing::Values(DirtCase{"Clean", 0.0f, 0.0f},
                                           DirtCase{"QuarterDirty", 0.25f, 10.0f},
                                           DirtCase{"FullyDirty", 1.0f, 40.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace production_test
