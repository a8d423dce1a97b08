// The batteries the player carries: loading from a plant, handing over to the storage, and the
// carry limit as a shop entry.

#include "player/player_baggage_controller.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "player/flying_item_pool.h"
#include "player/player_effects_controller.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "shop/upgrade_data.h"
#include "support/world_fixture.h"

namespace player_test {
namespace {

using test_support::IdlePlant;
using test_support::PlantParts;
using test_support::WorldFixture;

// Follows batteries from a plant onto the player's stack and from there to the storage, then buys
// a larger stack. A load takes batteries from a plant at intervals, and each one counts as carried
// from take-off, before its model lands in its slot. Unloading lowers the count at once but
// announces it after the last flight. The tests therefore check count, slots and flights
// separately, and they step the world between calls to let time pass. OpenWithPlants must run
// first in a test, because it boots the world and starts recording the announcements.
class PlayerBaggageTest : public WorldFixture {
 protected:
  // The carry limit goes into the layout before Boot, and the subscription follows it because it
  // needs the booted player. Announcements made during Boot are therefore not recorded.
  void OpenWithPlants(int carryLimit = 3) {
    layout = test_support::PlayerFarm({IdlePlant("FieldA", {-8, 0, 5}, /*built=*/true),
                                       IdlePlant("FieldB", {8, 0, 5}, /*built=*/true)});
    layout.player->carryLimit = carryLimit;
    Boot();
    announcements = player.baggage->OnCapacityChanged.Subscribe([this](int count) {
      announced.push_back(count);
      announcedAt.push_back(Now());
    });
  }
  PlantParts& A() { return Plant("FieldA"); }
  PlantParts& B() { return Plant("FieldB"); }
  bool Shown(int carrySlot) const {
    return player.carrySlots[static_cast<std::size_t>(carrySlot)]->Object().ActiveSelf();
  }
  // Looks at the slot's first child, not the slot itself. A slot that is shown with its model
  // hidden is reserved for a battery still in the air.
  bool ModelShown(int carrySlot) const {
    return player.carrySlots[static_cast<std::size_t>(carrySlot)]
        ->Object()
        .Children()
        .front()
        ->ActiveSelf();
  }
  // The plant must hold enough to reach the carry limit, or the wait fails. The recorded counts
  // are cleared at the end so that a test sees just what follows the filling.
  void FillFrom(PlantParts& plant) {
    player.baggage->Load(plant.plant);
    ASSERT_TRUE(StepUntil(
        [this] { return player.baggage->Capacity() == player.baggage->CurrentMaxCapacity(); }));
    StepSeconds(1.0);  // every flight has landed
    announced.clear();
  }

