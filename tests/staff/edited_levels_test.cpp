// The levelled shop entries restored from a save edited past anything play writes: a level (or
// carry limit) below 1 is read as 1 and reported; one far above the ceiling is kept, and its
// price and value stop at the largest int instead of wrapping round.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "charging/cashier_upgrade_controller.h"
#include "player/player_baggage_controller.h"
#include "production/resource_controller.h"
#include "shop/upgrade_data.h"
#include "staff/helper_behaviour.h"
#include "staff/helpers_capacity_upgrade_controller.h"
#include "staff/helpers_speed_upgrade_contoller.h"
#include "support/world_fixture.h"

namespace staff_test {
namespace {

using test_support::WorldFixture;

constexpr int kIntMax = std::numeric_limits<int>::max();

struct Entry {
  const char* name;
  const char* object;                                        // the saved key's object
  std::function<std::string(const PreferenceKeys&)> suffix;  // and its suffix
  std::function<IUpgradable*(test_support::World&)> find;
};

const Entry kEntries[] = {
    {"cashier speed", "CashierUpgrade", [](const PreferenceKeys& k) { return k.LevelKey; },
     [](test_support::World& w) -> IUpgradable* { return w.farm.cashier.upgrade; }},
    {"helpers capacity", "HelpersCapacityUpgrade",
     [](const PreferenceKeys& k) { return k.LevelKey; },
     [](test_support::World& w) -> IUpgradable* { return w.farm.staff.capacity; }},
    {"helpers speed", "HelpersSpeedUpgrade", [](const PreferenceKeys& k) { return k.SpeedKey; },
     [](test_support::World& w) -> IUpgradable* { return w.farm.staff.speed; }},
    {"carry limit", "Player", [](const PreferenceKeys& k) { return k.CapacityKey; },
     [](test_support::World& w) -> IUpgradable* { return w.player.baggage; }},
};

class EditedLevelsTest : public WorldFixture {
 protected:
  EditedLevelsTest() {
    layout = test_support::StaffFarm();
    layout.player = test_support::PlayerSetup();
    layout.staff->helpers = 1;
    layout.hub.defaultCoins = kIntMax;
    prefs.SetInt(Key("Helper1", assets.keys.OpenKey), 1);
    prefs.SetInt(Key("Cashier", assets.keys.OpenKey), 1);
  }
  // The entry's offer after a launch over `stored`.
  UpgradeData OfferAt(const Entry& entry, int stored) {
    prefs.SetInt(Key(entry.object, entry.suffix(assets.keys)), stored);
    Restart();
    return entry.find(*this)->GetUpgradeData();
  }
};

TEST_F(EditedLevelsTest, ALevelBelowOneIsReadAsOneAndReported) {
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    const UpgradeData fresh = OfferAt(entry, 1);
    for (const int stored : {0, -1, std::numeric_limits<int>::min()}) {
      SCOPED_TRACE(stored);
      log.Clear();
      const UpgradeData offer = OfferAt(entry, stored);
      EXPECT_EQ(offer.CurrentLevel, 1);
      EXPECT_EQ(offer.Cost, fresh.Cost);
      EXPECT_TRUE(log.Contains(
          platform::LogLevel::Warning,
          Key(entry.object, entry.suffix(assets.keys)) + "\" is " + std::to_string(stored)))
          << ::testing::PrintToString(log.Messages(platform::LogLevel::Warning));
      EXPECT_EQ(Stored(entry.object, entry.suffix(assets.keys)), stored) << "kept as saved";
    }
  }
  log.Clear();
}

TEST_F(EditedLevelsTest, ALevelFarAboveTheCeilingIsKeptAtAPriceThatDoesNotWrap) {
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    const UpgradeData offer = OfferAt(entry, kIntMax);
    EXPECT_EQ(offer.CurrentLevel, kIntMax);
    EXPECT_EQ(offer.Cost, kIntMax);
    EXPECT_FALSE(entry.find(*this)->CanUpgrade()) << "past its ceiling, whatever the balance";
    EXPECT_TRUE(log.Messages(platform::LogLevel::Warning).empty());
  }
  // The helpers' limit of that level stops at the largest int too, and a helper carries what its
  // slots hold.
  EXPECT_EQ(farm.staff.capacity->Capacity(), kIntMax);
  EXPECT_EQ(farm.staff.helpers[0].helper->CurrentMaxCapacity(),
            static_cast<int>(farm.staff.helpers[0].slots.size()));
}

}  // namespace
}  // namespace staff_test
