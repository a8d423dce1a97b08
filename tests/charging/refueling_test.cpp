// Charging stations and their manager: restoring, opening and pricing stations, sending cars
// from the energy in store, charging, and following the level's pause, resume and completion.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "charging_world.h"
#include "platform/core/log.h"

namespace charging_test {
namespace {

class RefuelingTest : public ChargingWorld {
 protected:
  // Stations in the state of one charge being sent: the car's visitor is in state Fueling.
  std::set<int> StationsWithCars() const {
    std::set<int> out;
    for (std::size_t i = 0; i < stations.size(); ++i)
      if (VisitorOf(stations[i], VisitorStates::Fueling)) out.insert(static_cast<int>(i));
    return out;
  }
};

TEST_F(RefuelingTest, ANewLevelHasItsFirstStationBuiltAndCallsACarOnceTheStorageHoldsACharge) {
  Boot();
  Play();
  Step();
  const StationParts& first = stations[0];
  EXPECT_TRUE(first.station->IsBuilded());
  EXPECT_TRUE(first.zoneShown());
  EXPECT_TRUE(first.body->ActiveSelf());
  EXPECT_TRUE(first.wires->ActiveSelf());
  EXPECT_TRUE(first.progressBar()->ActiveSelf());
  EXPECT_FALSE(first.label()->ActiveSelf());
  for (std::size_t i = 1; i < stations.size(); ++i) {
    EXPECT_FALSE(stations[i].station->IsBuilded());
    EXPECT_FALSE(stations[i].zoneShown()) << "a station stays closed until the manager opens it";
    EXPECT_FALSE(stations[i].body->ActiveSelf());
  }
  // A new game's storage holds 1, less than one charge.
  EXPECT_EQ(storage->CurrentCapacity(), 1);
  EXPECT_TRUE(Pool().empty());
  EXPECT_TRUE(first.station->IsFree());

  storage->SetCurrentCapacity(2);
  ASSERT_EQ(Pool().size(), 1u);
  EXPECT_EQ(Pool()[0]->State(), VisitorStates::Fueling);
  EXPECT_EQ(Pool()[0]->RefuelingController(), first.station);
  EXPECT_FALSE(first.station->IsFree());
}

// The dispatch keeps a charge in reserve for every taken station and serves free ones in list
// order while what is left covers a charge.
TEST_F(RefuelingTest, TheDispatchReservesAChargePerTakenStationAndServesFreeOnesInOrder) {
  struct Case {
    int storage;
    std::set<int> taken;
    std::set<int> expectedNewCars;
  };
  const Case cases[] = {
      {4, {2}, {0}},        // 4 - 2 reserved leaves one charge: the first free station
      {6, {2}, {0, 1}},     // two charges left
      {4, {0}, {1}},        // the taken first station is skipped
      {3, {0, 1}, {}},      // 3 - 4 < 2
      {1, {}, {}},          // less than one charge
      {100, {}, {0, 1, 2}}  // never more than one car per station
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("storage " + std::to_string(c.storage));
    Wipe();
    SaveBuilt(1);
    SaveBuilt(2);
    prefs.SetInt("Storage" + std::string(kLevelName) + "Capacity", 0);
    Boot();
    Play();
    Step();
    ASSERT_TRUE(Pool().empty());
    for (int i : c.taken) stations[static_cast<std::size_t>(i)].station->SetIsFree(false);
    storage->SetCurrentCapacity(c.storage);
    EXPECT_EQ(StationsWithCars(), c.expectedNewCars);
    EXPECT_EQ(Pool().size(), c.expectedNewCars.size());
  }
}

TEST_F(RefuelingTest, TheSecondStationGoesOnSaleOnlyOnceTwoPlantsStandAndShowsItsPriceAtOnce) {
  Layout layout;
  layout.coins = 1000;
  layout.baseCost = 30;
  layout.increaseCostPerStep = 20;
  Boot(layout);
  Play();
  StepSeconds(1.0);
  EXPECT_EQ(plants->BuildedCount(), 1);
  EXPECT_FALSE(stations[1].zoneShown()) << "closed with one plant, whatever the balance";

  // The second plant was built in an earlier run; the station keeps a part payment from it too.
  SavePlantBuilt(1);
  prefs.SetInt("Station2" + std::string(kLevelName) + "Contribution", 15);
  Restart();
  Play();
  Step(2);  // the wait is tested from the frame after the first
  ASSERT_TRUE(stations[1].zoneShown());
  EXPECT_TRUE(stations[1].label()->ActiveSelf());
  // 30 + 1 built station x 20, less the 15 paid in; shown at once, not counted.
  EXPECT_EQ(stations[1].station->Cost(), 35);
  EXPECT_EQ(stations[1].costText->Text(), "35");
  EXPECT_EQ(prefs.GetInt("Station2" + std::string(kLevelName) + "Cost", -1), 50);
  EXPECT_FALSE(stations[2].zoneShown()) << "one station on sale at a time";
}

TEST_F(RefuelingTest, BuyingAStationPaysForItOpensTheNextAndCallsACarWhateverTheStorageHolds) {
  Layout layout;
  layout.coins = 200;
  SavePlantBuilt(1);
  prefs.SetInt("Storage" + std::string(kLevelName) + "Capacity", 0);
  Boot(layout);
  Play();
  Step(2);
  StationParts& second = stations[1];
  ASSERT_TRUE(second.zoneShown());
  ASSERT_EQ(second.station->Cost(), 50);
  ASSERT_TRUE(second.station->CanBuild());

  auto callback = second.station->Build();
  ASSERT_TRUE(callback);
  EXPECT_EQ(resources->Coins(), 150);
  EXPECT_EQ(prefs.GetInt("Station2" + std::string(kLevelName) + "Open", 0), 1);
  // The next station opens at once at 30 + 2 x 20, its price shown at once.
  EXPECT_TRUE(stations[2].zoneShown());
  EXPECT_EQ(stations[2].station->Cost(), 70);
  EXPECT_EQ(stations[2].costText->Text(), "70");
  // The new station's first car comes at once, with the storage empty.
  VisitorBehaviour* car = VisitorOf(second, VisitorStates::Fueling);
  ASSERT_NE(car, nullptr);
  EXPECT_FALSE(second.station->Build()) << "a built station takes nothing";

  // The model appears only when the caller's coin flight has landed, with a punch.
  EXPECT_FALSE(second.body->ActiveSelf());
  callback();
  EXPECT_TRUE(second.body->ActiveSelf());
  EXPECT_TRUE(second.label()->ActiveSelf()) << "the label goes when the punch is over";
  StepSeconds(1.0);
  EXPECT_FALSE(second.label()->ActiveSelf());
  EXPECT_TRUE(second.wires->ActiveSelf());
  EXPECT_TRUE(second.progressBar()->ActiveSelf());

  // Its charge ends with the storage below zero.
  StepUntil([&] { return storage->CurrentCapacity() < 0; });
  EXPECT_EQ(storage->CurrentCapacity(), -2);
  EXPECT_FALSE(second.station->IsFree()) << "taken until its driver is back in the car";
}

TEST_F(RefuelingTest, APartPaymentCountsTheLabelDownAndSurvivesARestart) {
  Layout layout;
  layout.coins = 20;
  SavePlantBuilt(1);
  Boot(layout);
  Play();
  Step(2);
  StationParts& second = stations[1];
  ASSERT_FALSE(second.station->CanBuild());
  second.station->DoContribution(20);
  resources->SetCoins(0);
  EXPECT_EQ(second.costText->Text(), "50") << "counts from the old missing amount";
  StepSeconds(0.5);
  EXPECT_EQ(second.costText->Text(), "40");
  StepSeconds(0.6);
  EXPECT_EQ(second.costText->Text(), "30");
  EXPECT_EQ(second.station->Cost(), 30);

  Restart();
  Play();
  Step(2);
  EXPECT_EQ(stations[1].station->Cost(), 30);
  EXPECT_EQ(stations[1].costText->Text(), "30");
}

TEST_F(RefuelingTest, AChargeFillsOverItsDurationTakesOneChargeAndHandsTheDriverToTheRegister) {
  Layout layout;
  layout.refuelingDuration = 2.0f;
  prefs.SetInt("Storage" + std::string(kLevelName) + "Capacity", 5);
  Boot(layout);
  Play();
  Step();
  StationParts& first = stations[0];
  ASSERT_NE(VisitorOf(first, VisitorStates::Fueling), nullptr);
  const double started = StepUntil([&] { return first.station->IsRefueling(); });
  StepSeconds(1.0);
  // Halfway through, with the tweens' default quick-start easing (out-quad): 1 - 0.5^2.
  EXPECT_NEAR(first.progress->FillAmount(), 0.75f, 0.03f);
  EXPECT_EQ(storage->CurrentCapacity(), 5) << "the energy goes when the charge ends";
  const double ended = StepUntil([&] { return !first.station->IsRefueling(); });
  EXPECT_NEAR(ended - started, 2.0, 0.05);
  EXPECT_EQ(storage->CurrentCapacity(), 3);
  EXPECT_FALSE(first.station->IsFree());
  VisitorBehaviour* car = VisitorOf(first, VisitorStates::Fueling);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->IsDriverOut());
  EXPECT_EQ(cashRegister.cashRegister->VisitorsQueue().size(), 1u);
}

TEST_F(RefuelingTest, PausingFreezesAChargeResumingGoesOnAndCompletingTheLevelKillsIt) {
  prefs.SetInt("Storage" + std::string(kLevelName) + "Capacity", 4);
  Boot();
  Play();
  StationParts& first = stations[0];
  StepUntil([&] { return first.station->IsRefueling(); });
  StepSeconds(1.0);
  levels->PauseLevel();
  const float paused = first.progress->FillAmount();
  EXPECT_GT(paused, 0.2f);
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(first.progress->FillAmount(), paused);
  levels->ResumeLevel();
  StepSeconds(1.0);
  EXPECT_GT(first.progress->FillAmount(), paused + 0.2f);

  levels->CompleteLevel();
  const float killedAt = first.progress->FillAmount();
  StepSeconds(3.0);
  EXPECT_FLOAT_EQ(first.progress->FillAmount(), killedAt);
  EXPECT_EQ(storage->CurrentCapacity(), 4) << "a killed charge takes no energy";
  EXPECT_TRUE(cashRegister.cashRegister->VisitorsQueue().empty()) << "and sends no driver";
  EXPECT_FALSE(first.station->IsFree()) << "the station stays taken until the scene goes";
  storage->SetCurrentCapacity(10);
  EXPECT_NE(VisitorOf(first, VisitorStates::InQueue), nullptr)
      << "the car queued when the charge began waits on";
  EXPECT_EQ(ActiveVisitors(), 2) << "no car is sent to the station of the killed charge";
}

TEST_F(RefuelingTest, ACarReachingTheChargerWhileThePlayIsPausedStartsNoCharge) {
  prefs.SetInt("Storage" + std::string(kLevelName) + "Capacity", 2);
  Boot();
  Play();
  Step();
  levels->PauseLevel();
  StationParts& first = stations[0];
  VisitorBehaviour* car = VisitorOf(first, VisitorStates::Fueling);
  ASSERT_NE(car, nullptr);
  StepUntil([&] { return car->Car()->Speed() == 0.0f; });
  levels->ResumeLevel();
  StepSeconds(4.0);
  EXPECT_FALSE(first.station->IsRefueling());
  EXPECT_EQ(storage->CurrentCapacity(), 2);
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
    platform::LogCapture log;
    Layout layout;
    layout.stations = 1;
    onFarmBuilt = [this, c] {
      SetField(*stations[0].station, "_queuePoint", c.queue);
      SetField(*stations[0].station, "_refuelingPoint", c.refueling);
      SetField(*stations[0].station, "_endPoint", c.end);
    };
    Boot(layout);
    ASSERT_TRUE(engine->FatalError().has_value());
    EXPECT_NE(engine->FatalError()->find("/Farm/Stations/Station1"), std::string::npos)
        << *engine->FatalError();
    EXPECT_NE(engine->FatalError()->find(c.expected), std::string::npos) << *engine->FatalError();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.expected));
  }
}

}  // namespace
}  // namespace charging_test
