// The stations' manager: restoring and opening stations and pricing them, sending cars from the
// energy in store, and following the level's pause, resume and completion.

#include "charging/refueling_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "charging/cash_register_controller.h"
#include "charging/refueling_controller.h"
#include "charging/visitor_behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/view/ui.h"
#include "production/power_plants_manager.h"
#include "production/storage_controller.h"
#include "shell/level_manager.h"
#include "support/world_fixture.h"

namespace charging_test {
namespace {

using test_support::StationParts;
using test_support::WorldFixture;

class RefuelingManagerTest : public WorldFixture {
 protected:
  RefuelingManagerTest() { layout = test_support::ChargingFarm(); }
  // Stations in the state of one charge being sent: the car's visitor is in state Fueling.
  std::set<int> StationsWithCars() const {
    std::set<int> out;
    for (std::size_t i = 0; i < farm.stations.size(); ++i)
      if (VisitorOf(farm.stations[i], VisitorStates::Fueling)) out.insert(static_cast<int>(i));
    return out;
  }
};

TEST_F(RefuelingManagerTest,
       ANewLevelHasItsFirstStationBuiltAndCallsACarOnceTheStorageHoldsACharge) {
  Boot();
  Play();
  Step();
  const StationParts& first = farm.stations[0];
  EXPECT_TRUE(first.station->IsBuilded());
  EXPECT_TRUE(first.ZoneShown());
  EXPECT_TRUE(first.body->ActiveSelf());
  EXPECT_TRUE(first.wires->ActiveSelf());
  EXPECT_TRUE(first.ProgressBar()->ActiveSelf());
  EXPECT_FALSE(first.Label()->ActiveSelf());
  for (std::size_t i = 1; i < farm.stations.size(); ++i) {
    EXPECT_FALSE(farm.stations[i].station->IsBuilded());
    EXPECT_FALSE(farm.stations[i].ZoneShown())
        << "a station stays closed until the manager opens it";
    EXPECT_FALSE(farm.stations[i].body->ActiveSelf());
  }
  // A new game's storage holds 1, less than one charge.
  EXPECT_EQ(farm.storage.controller->CurrentCapacity(), 1);
  EXPECT_TRUE(Pool().empty());
  EXPECT_TRUE(first.station->IsFree());

  farm.storage.controller->SetCurrentCapacity(2);
  ASSERT_EQ(Pool().size(), 1u);
  EXPECT_EQ(Pool()[0]->State(), VisitorStates::Fueling);
  EXPECT_EQ(Pool()[0]->RefuelingController(), first.station);
  EXPECT_FALSE(first.station->IsFree());
}

// The dispatch keeps a charge in reserve for every taken station and serves free ones in list
// order while what is left covers a charge.
TEST_F(RefuelingManagerTest, TheDispatchReservesAChargePerTakenStationAndServesFreeOnesInOrder) {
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
    prefs.SetInt(Key("Station2", "Open"), 1);
    prefs.SetInt(Key("Station3", "Open"), 1);
    prefs.SetInt(Key("Storage", "Capacity"), 0);
    Boot();
    Play();
    Step();
    ASSERT_TRUE(Pool().empty());
    for (int i : c.taken) farm.stations[static_cast<std::size_t>(i)].station->SetIsFree(false);
    farm.storage.controller->SetCurrentCapacity(c.storage);
    EXPECT_EQ(StationsWithCars(), c.expectedNewCars);
    EXPECT_EQ(Pool().size(), c.expectedNewCars.size());
  }
}

TEST_F(RefuelingManagerTest,
       TheSecondStationGoesOnSaleOnlyOnceTwoPlantsStandAndShowsItsPriceAtOnce) {
  layout.hub.defaultCoins = 1000;
  layout.charging->baseCost = 30;
  layout.charging->increaseCostPerStep = 20;
  Boot();
  Play();
  StepSeconds(1.0);
  EXPECT_EQ(farm.plantsManager->BuildedCount(), 1);
  EXPECT_FALSE(farm.stations[1].ZoneShown()) << "closed with one plant, whatever the balance";

  // The second plant was built in an earlier run; the station keeps a part payment from it too.
  prefs.SetInt(Key("Windmill1", "Build"), 1);
  prefs.SetInt(Key("Station2", "Contribution"), 15);
  Restart();
  Play();
  Step(2);  // the wait is tested from the frame after the first
  ASSERT_TRUE(farm.stations[1].ZoneShown());
  EXPECT_TRUE(farm.stations[1].Label()->ActiveSelf());
  // 30 + 1 built station x 20, less the 15 paid in; shown at once, not counted.
  EXPECT_EQ(farm.stations[1].station->Cost(), 35);
  EXPECT_EQ(farm.stations[1].costText->Text(), "35");
  EXPECT_EQ(prefs.GetInt(Key("Station2", "Cost"), -1), 50);
  EXPECT_FALSE(farm.stations[2].ZoneShown()) << "one station on sale at a time";
}

TEST_F(RefuelingManagerTest, PausingFreezesAChargeResumingGoesOnAndCompletingTheLevelKillsIt) {
  prefs.SetInt(Key("Storage", "Capacity"), 4);
  Boot();
  Play();
  StationParts& first = farm.stations[0];
  StepUntil([&] { return first.station->IsRefueling(); });
  StepSeconds(1.0);
  hub.levels->PauseLevel();
  const float paused = first.progress->FillAmount();
  EXPECT_GT(paused, 0.2f);
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(first.progress->FillAmount(), paused);
  hub.levels->ResumeLevel();
  StepSeconds(1.0);
  EXPECT_GT(first.progress->FillAmount(), paused + 0.2f);

  hub.levels->CompleteLevel();
  const float killedAt = first.progress->FillAmount();
  StepSeconds(3.0);
  EXPECT_FLOAT_EQ(first.progress->FillAmount(), killedAt);
  EXPECT_EQ(farm.storage.controller->CurrentCapacity(), 4) << "a killed charge takes no energy";
  EXPECT_TRUE(farm.cashRegister.cashRegister->VisitorsQueue().empty()) << "and sends no driver";
  EXPECT_FALSE(first.station->IsFree()) << "the station stays taken until the scene goes";
  farm.storage.controller->SetCurrentCapacity(10);
  EXPECT_NE(VisitorOf(first, VisitorStates::InQueue), nullptr)
      << "the car queued when the charge began waits on";
  EXPECT_EQ(ActiveVisitors(), 2) << "no car is sent to the station of the killed charge";
}

}  // namespace
}  // namespace charging_test
