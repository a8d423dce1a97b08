// A helper: hiring, its trips between plants and the storage, the load limit and the slots, a
// restored helper's first trip, and the upgrades reaching every helper at once.

#include "staff/helper_behaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shell/preference_keys.h"
#include "shop/upgrade_data.h"
#include "staff/helpers_capacity_upgrade_controller.h"
#include "staff/helpers_manager.h"
#include "staff/helpers_speed_upgrade_contoller.h"
#include "support/world_fixture.h"

namespace staff_test {
namespace {

using test_support::IdlePlant;
using test_support::WorldFixture;

// Plays a small farm in simulated time and follows helpers as they are hired, load batteries at
// plants and carry them to the storage. The constructor prepares a layout with one idle plant and
// one helper; a test adjusts the layout and saved values first, because BootAndPlay builds the
// world from them. After that it stocks plants by hand, hires through Upgrade or relies on a saved
// hire, and steps until a load or storage count is reached. HelpersUpgradesTest reuses all this
// with a second plant and a second helper.
class HelperTest : public WorldFixture {
 protected:
  // StaffFarm comes first: it replaces the whole layout, and the staff settings changed below are
  // reached through what it returns.
  HelperTest() {
    layout = test_support::StaffFarm();
    // Plants that never produce by themselves, so that only the test fills their stocks.
    layout.plants = {IdlePlant("SolarField1", {-8.0f, 0.0f, 6.0f})};
    layout.staff->helpers = 1;
  }

  // Call before BootAndPlay. The plant becomes Plant(1) and starts unbuilt, which blocks hiring
  // until BuyAndFinish has run.
  void AddSecondPlant() { layout.plants.push_back(IdlePlant("Windmill1", {8.0f, 0.0f, 6.0f})); }

  HelperBehaviour& helper() { return *farm.staff.helpers[0].helper; }
  const test_support::HelperParts& parts() { return farm.staff.helpers[0]; }
  StorageController& storage() { return *farm.storage.controller; }
  // Writes the same open flag that a hire in play stores, so the helper counts as hired from the
  // start. It has to be set before BootAndPlay.
  void HireInSave(const std::string& name) {
    prefs.SetInt(Key(name, assets.keys.OpenKey), 1);
  }
  // The agent stops near the point rather than exactly on it. A helper passing by also matches, so
  // tests for waiting check for the Idle state as well.
  bool AtTheStorage() {
    return glm::distance(parts().agent->Transform().Position(),
                         storage().HeplersPoint()->Position()) < 0.3f;
  }
  void BootAndPlay() {
    Boot();
    Play();
  }
  // Times at which the load grows, until it holds `count`.
  std::vector<double> LoadTimes(int count, double limit = 30.0) {
    // Starts from the present load, so only later growth is recorded. Two batteries gained in one
    // step give a single entry, and running out of time gives a short list, so callers check the
    // size.
    std::vector<double> times;
    int carried = helper().Capacity();
    StepUntil(
        [&] {
          if (helper().Capacity() > carried) times.push_back(Now());
          carried = helper().Capacity();
          return carried >= count;
        },
        limit);
    return times;
  }
};

TEST_F(HelperTest, AHelperHiredInPlayLoadsItsLimitAGapApartAndCarriesItToTheStorage) {
  // Exactly the price of one hire, so the coins drop to 0 below.
  layout.hub.defaultCoins = 100;
  BootAndPlay();
  EXPECT_FALSE(parts().agent->Object().ActiveSelf()) << "hidden until hired";
  World::Stock(Plant(0), 5);
  ASSERT_TRUE(helper().CanUpgrade());
  helper().Upgrade();
  EXPECT_EQ(hub.resources->Coins(), 0);
  EXPECT_TRUE(helper().IsOpen());
  EXPECT_EQ(Stored("Helper1", assets.keys.OpenKey), 1);
  EXPECT_EQ(helper().CurrentState(), AnimatorStates::Move) << "to the plant first";

  const std::vector<double> times = LoadTimes(3);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[1] - times[0], 0.2, 0.02);
  EXPECT_NEAR(times[2] - times[1], 0.2, 0.02);
  // Long enough for two more 0.2 second gaps, so a fourth battery would show up if the limit did
  // not hold.
  StepSeconds(0.5);
  EXPECT_EQ(helper().Capacity(), 3) << "limit 3 at level 1";
  EXPECT_EQ(Plant(0).plant->Capacity(), 2);
  EXPECT_EQ(parts().ShownSlots(), 3);

