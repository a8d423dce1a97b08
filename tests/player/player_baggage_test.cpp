// The batteries the player carries: loading from a plant, handing over to the storage, and the
// carry limit as a shop entry.

#include <vector>

#include "player_world.h"

namespace player_test {
namespace {

// Checks the player's baggage from the first battery loaded to the last upgrade, in a world with
// the plants FieldA and FieldB. OpenWithPlants has to come first in a test, since it opens that
// world and subscribes to the capacity announcements the tests compare. Batteries then go from a
// stocked plant through Load into the carry slots, and through Unload to the storage target.
// Stepping the world lets flights and the 0.2 s gaps between batteries run, so the length of each
// step decides which state a check sees.
class PlayerBaggageTest : public PlayerWorld {
 protected:
  void OpenWithPlants(int carryLimit = 3) {
    LevelLayout setup;
    setup.plants = {{"FieldA", {-8, 0, 5}}, {"FieldB", {8, 0, 5}}};
    setup.carryLimit = carryLimit;
    Open(setup, {"FieldA", "FieldB"});
    // Subscribed once the world is open, so the record starts with what the test itself causes.
    // Count and time are pushed together, which pairs them by index.
    announcements = baggage->OnCapacityChanged.Subscribe([this](int count) {
      announced.push_back(count);
      announcedAt.push_back(engine->Time().gameTime);
    });
  }
  Plant& A() { return plants["FieldA"]; }
  Plant& B() { return plants["FieldB"]; }
  bool Shown(int carrySlot) const {
    return carrySlots[static_cast<std::size_t>(carrySlot)]->Object().ActiveSelf();
  }
  bool ModelShown(int carrySlot) const {
    return carrySlots[static_cast<std::size_t>(carrySlot)]
        ->Object()
        .Children()
        .front()
        ->ActiveSelf();
  }
  // Call this only with a plant holding at least as many batteries as the stack has room for;
  // otherwise the wait for a full stack fails.
  void FillFrom(Plant& plant) {
    baggage->Load(plant.plant);
    ASSERT_TRUE(StepUntil([this] { return baggage->Capacity() == baggage->CurrentMaxCapacity(); }));
    StepSeconds(1.0);  // every flight has landed
    // Lets a test check for an empty record later, without the counts 1, 2, 3 from filling the
    // stack.
    announced.clear();
  }

