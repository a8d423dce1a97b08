// Every member of staff is hired alike: its offer, the price a hire takes, the hire saved before
// the coins are taken, its body shown at its spawn point, a second hire that changes nothing, and
// the hire coming back at the next launch.

#include "shop/staff_hire.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "charging/cashier_behaviour.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"
#include "production/resource_controller.h"
#include "shop/i_upgradable.h"
#include "staff/helper_behaviour.h"
#include "staff/repairer_behaviour.h"
#include "support/world_fixture.h"

namespace shop_test {
namespace {

using test_support::World;
using test_support::WorldFixture;

// One member of staff of the test world.
struct HiredMember {
  const char* name;
  const char* shownName;  // its title in the shop
  const char* object;     // its object, whose name begins its key
  int cost;
  IUpgradable& (*entry)(World&);
  bool (*isOpen)(World&);
  platform::NavAgent& (*body)(World&);
  platform::Transform& (*spawnPoint)(World&);
};

void PrintTo(const HiredMember& member, std::ostream* out) { *out << member.name; }

// The test world's editor values: see tests/support.
const HiredMember kMembers[] = {
    {.name = "Cashier",
     .shownName = "CASHIER",
     .object = "Cashier",
     .cost = 100,
     .entry = [](World& w) -> IUpgradable& { return *w.farm.cashier.cashier; },
     .isOpen = [](World& w) { return w.farm.cashier.cashier->IsOpen(); },
     .body = [](World& w) -> platform::NavAgent& { return *w.farm.cashier.agent; },
     .spawnPoint = [](World& w) -> platform::Transform& { return *w.farm.cashier.spawnPoint; }},
    {.name = "Helper",
     .shownName = "HELPER 1",
     .object = "Helper1",
     .cost = 100,
     .entry = [](World& w) -> IUpgradable& { return *w.farm.staff.helpers[0].helper; },
     .isOpen = [](World& w) { return w.farm.staff.helpers[0].helper->IsOpen(); },
     .body = [](World& w) -> platform::NavAgent& { return *w.farm.staff.helpers[0].agent; },
     .spawnPoint = [](World& w) -> platform::Transform& {
       return *w.farm.staff.helpers[0].spawnPoint;
     }},
    {.name = "Repairer",
     .shownName = "REPAIRER",
     .object = "Repairer",
     .cost = 120,
     .entry = [](World& w) -> IUpgradable& { return *w.farm.staff.repairer.repairer; },
     .isOpen = [](World& w) { return w.farm.staff.repairer.repairer->isOpen(); },
     .body = [](World& w) -> platform::NavAgent& { return *w.farm.staff.repairer.agent; },
     .spawnPoint = [](World& w) -> platform::Transform& {
       return *w.farm.staff.repairer.spawnPoint;
     }},
};

class StaffHireTest : public WorldFixture, public ::testing::WithParamInterface<HiredMember> {
 protected:
  StaffHireTest() {
    layout = test_support::StaffFarm();
    layout.plants.resize(1);  // the first plant stands from the start: a helper can be hired
    layout.staff->helpers = 1;
  }

  IUpgradable& Entry() { return GetParam().entry(*this); }
  bool IsOpen() { return GetParam().isOpen(*this); }
  bool BodyShown() { return GetParam().body(*this).Object().ActiveSelf(); }
  int StoredHire() const { return Stored(GetParam().object, assets.keys.OpenKey, 0); }
};

TEST_P(StaffHireTest, IsHiredOnceForItsPriceAndComesBackHired) {
  const HiredMember& row = GetParam();
  Boot();
  Play();
  const UpgradeData offer = Entry().GetUpgradeData();
  EXPECT_EQ(offer.Upgradable, &Entry());
  EXPECT_EQ(offer.Name, row.shownName);
  EXPECT_EQ(offer.Cost, row.cost);
  EXPECT_FALSE(offer.IsOpen);
  EXPECT_TRUE(offer.NeedCheckMark);
  EXPECT_FALSE(offer.NeedLevelText);
  EXPECT_EQ(offer.CurrentLevel, 0);
  EXPECT_EQ(offer.MaxLevel, 0);
  EXPECT_FALSE(BodyShown()) << "hidden until hired";

  hub.resources->SetCoins(row.cost);
  EXPECT_TRUE(Entry().CanUpgrade()) << "a balance equal to the price will do";
  hub.resources->SetCoins(row.cost - 1);
  EXPECT_FALSE(Entry().CanUpgrade()) << "one coin short";

  // The shop asks first; a hire asked for anyway checks nothing and takes exactly the price.
  struct Heard {
    int stored;
    bool open;
    bool shown;
  };
  std::vector<Heard> heard;
  auto coins = hub.resources->OnCoinsCountChanged.Subscribe([&] {
    heard.push_back({StoredHire(), IsOpen(), BodyShown()});
  });
  Entry().Upgrade();
  EXPECT_EQ(hub.resources->Coins(), -1);
  EXPECT_TRUE(IsOpen());
  EXPECT_TRUE(Entry().GetUpgradeData().IsOpen);
  EXPECT_EQ(StoredHire(), 1);
  EXPECT_TRUE(BodyShown());
  EXPECT_LT(glm::distance(GetParam().body(*this).Transform().Position(),
                          GetParam().spawnPoint(*this).Position()),
            0.5f)
      << "it appears at its spawn point";
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].stored, 1) << "saved before the coins are taken";
  EXPECT_TRUE(heard[0].open);
  EXPECT_TRUE(heard[0].shown);
  coins.Reset();

  // Hired once: a second hire changes nothing and costs nothing.
  hub.resources->SetCoins(1000);
  EXPECT_FALSE(Entry().CanUpgrade());
  Entry().Upgrade();
  EXPECT_EQ(hub.resources->Coins(), 1000);

  Restart();
  Play();
  EXPECT_TRUE(IsOpen());
  EXPECT_TRUE(BodyShown());
  EXPECT_FALSE(Entry().CanUpgrade());
  EXPECT_TRUE(Entry().GetUpgradeData().IsOpen);
}

INSTANTIATE_TEST_SUITE_P(EveryMemberOfStaff, StaffHireTest, ::testing::ValuesIn(kMembers),
                         [](const ::testing::TestParamInfo<HiredMember>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace shop_test
