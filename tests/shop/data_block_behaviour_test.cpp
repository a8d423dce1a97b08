// One shop row over a stand-in entry: what it shows for each kind of offer, and buying.

#include "shop/data_block_behaviour.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/view/ui.h"
#include "support/engine_fixture.h"
#include "support/set_field.h"

namespace shop_test {
namespace {

using test_support::SetField;

// Binds one shop row to a fake entry, compares what the row shows with a table of offers, and then
// presses its button. The fake returns whatever record the test wrote and only counts purchases,
// so the row is checked without coins or a level. Whether the entry can be bought is a separate
// switch, independent of the levels in the record. Entries live on the stack, so each test unbinds
// the row with a null Init before its entry goes away.
class FakeEntry : public IUpgradable {
 public:
  UpgradeData record;
  bool canUpgrade = true;
  int bought = 0;
  void Upgrade() override { ++bought; }
  UpgradeData GetUpgradeData() override {
    UpgradeData out = record;
    // The tests build their records with a null owner, so the fake names itself as the entry on
    // the copy it returns; the stored record stays as written.
    out.Upgradable = this;
    return out;
  }
  bool CanUpgrade() override { return canUpgrade; }
};

class DataBlockTest : public platform::test::EngineFixture {
 protected:
  // Builds the row's objects by hand and wires them into its fields by name. The step comes last,
  // so the row's first frame finds the fields filled.
  void SetUp() override {
    OpenScene("Shop", [this](platform::Scene& scene) {
      platform::SceneObject* object = scene.CreateObject("Row");
      row = object->AddComponent<DataBlockBehaviour>();
      auto child = [object](const char* name) { return object->CreateChild(name); };
      // The level text needs a badge object above it, because the checks below read the badge's
      // visibility from the text's parent.
      levelText = child("LevelBadge")->CreateChild("LevelText")->AddComponent<platform::UIText>();
      buy = child("BuyButton")->AddComponent<platform::Button>();
      costText = buy->Object().CreateChild("CostText")->AddComponent<platform::UIText>();
      nameText = child("Name")->AddComponent<platform::UIText>();
      checkMark = child("CheckMark")->AddComponent<platform::UIImage>();
      icon = child("Icon")->AddComponent<platform::UIImage>();
      SetField(*row, "_levelText", levelText);
      SetField(*row, "_costText", costText);
      SetField(*row, "_nameText", nameText);
      SetField(*row, "_checkMarkImage", checkMark);
      SetField(*row, "_iconImage", icon);
      SetField(*row, "_buyButton", buy);
    });
    Step();
  }
  bool Shown(const platform::Component* c) const { return c->Object().ActiveSelf(); }

  DataBlockBehaviour* row = nullptr;
  platform::UIText *levelText = nullptr, *costText = nullptr, *nameText = nullptr;
  platform::UIImage *checkMark = nullptr, *icon = nullptr;
  platform::Button* buy = nullptr;
};

TEST_F(DataBlockTest, ShowsEachKindOfOfferAsTheShopDoes) {
  struct Case {
    const char* what;
    UpgradeData record;
    bool canUpgrade;
    std::string cost;
    bool buttonShown, checkShown, badgeShown;
    std::string level;
  };
  auto levelled = [](int level, int max, int cost) {
    return UpgradeData::Levelled(nullptr, "YOUR CAPACITY", "icon_capacity", cost, level, max);
  };
  auto hireOnce = [](bool hired) {
    return UpgradeData::HireOnce(nullptr, "CASHIER", "icon_cashier", 150, hired);
  };
  // MAX depends on the level having reached the ceiling, not on equality: level 7 of 5 still reads
  // MAX and keeps its 7. Staff hired once have no badge, and hiring swaps the button for the check
  // mark while the cost text stays at $150.
  const Case cases[] = {
      {"a levelled entry below its ceiling", levelled(2, 5, 120), true, "$120", true, false, true,
       "2"},
      {"one at its ceiling", levelled(5, 5, 195), false, "MAX", true, false, true, "5"},
      {"one restored above its ceiling", levelled(7, 5, 225), false, "MAX", true, false, true, "7"},
      {"a price of more than three digits", levelled(0, 5, 12500), true, "$12500", true, false,
       true, "0"},
      {"staff not hired yet", hireOnce(false), true, "$150", true, false, false, ""},
      {"staff hired", hireOnce(true), false, "$150", false, true, false, ""},
  };
  for (const Case& c : cases) {
    FakeEntry entry;
    entry.record = c.record;
    entry.canUpgrade = c.canUpgrade;
    // Cleared so that a number left by the previous case cannot pass for this one's.
    levelText->SetText("");
    row->Init(&entry);
    EXPECT_EQ(nameText->Text(), c.record.Name) << c.what;
    EXPECT_EQ(icon->sprite, c.record.Icon) << c.what;
    EXPECT_EQ(costText->Text(), c.cost) << c.what;
    EXPECT_EQ(buy->interactable, c.canUpgrade) << c.what;
    EXPECT_EQ(Shown(buy), c.buttonShown) << c.what;
    EXPECT_EQ(Shown(checkMark), c.checkShown) << c.what;
    EXPECT_EQ(levelText->Object().Parent()->ActiveSelf(), c.badgeShown) << c.what;
    if (c.badgeShown) {
      EXPECT_EQ(levelText->Text(), c.level) << c.what;
    }
    // The entry dies at the end of this pass, so the row has to let go of it first.
    row->Init(nullptr);
  }
}

TEST_F(DataBlockTest, TheButtonBuysOnlyWhileTheLastRefreshAllowedIt) {
  FakeEntry entry;
  entry.record = UpgradeData::HireOnce(nullptr, "REPAIRER", "icon_repairer", 250, false);
  row->Init(&entry);
  ASSERT_TRUE(buy->Click());
  EXPECT_EQ(entry.bought, 1);

  entry.canUpgrade = false;
  // The row is refreshed after the switch changes, and this refresh is what turns the button off;
  // the refused click leaves the count at 1.
  row->UpdateData();
  EXPECT_FALSE(buy->Click());
  EXPECT_EQ(entry.bought, 1);
  EXPECT_FALSE(row->CanUpgrade());

  row->Init(nullptr);  // unbound: disabled, and nothing to buy
  EXPECT_FALSE(buy->interactable);
  EXPECT_FALSE(row->CanUpgrade());
  EXPECT_FALSE(buy->Click());
  EXPECT_EQ(entry.bought, 1);
}

}  // namespace
}  // namespace shop_test
