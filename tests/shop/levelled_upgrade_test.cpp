// Every levelled shop entry buys alike: the price of a level, its own precondition, the coins a
// purchase takes, the level saved and restored, the ceiling, and a purchase that whoever hears of
// it finds whole and saved.

#include "shop/levelled_upgrade.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "charging/cashier_upgrade_controller.h"
#include "platform/core/event.h"
#include "player/player_baggage_controller.h"
#include "production/resource_controller.h"
#include "shop/i_upgradable.h"
#include "staff/helper_behaviour.h"
#include "staff/helpers_capacity_upgrade_controller.h"
#include "staff/helpers_speed_upgrade_contoller.h"
#include "support/world_fixture.h"

namespace shop_test {
namespace {

using test_support::World;
using test_support::WorldFixture;

// One levelled entry of the test world and what its levels are worth there.
struct LevelledEntry {
  const char* name;
  const char* upgradeName;  // its title in the shop
  const char* object;       // its object, whose name begins its key
  std::string PreferenceKeys::*suffix;
  const char* needsHired;  // the member of staff it waits for, or null
  int newGameLevel;
  int maxLevel;
  int baseCost;
  int increaseCostByLevel;
  IUpgradable& (*entry)(World&);
  // What the current level gives (a service time, a load limit, a speed, a carry limit), and
  // what a level gives.
  double (*value)(World&);
  double (*valueAt)(int level);
  // Listens to the entry's own announcement of a purchase; null when it makes none.
  platform::Subscription (*listen)(World&, std::function<void()>);
};

void PrintTo(const LevelledEntry& entry, std::ostream* out) { *out << entry.name; }

// The test world's editor values: see tests/support.
const LevelledEntry kEntries[] = {
    {.name = "CashierSpeed",
     .upgradeName = "CASHIER SPEED",
     .object = "CashierUpgrade",
     .suffix = &PreferenceKeys::LevelKey,
     .needsHired = "Cashier",
     .newGameLevel = 1,
     .maxLevel = 3,
     .baseCost = 50,
     .increaseCostByLevel = 25,
     .entry = [](World& w) -> IUpgradable& { return *w.farm.cashier.upgrade; },
     .value = [](World& w) -> double { return w.farm.cashier.upgrade->ServiceDuration(); },
     .valueAt = [](int level) { return 2.0 - 0.5 * level; },
     .listen = nullptr},
    {.name = "HelpersCapacity",
     .upgradeName = "HELPERS CAPACITY",
     .object = "HelpersCapacityUpgrade",
     .suffix = &PreferenceKeys::LevelKey,
     .needsHired = "Helper1",
     .newGameLevel = 1,
     .maxLevel = 3,
     .baseCost = 40,
     .increaseCostByLevel = 20,
     .entry = [](World& w) -> IUpgradable& { return *w.farm.staff.capacity; },
     .value = [](World& w) -> double { return w.farm.staff.capacity->Capacity(); },
     .valueAt = [](int level) { return 3.0 + level - 1.0; },
     .listen =
         [](World& w, std::function<void()> heard) {
           return w.farm.staff.capacity->OnCapacityChanged.Subscribe(std::move(heard));
         }},
    {.name = "HelpersSpeed",
     .upgradeName = "HELPERS SPEED",
     .object = "HelpersSpeedUpgrade",
     .suffix = &PreferenceKeys::SpeedKey,
     .needsHired = "Helper1",
     .newGameLevel = 1,
     .maxLevel = 4,
     .baseCost = 30,
     .increaseCostByLevel = 10,
     .entry = [](World& w) -> IUpgradable& { return *w.farm.staff.speed; },
     .value = [](World& w) -> double { return w.farm.staff.speed->Speed(); },
     .valueAt = [](int level) { return 3.0 + 1.0 * level; },
     .listen =
         [](World& w, std::function<void()> heard) {
           return w.farm.staff.speed->OnSpeedChanged.Subscribe(std::move(heard));
         }},
    // The carry limit is its own level.
    {.name = "CarryLimit",
     .upgradeName = "YOUR CAPACITY",
     .object = "Player",
     .suffix = &PreferenceKeys::CapacityKey,
     .needsHired = nullptr,
     .newGameLevel = 3,
     .maxLevel = 5,
     .baseCost = 20,
     .increaseCostByLevel = 10,
     .entry = [](World& w) -> IUpgradable& { return *w.player.baggage; },
     .value = [](World& w) -> double { return w.player.baggage->CurrentMaxCapacity(); },
     .valueAt = [](int level) { return 1.0 * level; },
     .listen = nullptr},
};

class LevelledUpgradeTest : public WorldFixture,
                            public ::testing::WithParamInterface<LevelledEntry> {
 protected:
  LevelledUpgradeTest() {
    layout = test_support::StaffFarm();
    layout.plants.resize(1);
    layout.staff->helpers = 1;
    layout.player = test_support::PlayerSetup();
    layout.hub.defaultCoins = 100000;
  }

  IUpgradable& Entry() { return GetParam().entry(*this); }
  int Level() { return Entry().GetUpgradeData().CurrentLevel; }
  int PriceAt(int level) const {
    return GetParam().baseCost + level * GetParam().increaseCostByLevel;
  }
  int StoredLevel() const { return Stored(GetParam().object, assets.keys.*GetParam().suffix); }

  // What a listener found when it heard of the purchase.
  struct Heard {
    int stored;
    int level;
    double value;
  };
  Heard Listened() { return {StoredLevel(), Level(), GetParam().value(*this)}; }
};

TEST_P(LevelledUpgradeTest, BuysLevelByLevelUpToItsCeilingAndComesBackAtTheLevelBought) {
  const LevelledEntry& row = GetParam();
  Boot();
  if (row.needsHired) {
    EXPECT_FALSE(Entry().CanUpgrade()) << "not before " << row.needsHired << " is hired";
    prefs.SetInt(Key(row.needsHired, assets.keys.OpenKey), 1);
    Restart();
  }

  // A new game.
  const int first = row.newGameLevel;
  UpgradeData offer = Entry().GetUpgradeData();
  EXPECT_EQ(offer.Upgradable, &Entry());
  EXPECT_EQ(offer.Name, row.upgradeName);
  EXPECT_EQ(offer.CurrentLevel, first);
  EXPECT_EQ(offer.MaxLevel, row.maxLevel);
  EXPECT_EQ(offer.Cost, PriceAt(first));
  EXPECT_TRUE(offer.IsOpen);
  EXPECT_TRUE(offer.NeedLevelText);
  EXPECT_FALSE(offer.NeedCheckMark);
  EXPECT_DOUBLE_EQ(row.value(*this), row.valueAt(first));

  // A balance of exactly the price buys one level, and the balance's listeners, like the
  // entry's own, hear of it once it is whole and saved.
  hub.resources->SetCoins(PriceAt(first) - 1);
  EXPECT_FALSE(Entry().CanUpgrade()) << "one coin short";
  hub.resources->SetCoins(PriceAt(first));
  ASSERT_TRUE(Entry().CanUpgrade());
  std::vector<Heard> coinsHeard, ownHeard;
  auto coins =
      hub.resources->OnCoinsCountChanged.Subscribe([&] { coinsHeard.push_back(Listened()); });
  platform::Subscription own;
  if (row.listen) own = row.listen(*this, [&] { ownHeard.push_back(Listened()); });
  Entry().Upgrade();
  EXPECT_EQ(hub.resources->Coins(), 0);
  EXPECT_EQ(Level(), first + 1);
  EXPECT_EQ(StoredLevel(), first + 1);
  EXPECT_EQ(Entry().GetUpgradeData().Cost, PriceAt(first + 1));
  ASSERT_EQ(coinsHeard.size(), 1u);
  EXPECT_EQ(coinsHeard[0].stored, first + 1) << "saved before the coins are taken";
  EXPECT_EQ(coinsHeard[0].level, first + 1);
  EXPECT_DOUBLE_EQ(coinsHeard[0].value, row.valueAt(first + 1))
      << "worth the new level when the coins are taken";
  if (row.listen) {
    ASSERT_EQ(ownHeard.size(), 1u);
    EXPECT_EQ(ownHeard[0].stored, first + 1) << "saved before it is announced";
    EXPECT_DOUBLE_EQ(ownHeard[0].value, row.valueAt(first + 1));
  }
  coins.Reset();
  own.Reset();

  // Up to the ceiling, each level at its own price; no further, whatever the balance.
  hub.resources->SetCoins(100000);
  int spent = 0;
  for (int level = first + 1; level < row.maxLevel; ++level) {
    ASSERT_TRUE(Entry().CanUpgrade()) << "at level " << level;
    Entry().Upgrade();
    spent += PriceAt(level);
  }
  EXPECT_EQ(hub.resources->Coins(), 100000 - spent);
  EXPECT_EQ(Level(), row.maxLevel);
  EXPECT_EQ(StoredLevel(), row.maxLevel);
  EXPECT_FALSE(Entry().CanUpgrade()) << "at its ceiling";

  // The next launch comes back at the level bought, worth what it was worth.
  Restart();
  EXPECT_EQ(Level(), row.maxLevel);
  EXPECT_DOUBLE_EQ(row.value(*this), row.valueAt(row.maxLevel));
  EXPECT_EQ(Entry().GetUpgradeData().Cost, PriceAt(row.maxLevel));
  EXPECT_FALSE(Entry().CanUpgrade());
}

INSTANTIATE_TEST_SUITE_P(EveryLevelledEntry, LevelledUpgradeTest, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<LevelledEntry>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace shop_test