  const int before = storage().CurrentCapacity();
  ASSERT_TRUE(StepUntil([&] { return storage().CurrentCapacity() == before + 3; }));
  EXPECT_EQ(helper().Capacity(), 0);
  // The counts change at once, while the batteries are still flying and their slots are still
  // shown. The slots are checked only after a pause.
  StepSeconds(1.0);
  EXPECT_EQ(parts().ShownSlots(), 0) << "every battery has flown to the storage";
}

TEST_F(HelperTest, WithRoomForTwoOfThreeItHandsOverTheTopTwoAndKeepsTheBottomOne) {
  AddSecondPlant();
  layout.charging->refuelingDuration = 1e6f;  // no car takes a charge meanwhile
  layout.hub.defaultCoins = 500;
  BootAndPlay();
  // Hiring needs every plant of the helper built, so the second one is finished first. The coins
  // are then set to the hire price again.
  BuyAndFinish(Plant(1));
  hub.resources->SetCoins(100);
  World::Stock(Plant(0), 3);
  helper().Upgrade();
  // At a full storage it waits with its load.
  storage().SetCurrentCapacity(storage().MaxCapacity());
  ASSERT_TRUE(StepUntil([&] { return helper().Capacity() == 3; }));
  // Standing idle at the storage means it is waiting; position alone would also match while it is
  // still walking.
  ASSERT_TRUE(StepUntil([&] { return AtTheStorage() && helper().CurrentState() == AnimatorStates::Idle; }));
  StepSeconds(1.0);
  EXPECT_EQ(helper().Capacity(), 3);
  // Opens room for two. The storage is full again after one step, and the helper's load falls from
  // 3 to 1.
  storage().SetCurrentCapacity(storage().MaxCapacity() - 2);
  Step();
  EXPECT_EQ(storage().CurrentCapacity(), storage().MaxCapacity());
  StepSeconds(1.0);
  EXPECT_EQ(helper().Capacity(), 1);
  const std::vector<platform::Transform*>& slots = parts().slots;
  // Batteries leave from the top of the stack, so slots 2 and 1 empty and slot 0 keeps the
  // remaining one.
  EXPECT_TRUE(slots[0]->Object().ActiveSelf());
  EXPECT_FALSE(slots[1]->Object().ActiveSelf());
  EXPECT_FALSE(slots[2]->Object().ActiveSelf());
  // Back to its plants for more, not waiting at the storage with a part load.
  World::Stock(Plant(1), 4);
  // The one it kept plus two new ones make 3, which leaves 2 of the 4 at the second plant.
  ASSERT_TRUE(StepUntil([&] { return helper().Capacity() == 3; }));
  EXPECT_EQ(Plant(1).plant->Capacity(), 2);
}

TEST_F(HelperTest, TheLoadLimitNeverExceedsTheCarrySlots) {
  layout.staff->helperSlots = 4;
  layout.staff->baseCapacity = 8;  // 8 at level 1
  layout.hub.defaultCoins = 100;
  BootAndPlay();
  EXPECT_EQ(farm.staff.capacity->Capacity(), 8);
  // The smaller number wins: the upgrade allows 8, but there are only 4 slots to carry in.
  EXPECT_EQ(helper().CurrentMaxCapacity(), 4);
  World::Stock(Plant(0), 6);
  helper().Upgrade();
  ASSERT_TRUE(StepUntil([&] { return helper().Capacity() == 4; }));
  StepSeconds(0.5);
  EXPECT_EQ(Plant(0).plant->Capacity(), 2) << "no battery taken beyond the slots";
  // Taken before unloading, to show that the load of 4 reaches the storage in full, with nothing
  // lost or added.
  const int before = storage().CurrentCapacity();
  ASSERT_TRUE(StepUntil([&] { return helper().Capacity() == 0; }));
  EXPECT_EQ(storage().CurrentCapacity(), before + 4) << "every battery taken arrives";
}

TEST_F(HelperTest, ARestoredHelperStartsEmptyHandedLoadsFirstAndWaitsAtAFullStorageWithItsLoad) {
  HireInSave("Helper1");
  // Fills the storage from the save, so the restored helper has no room to deliver into until the
  // test empties it.
  prefs.SetInt(Key("Storage", assets.keys.CapacityKey), 10);
  BootAndPlay();
  EXPECT_TRUE(helper().IsOpen());
  EXPECT_TRUE(parts().agent->Object().ActiveSelf());
  EXPECT_EQ(storage().CurrentCapacity(), storage().MaxCapacity());
  World::Stock(Plant(0), 5);
  ASSERT_TRUE(StepUntil([&] { return helper().Capacity() == 3; }, 30.0));
  // Full now, it waits at the storage for room.
  ASSERT_TRUE(StepUntil(
      [&] { return AtTheStorage() && helper().CurrentState() == AnimatorStates::Idle; }, 30.0));
  // With the storage emptied, the count can only reach 3 if the waiting helper hands over its
  // whole load.
  storage().SetCurrentCapacity(0);
  ASSERT_TRUE(StepUntil([&] { return storage().CurrentCapacity() == 3; }));
}

TEST_F(HelperTest, OneInitialisedWhileEnabledLooksInAtTheFullStorageEmptyHandedAndGoesOn) {
  // Enabled before its manager, a restored helper decides at once when initialised, before it
  // knows its limit, and takes itself for full.
  layout.staff->managerAfterStaff = true;
  layout.charging->refuelingDuration = 1e6f;  // no car takes a charge: the storage stays full
  HireInSave("Helper1");
  prefs.SetInt(Key("Storage", assets.keys.CapacityKey), 10);
  BootAndPlay();
  World::Stock(Plant(0), 5);
  // Remembers a visit once seen, because the helper may have left the storage again long before
  // its load reaches 3.
  bool lookedIn = false;
  // Waiting for room would never end here, as the storage stays full and the helper has nothing to
  // hand over. It must go on to the plant within the time limit.
  ASSERT_TRUE(StepUntil(
      [&] {
        lookedIn = lookedIn || AtTheStorage();
        return helper().Capacity() == 3;
      },
      30.0))
      << "it waited at the full storage carrying nothing";
  EXPECT_TRUE(lookedIn) << "its first trip is to the storage";
}

TEST_F(HelperTest, AHelperWhosePlantsAreNotAllBuiltCannotBeHired) {
  AddSecondPlant();
  layout.hub.defaultCoins = 500;
  BootAndPlay();
  ASSERT_FALSE(Plant(1).plant->IsBuilded());
  EXPECT_FALSE(helper().CanUpgrade());
  BuyAndFinish(Plant(1));
  // Buying the plant spent coins, so the balance is set afresh, first to one below the price and
  // then to the exact price.
  hub.resources->SetCoins(helper().GetUpgradeData().Cost - 1);
  EXPECT_FALSE(helper().CanUpgrade()) << "one coin short";
  hub.resources->SetCoins(helper().GetUpgradeData().Cost);
  EXPECT_TRUE(helper().CanUpgrade());
  helper().Upgrade();
  EXPECT_FALSE(helper().CanUpgrade());
  // Once hired, the shop entry reports itself open and asks for a check mark.
  const UpgradeData data = helper().GetUpgradeData();
  EXPECT_TRUE(data.IsOpen);
  EXPECT_TRUE(data.NeedCheckMark);
  helper().Upgrade();
  EXPECT_EQ(hub.resources->Coins(), 0) << "a second hire takes nothing";
}

TEST_F(HelperTest, APlantItCannotReachIsPassedOverForOneItCan) {
  AddSecondPlant();
  layout.hub.defaultCoins = 500;
  BootAndPlay();
  // Both plants must be built before the helper can be hired at all, even the one it will not be
  // able to reach.
  BuyAndFinish(Plant(1));
  // Far outside the walkable ground.
  Plant(0).plant->Helpers()->SetPosition({200.0f, 0.0f, 200.0f});
  World::Stock(Plant(0), 5);
  World::Stock(Plant(1), 5);
  // Hired only after the move and the stocking, so its first choice already has to deal with a
  // stocked plant it cannot reach.
  helper().Upgrade();
  ASSERT_TRUE(StepUntil([&] { return helper().Capacity() == 3; }, 30.0));
  // Plant 0 keeps all 5 batteries, and the load of 3 comes from Plant 1, leaving 2 there.
  EXPECT_EQ(Plant(0).plant->Capacity(), 5);
  EXPECT_EQ(Plant(1).plant->Capacity(), 2);
}

class HelpersUpgradesTest : public HelperTest {
 protected:
  // The base constructor has already run, so this adds to its layout of one plant and one helper.
  HelpersUpgradesTest() {
    AddSecondPlant();
    layout.staff->helpers = 2;
  }
};

TEST_F(HelpersUpgradesTest, EachPurchaseReachesEveryHelperAtOnce) {
  // Only the first helper is hired, so the checks cover one at work and one still waiting to be
  // hired.
  HireInSave("Helper1");
  layout.hub.defaultCoins = 1000;
  BootAndPlay();
  HelperBehaviour& first = *farm.staff.helpers[0].helper;
  HelperBehaviour& second = *farm.staff.helpers[1].helper;
  ASSERT_FALSE(second.IsOpen());

  farm.staff.capacity->Upgrade();
  // The limit goes from 3 at level 1 to 4 at level 2.
  EXPECT_EQ(first.CurrentMaxCapacity(), 4);
  EXPECT_EQ(second.CurrentMaxCapacity(), 4) << "hired or not";
  farm.staff.speed->Upgrade();
  // Level 2: 3 + 1 x 2.
  EXPECT_EQ(farm.staff.helpers[0].agent->speed, 5.0f);
  EXPECT_EQ(farm.staff.helpers[1].agent->speed, 5.0f);

  // A helper disabled and enabled again still hears them.
  first.SetEnabled(false);
  // The next purchase comes after enabling, so the limit can only rise from 4 to 5 if the helper
  // is listening again.
  first.SetEnabled(true);
  farm.staff.capacity->Upgrade();
  EXPECT_EQ(first.CurrentMaxCapacity(), 5);
}

}  // namespace
}  // namespace staff_test