  std::vector<int> announced;
  std::vector<double> announcedAt;
  platform::Subscription announcements;
};

TEST_F(PlayerBaggageTest, LoadsOneBatteryAtATimeUntilTheStackIsFull) {
  OpenWithPlants(3);
  Stock(A(), 5);
  EXPECT_FALSE(player.maxNotice->ActiveSelf());
  player.baggage->Load(A().plant);
  // The first battery starts at once: its slot is reserved while it flies.
  EXPECT_EQ(player.baggage->Capacity(), 1);
  // The plant gives the battery up at take-off, so its stock goes from 5 to 4 while the flight is
  // still on.
  EXPECT_EQ(A().plant->Capacity(), 4);
  EXPECT_EQ(A().ShownSlots(), 4);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(ModelShown(0));
  EXPECT_EQ(player.FlyingBatteries(), 1);

  ASSERT_TRUE(StepUntil([this] { return player.baggage->Capacity() == 3; }));
  // The notice follows the count, which includes reserved slots, so it shows before the last
  // battery has landed.
  EXPECT_TRUE(player.maxNotice->ActiveSelf());
  StepSeconds(1.0);
  EXPECT_EQ(player.baggage->Capacity(), 3) << "a full stack takes no more";
  EXPECT_EQ(A().plant->Capacity(), 2);
  EXPECT_EQ(player.baggage->LoadingFrom(), nullptr) << "the load has ended";
  EXPECT_EQ(announced, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(announcedAt.size(), 3u);
  // Batteries leave 0.2 seconds apart. Time moves in whole frames, so a start can fall a little
  // late, and the tolerance of one and a half frames allows for that.
  EXPECT_NEAR(announcedAt[1] - announcedAt[0], 0.2, 1.5 * kFrameSeconds);
  EXPECT_NEAR(announcedAt[2] - announcedAt[1], 0.2, 1.5 * kFrameSeconds);
  for (int slot : {0, 1, 2}) EXPECT_TRUE(Shown(slot) && ModelShown(slot)) << slot;
  EXPECT_FALSE(Shown(3));
  EXPECT_EQ(player.FlyingBatteries(), 0) << "every flight has landed and freed its item";
}

TEST_F(PlayerBaggageTest, OneLoadRunsPerPlantAndLoadsFromTwoPlantsRunSideBySide) {
  OpenWithPlants(5);
  Stock(A(), 2);
  Stock(B(), 4);
  player.baggage->Load(A().plant);
  player.baggage->Load(A().plant);  // already loading from it
  EXPECT_EQ(player.baggage->Capacity(), 1);
  player.baggage->Load(B().plant);
  EXPECT_EQ(player.baggage->Capacity(), 2);
  // Just past the 0.2 second interval, so each load has taken exactly one more battery: 2 + 2 = 4.
  StepSeconds(0.21);
  EXPECT_EQ(player.baggage->Capacity(), 4) << "both loads took their next battery";
  StepSeconds(0.21);
  // A ran dry and its load ended; B's took the fifth battery.
  EXPECT_EQ(player.baggage->Capacity(), 5);
  // A gave both of its 2 batteries and B gave 3 of its 4, which makes the 5 carried.
  EXPECT_EQ(A().plant->Capacity(), 0);
  EXPECT_EQ(B().plant->Capacity(), 1);
}

TEST_F(PlayerBaggageTest, UnloadingHandsOverTheTopBatteriesAtOnceAndAnnouncesAfterTheLastFlight) {
  OpenWithPlants(3);
  Stock(A(), 5);
  FillFrom(A());
  ASSERT_TRUE(player.maxNotice->ActiveSelf());

  // The result is the number handed over, known at once although the flights take time: 3 carried
  // less 2 leaves 1.
  EXPECT_EQ(player.baggage->Unload(2, farm.storage.target), 2);
  EXPECT_EQ(player.baggage->Capacity(), 1) << "the count drops at once";
  EXPECT_FALSE(player.maxNotice->ActiveSelf());
  EXPECT_FALSE(Shown(2)) << "the top battery flies first";
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(announced.empty()) << "no announcement before the last flight";
  ASSERT_EQ(player.FlyingBatteries(), 1);
  // The second battery leaves one interval after the first, and its slot stays shown until then,
  // even though the count has already dropped.
  StepSeconds(0.21);
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(0)) << "the bottom battery stays carried";
  EXPECT_EQ(player.FlyingBatteries(), 2);
  // An item in flight is a child of its target. After landing it must be back under the player, as
  // the last loop of this test checks.
  for (platform::Transform* item : player.effects->BattareysPool().Items()) {
    if (item->Object().ActiveSelf()) {
      EXPECT_EQ(item->Object().Parent(), &farm.storage.target->Object());
    }
  }
  // The announcement carries what is left on the stack, 1, and comes once for the whole unload,
  // not once per battery.
  ASSERT_TRUE(StepUntil([this] { return !announced.empty(); }, 0.5));
  EXPECT_EQ(announced, std::vector<int>{1});
  StepSeconds(0.6);
  EXPECT_EQ(player.FlyingBatteries(), 0);
  for (platform::Transform* item : player.effects->BattareysPool().Items())
    EXPECT_EQ(item->Object().Parent(), player.object);
}

TEST_F(PlayerBaggageTest, AnEmptyStackHandsOverNothingYetStillAnnounces) {
  OpenWithPlants(3);
  // Asking for 5 from an empty stack returns 0 and announces 0 without waiting for a flight, so
  // listeners still hear that the unload is over.
  EXPECT_EQ(player.baggage->Unload(5, farm.storage.target), 0);
  EXPECT_EQ(announced, std::vector<int>{0});
  EXPECT_EQ(player.FlyingBatteries(), 0);
}

TEST_F(PlayerBaggageTest, EachUpgradeRaisesTheSavedLimitByOneUpToTheCeiling) {
  OpenWithPlants(3);
  // Six in stock leaves 3 after the first filling, enough for the load that follows the upgrade.
  Stock(A(), 6);
  FillFrom(A());
  hub.resources->SetCoins(50);

  UpgradeData offer = player.baggage->GetUpgradeData();
  // The price grows with the present limit: 20 + 3 * 10 = 50, which is exactly the balance set
  // above.
  EXPECT_EQ(offer.Cost, 20 + 3 * 10);
  EXPECT_EQ(offer.CurrentLevel, 3);
  EXPECT_EQ(offer.MaxLevel, 5);
  EXPECT_TRUE(offer.IsOpen);
  EXPECT_FALSE(offer.NeedCheckMark);
  EXPECT_TRUE(offer.NeedLevelText);
  EXPECT_EQ(offer.Name, "YOUR CAPACITY");
  EXPECT_EQ(offer.Upgradable, player.baggage);
  EXPECT_TRUE(player.baggage->CanUpgrade()) << "a balance equal to the cost is enough";

  player.baggage->Upgrade();
  EXPECT_EQ(hub.resources->Coins(), 0);
  EXPECT_EQ(player.baggage->CurrentMaxCapacity(), 4);
  EXPECT_EQ(prefs.GetInt("PlayerLevelCapacity", -1), 4);
  EXPECT_FALSE(player.baggage->CanUpgrade()) << "no coins left";
  EXPECT_TRUE(player.maxNotice->ActiveSelf()) << "the notice waits for the next unload";

  // The earlier load ended when the stack was full, so raising the limit does not resume it; a new
  // Load is needed to take the fourth battery.
  player.baggage->Load(A().plant);  // there is room again
  StepSeconds(0.1);
  EXPECT_EQ(player.baggage->Capacity(), 4);

  hub.resources->SetCoins(1000);
  player.baggage->Upgrade();
  // At limit 4 the price is 20 + 40 = 60, which leaves 940 coins.
  EXPECT_EQ(hub.resources->Coins(), 1000 - (20 + 4 * 10));
  EXPECT_EQ(player.baggage->GetUpgradeData().CurrentLevel, 5);
  EXPECT_FALSE(player.baggage->CanUpgrade()) << "at the ceiling, whatever the balance";

  // Asks for more than the 4 carried; the surplus does no harm and the notice goes.
  player.baggage->Unload(10, farm.storage.target);
  EXPECT_FALSE(player.maxNotice->ActiveSelf());

  // The limit comes back with the player; the load does not.
  player.object->SetActive(false);
  player.object->SetActive(true);
  EXPECT_EQ(player.baggage->CurrentMaxCapacity(), 5);
  EXPECT_EQ(player.baggage->Capacity(), 0);
  EXPECT_EQ(player.ShownCarrySlots(), 0);
}

}  // namespace
}  // namespace player_test