  std::vector<int> announced;
  std::vector<double> announcedAt;
  platform::Subscription announcements;
};

TEST_F(PlayerBaggageTest, LoadsOneBatteryAtATimeUntilTheStackIsFull) {
  OpenWithPlants(3);
  Stock(A(), 5);
  EXPECT_FALSE(maxNotice->ActiveSelf());
  baggage->Load(A().plant);
  // The first battery starts at once: its slot is reserved while it flies.
  EXPECT_EQ(baggage->Capacity(), 1);
  EXPECT_EQ(A().plant->Capacity(), 4);
  EXPECT_EQ(A().ShownSlots(), 4);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(ModelShown(0));
  EXPECT_EQ(FlyingBatteries(), 1);

  ASSERT_TRUE(StepUntil([this] { return baggage->Capacity() == 3; }));
  EXPECT_TRUE(maxNotice->ActiveSelf());
  // Long enough for several more 0.2 s gaps, so a load that ran on past the limit would show as a
  // fourth battery.
  StepSeconds(1.0);
  EXPECT_EQ(baggage->Capacity(), 3) << "a full stack takes no more";
  EXPECT_EQ(A().plant->Capacity(), 2);
  EXPECT_EQ(baggage->LoadingFrom(), nullptr) << "the load has ended";
  EXPECT_EQ(announced, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(announcedAt.size(), 3u);
  EXPECT_NEAR(announcedAt[1] - announcedAt[0], 0.2, 1.5 * kFrame);
  EXPECT_NEAR(announcedAt[2] - announcedAt[1], 0.2, 1.5 * kFrame);
  for (int slot : {0, 1, 2}) EXPECT_TRUE(Shown(slot) && ModelShown(slot)) << slot;
  // Slot 3 is the first one past the limit of 3. It exists all the same, because the limit can be
  // raised.
  EXPECT_FALSE(Shown(3));
  EXPECT_EQ(FlyingBatteries(), 0) << "every flight has landed and freed its item";
}

TEST_F(PlayerBaggageTest, OneLoadRunsPerPlantAndLoadsFromTwoPlantsRunSideBySide) {
  OpenWithPlants(5);
  Stock(A(), 2);
  Stock(B(), 4);
  baggage->Load(A().plant);
  baggage->Load(A().plant);  // already loading from it
  EXPECT_EQ(baggage->Capacity(), 1);
  baggage->Load(B().plant);
  EXPECT_EQ(baggage->Capacity(), 2);
  // A little over one 0.2 s gap and well under two, so each load takes exactly one more battery.
  StepSeconds(0.21);
  EXPECT_EQ(baggage->Capacity(), 4) << "both loads took their next battery";
  StepSeconds(0.21);
  // A ran dry and its load ended; B's took the fifth battery.
  EXPECT_EQ(baggage->Capacity(), 5);
  EXPECT_EQ(A().plant->Capacity(), 0);
  EXPECT_EQ(B().plant->Capacity(), 1);
}

TEST_F(PlayerBaggageTest, UnloadingHandsOverTheTopBatteriesAtOnceAndAnnouncesAfterTheLastFlight) {
  OpenWithPlants(3);
  Stock(A(), 5);
  FillFrom(A());
  ASSERT_TRUE(maxNotice->ActiveSelf());

  // The top slot empties within this call and the one below it after the next gap, so one battery
  // is in flight now and two after 0.21 s.
  EXPECT_EQ(baggage->Unload(2, storageTarget), 2);
  EXPECT_EQ(baggage->Capacity(), 1) << "the count drops at once";
  EXPECT_FALSE(maxNotice->ActiveSelf());
  EXPECT_FALSE(Shown(2)) << "the top battery flies first";
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(announced.empty()) << "no announcement before the last flight";
  ASSERT_EQ(FlyingBatteries(), 1);
  StepSeconds(0.21);
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(0)) << "the bottom battery stays carried";
  EXPECT_EQ(FlyingBatteries(), 2);
  // Items at rest in the pool are hidden; only the shown ones are in flight, and those hang under
  // the storage target until they land.
  for (platform::Transform* item : effects->BattareysPool().items()) {
    if (item->Object().ActiveSelf()) {
      EXPECT_EQ(item->Object().Parent(), &storageTarget->Object());
    }
  }
  ASSERT_TRUE(StepUntil([this] { return !announced.empty(); }, 0.5));
  EXPECT_EQ(announced, std::vector<int>{1});
  StepSeconds(0.6);
  EXPECT_EQ(FlyingBatteries(), 0);
  for (platform::Transform* item : effects->BattareysPool().items())
    EXPECT_EQ(item->Object().Parent(), player);
}

TEST_F(PlayerBaggageTest, AnEmptyStackHandsOverNothingYetStillAnnounces) {
  OpenWithPlants(3);
  // Asking for 5 with none carried is allowed: the result is 0, and the count 0 is announced
  // before any step.
  EXPECT_EQ(baggage->Unload(5, storageTarget), 0);
  EXPECT_EQ(announced, std::vector<int>{0});
  EXPECT_EQ(FlyingBatteries(), 0);
}

TEST_F(PlayerBaggageTest, EachUpgradeRaisesTheSavedLimitByOneUpToTheCeiling) {
  OpenWithPlants(3);
  Stock(A(), 6);
  FillFrom(A());
  coins->SetCoins(50);

  UpgradeData offer = baggage->GetUpgradeData();
  EXPECT_EQ(offer.Cost, 20 + 3 * 10);
  EXPECT_EQ(offer.CurrentLevel, 3);
  EXPECT_EQ(offer.MaxLevel, 5);
  EXPECT_TRUE(offer.IsOpen);
  EXPECT_FALSE(offer.NeedCheckMark);
  EXPECT_TRUE(offer.NeedLevelText);
  EXPECT_EQ(offer.Name, "YOUR CAPACITY");
  EXPECT_EQ(offer.Upgradable, baggage);
  EXPECT_TRUE(baggage->CanUpgrade()) << "a balance equal to the cost is enough";

  baggage->Upgrade();
  EXPECT_EQ(coins->Coins(), 0);
  EXPECT_EQ(baggage->CurrentMaxCapacity(), 4);
  // The default of -1 tells a missing entry from a saved limit.
  EXPECT_EQ(prefs.GetInt("PlayerLevelCapacity", -1), 4);
  EXPECT_FALSE(baggage->CanUpgrade()) << "no coins left";
  EXPECT_TRUE(maxNotice->ActiveSelf()) << "the notice waits for the next unload";

  // Three of A's six batteries are left, and the new limit of 4 has room for just one.
  baggage->Load(A().plant);  // there is room again
  StepSeconds(0.1);
  EXPECT_EQ(baggage->Capacity(), 4);

  coins->SetCoins(1000);
  baggage->Upgrade();
  EXPECT_EQ(coins->Coins(), 1000 - (20 + 4 * 10));
  EXPECT_EQ(baggage->GetUpgradeData().CurrentLevel, 5);
  EXPECT_FALSE(baggage->CanUpgrade()) << "at the ceiling, whatever the balance";

  // Asking for more than the four carried is fine. The notice, on since the stack was first
  // filled, goes out only now.
  baggage->Unload(10, storageTarget);
  EXPECT_FALSE(maxNotice->ActiveSelf());

  // The limit comes back with the player; the load does not.
  player->SetActive(false);
  player->SetActive(true);
  EXPECT_EQ(baggage->CurrentMaxCapacity(), 5);
  EXPECT_EQ(baggage->Capacity(), 0);
  EXPECT_EQ(ShownCarrySlots(), 0);
}

}  // namespace
}  // namespace player_test
