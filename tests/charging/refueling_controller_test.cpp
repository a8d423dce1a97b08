// A charging station: buying it, part payments, a charge from its start to the driver handed
// to the register, a car that arrives while the play is paused, and a road it cannot use.

#include "charging/refueling_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "charging/cash_register_controller.h"
#include "charging/visitor_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/motion/spline_follower.h"
#include "platform/view/ui.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shell/level_manager.h"
#include "support/set_field.h"
#include "support/world_fixture.h"

namespace charging_test {
namespace {

using test_support::SetField;
using test_support::StationParts;
using test_support::WorldFixture;

class RefuelingTest : public WorldFixture {
 protected:
  RefuelingTest() { layout = test_support::ChargingFarm(); }
};

TEST_F(RefuelingTest, BuyingAStationPaysForItOpensTheNextAndCallsACarWhateverTheStorageHolds) {
  layout.hub.defaultCoins = 200;
  prefs.SetInt(Key("Windmill1", "Build"), 1);
  prefs.SetInt(Key("Storage", "Capacity"), 0);
  Boot();
  Play();
  Step(2);
  StationParts& second = farm.stations[1];
  ASSERT_TRUE(second.ZoneShown());
  ASSERT_EQ(second.station->Cost(), 50);
  ASSERT_TRUE(second.station->CanBuild());

  auto callback = second.station->Build();
  ASSERT_TRUE(callback);
  EXPECT_EQ(hub.resources->Coins(), 150);
  EXPECT_EQ(prefs.GetInt(Key("Station2", "Open"), 0), 1);
  // The next station opens at once at 30 + 2 x 20, its price shown at once.
  EXPECT_TRUE(farm.stations[2].ZoneShown());
  EXPECT_EQ(farm.stations[2].station->Cost(), 70);
  EXPECT_EQ(farm.stations[2].costText->Text(), "70");
  // The new station's first car comes at once, with the storage empty.
  VisitorBehaviour* car = VisitorOf(second, VisitorStates::Fueling);
  ASSERT_NE(car, nullptr);
  EXPECT_FALSE(second.station->Build()) << "a built station takes nothing";

  // The model appears only when the caller's coin flight has landed, with a punch.
  EXPECT_FALSE(second.body->ActiveSelf());
  callback();
  EXPECT_TRUE(second.body->ActiveSelf());
  EXPECT_TRUE(second.Label()->ActiveSelf()) << "the label goes when the punch is over";
  StepSeconds(1.0);
  EXPECT_FALSE(second.Label()->ActiveSelf());
  EXPECT_TRUE(second.wires->ActiveSelf());
  EXPECT_TRUE(second.ProgressBar()->ActiveSelf());

  // Its charge ends with the storage below zero.
  StepUntil([&] { return farm.storage.controller->CurrentCapacity() < 0; });
  EXPECT_EQ(farm.storage.controller->CurrentCapacity(), -2);
  EXPECT_FALSE(second.station->IsFree()) << "taken until its driver is back in the car";
}

TEST_F(RefuelingTest, APartPaymentCountsTheLabelDownAndSurvivesARestart) {
  layout.hub.defaultCoins = 20;
  prefs.SetInt(Key("Windmill1", "Build"), 1);
  Boot();
  Play();
  Step(2);
  StationParts& second = farm.stations[1];
  ASSERT_FALSE(second.station->CanBuild());
  second.station->DoContribution(20);
  hub.resources->SetCoins(0);
  EXPECT_EQ(second.costText->Text(), "50") << "counts from the old missing amount";
  StepSeconds(0.5);
  EXPECT_EQ(second.costText->Text(), "40");
  StepSeconds(0.6);
  EXPECT_EQ(second.costText->Text(), "30");
  EXPECT_EQ(second.station->Cost(), 30);

  Restart();
  Play();
  Step(2);
  EXPECT_EQ(farm.stations[1].station->Cost(), 30);
  EXPECT_EQ(farm.stations[1].costText->Text(), "30");
}

TEST_F(RefuelingTest, AChargeFillsOverItsDurationTakesOneChargeAndHandsTheDriverToTheRegister) {
  layout.charging->refuelingDuration = 2.0f;
  prefs.SetInt(Key("Storage", "Capacity"), 5);
  Boot();
  Play();
  Step();
  StationParts& first = farm.stations[0];
  ASSERT_NE(VisitorOf(first, VisitorStates::Fueling), nullptr);
  ASSERT_TRUE(StepUntil([&] { return first.station->IsRefueling(); }));
  const double started = Now();
  StepSeconds(1.0);
  // Halfway through, with the tweens' default quick-start easing (out-quad): 1 - 0.5^2.
  EXPECT_NEAR(first.progress->FillAmount(), 0.75f, 0.03f);
  EXPECT_EQ(farm.storage.controller->CurrentCapacity(), 5)
      << "the energy goes when the charge ends";
  ASSERT_TRUE(StepUntil([&] { return !first.station->IsRefueling(); }));
  EXPECT_NEAR(Now() - started, 2.0, 0.05);
  EXPECT_EQ(farm.storage.controller->CurrentCapacity(), 3);
  EXPECT_FALSE(first.station->IsFree());
  VisitorBehaviour* car = VisitorOf(first, VisitorStates::Fueling);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->IsDriverOut());
  EXPECT_EQ(farm.cashRegister.cashRegister->VisitorsQueue().size(), 1u);
}

// A car that stops at the charger while the play is paused waits: no charge while paused, and
// the charge starts on the resume (otherwise the station would stay taken for good).
TEST_F(RefuelingTest, ACarReachingTheChargerWhileThePlayIsPausedIsChargedOnceThePlayResumes) {
  layout.charging->refuelingDuration = 2.0f;
  prefs.SetInt(Key("Storage", "Capacity"), 2);
  Boot();
  Play();
  Step();
  hub.levels->PauseLevel();
  StationParts& first = farm.stations[0];
  VisitorBehaviour* car = VisitorOf(first, VisitorStates::Fueling);
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(StepUntil([&] { return car->Car()->Speed() == 0.0f; }));
  StepSeconds(4.0);
  EXPECT_FALSE(first.station->IsRefueling()) << "no charge while paused";
  hub.levels->ResumeLevel();
  Step();
  EXPECT_TRUE(first.station->IsRefueling());
  ASSERT_TRUE(StepUntil([&] { return !first.station->IsRefueling(); }));
  EXPECT_EQ(farm.storage.controller->CurrentCapacity(), 0) << "the charge took its energy";
  EXPECT_TRUE(car->IsDriverOut());
}

// A road the cars cannot use is bad data: the run stops with an error that names the field.
TEST_F(RefuelingTest, ABrokenRoadStopsTheRunNamingTheStationAndTheField) {
  struct Case {
    const char* field;
    int queue, refueling, end;
    const char* expected;
  };
  const Case cases[] = {
      {"beyond the road", 1, 2, 4, "_endPoint: control point 4 is not on the road"},
      {"negative", -1, 2, 3, "_queuePoint: control point -1"},
      {"out of order", 2, 1, 3, "must come in the order _queuePoint < _refuelingPoint < _endPoint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    layout.charging->stations = 1;
    onFarmBuilt = [this, c] {
      SetField(*farm.stations[0].station, "_queuePoint", c.queue);
      SetField(*farm.stations[0].station, "_refuelingPoint", c.refueling);
      SetField(*farm.stations[0].station, "_endPoint", c.end);
    };
    Boot();
    ASSERT_TRUE(engine->FatalError().has_value());
    EXPECT_NE(engine->FatalError()->find("/Farm/Stations/Station1"), std::string::npos)
        << *engine->FatalError();
    EXPECT_NE(engine->FatalError()->find(c.expected), std::string::npos) << *engine->FatalError();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.expected));
    log.Clear();
  }
}

}  // namespace
}  // namespace charging_test
