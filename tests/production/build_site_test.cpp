// Build sites: a plant as one (its price, whole and part payments, the cost label that counts to
// a new missing amount, the punch of the build, what a restart restores), and the shared piece
// on a bare component.

#include "production/build_site.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/view/ui.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"
#include "shell/preference_keys.h"
#include "support/engine_fixture.h"
#include "support/set_field.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::PlantParts;
using test_support::SetField;
using test_support::WorldFixture;

// Prices with the farm's base cost 30 and 25 per built plant.
constexpr int kSecondPlantPrice = 55;
constexpr int kThirdPlantPrice = 80;

class BuildSiteTest : public WorldFixture {};

TEST_F(BuildSiteTest, ANewGameBuildsTheFirstPlantFreeAndOpensTheSecondAtItsPriceAtOnce) {
  Boot();
  const PlantParts& first = Plant(0);
  EXPECT_TRUE(first.plant->IsBuilded());
  EXPECT_TRUE(first.body->ActiveSelf());
  EXPECT_TRUE(first.stock->ActiveSelf());
  EXPECT_TRUE(first.zone->Object().ActiveSelf());
  EXPECT_FALSE(first.CostLabel()->ActiveSelf());
  EXPECT_EQ(first.plant->Capacity(), 1);
  EXPECT_EQ(first.ShownSlots(), 0);  // counted, but the level was not playing yet

  const PlantParts& second = Plant(1);
  EXPECT_FALSE(second.plant->IsBuilded());
  EXPECT_TRUE(second.zone->Object().ActiveSelf());
  EXPECT_TRUE(second.CostLabel()->ActiveSelf());
  EXPECT_FALSE(second.body->ActiveSelf());
  EXPECT_FALSE(second.stock->ActiveSelf());
  EXPECT_EQ(second.plant->Cost(), kSecondPlantPrice);
  EXPECT_EQ(second.costText->Text(), "55");
  EXPECT_EQ(Stored("Windmill1", "Cost"), kSecondPlantPrice);

  const PlantParts& third = Plant(2);
  EXPECT_FALSE(third.zone->Object().ActiveSelf());
  EXPECT_FALSE(third.CostLabel()->ActiveSelf());
  EXPECT_FALSE(third.body->ActiveSelf());

  EXPECT_EQ(hub.resources->Coins(), 50);
  Step(30);
  EXPECT_EQ(second.costText->Text(), "55");  // shown, not counted
}

struct PurchaseCase {
  const char* name;
  int balance;
  bool built;
  int coinsAfter;
  int missingAfter;  // unbuilt only
};

class PurchaseTest : public BuildSiteTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, ASiteTakesEitherItsWholeMissingAmountOrTheWholeBalance) {
  const PurchaseCase& c = GetParam();
  prefs.SetInt("Coins", c.balance);
  Boot();
  Step();
  PlantParts& site = Plant(1);
  EXPECT_EQ(site.plant->CanBuild(), c.built);
  const int saves = prefs.SaveCount();
  WalkIntoSite(*site.plant);
  EXPECT_EQ(site.plant->IsBuilded(), c.built);
  EXPECT_EQ(hub.resources->Coins(), c.coinsAfter);
  EXPECT_EQ(prefs.GetInt("Coins"), c.coinsAfter);
  if (c.built) {
    EXPECT_EQ(Stored("Windmill1", "Build"), 1);
    EXPECT_FALSE(site.CostLabel()->ActiveSelf());
    return;
  }
  EXPECT_EQ(site.plant->Cost(), c.missingAfter);
  StepSeconds(1.1);
  EXPECT_EQ(site.costText->Text(), std::to_string(c.missingAfter));
  if (c.balance == 0) {
    EXPECT_EQ(prefs.SaveCount(), saves);  // nothing at all happened
    EXPECT_FALSE(prefs.HasKey(Key("Windmill1", "Contribution")));
  } else {
    EXPECT_EQ(Stored("Windmill1", "Contribution"), c.balance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Balances, PurchaseTest,
    ::testing::Values(PurchaseCase{"ExactBalanceBuildsAndLeavesNothing", 55, true, 0, 0},
                      PurchaseCase{"ARicherPlayerKeepsTheChange", 70, true, 15, 0},
                      PurchaseCase{"APoorerPlayerPaysEverything", 20, false, 0, 35},
                      PurchaseCase{"OneCoinShortIsAPartPayment", 54, false, 0, 1},
                      PurchaseCase{"EmptyPocketsDoNothing", 0, false, 0, 55}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildSiteTest, PartPaymentsAddUpAndTheLastEntryPaysOnlyWhatIsMissing) {
  prefs.SetInt("Coins", 20);
  Boot();
  Step();
  PlantParts& site = Plant(1);
  WalkIntoSite(*site.plant);
  ASSERT_EQ(site.plant->Cost(), 35);
  WalkIntoSite(*site.plant);  // again with no coins
  EXPECT_EQ(site.plant->Cost(), 35);
  hub.resources->SetCoins(40);  // earned at the register meanwhile
  WalkIntoSite(*site.plant);
  EXPECT_TRUE(site.plant->IsBuilded());
  EXPECT_EQ(hub.resources->Coins(), 5);                // 40 + 20 paid earlier - 55
  EXPECT_EQ(Stored("Windmill1", "Contribution"), 20);  // the stored contribution stays
}

// Saves edited to the limits of an int: the balance and the part payment are added in 64 bits, so
// a sum that passes the limit on its way to a price that fits comes out right.
TEST_F(BuildSiteTest, PayingWorksOutSumsPastTheLimitsOfAnInt) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  prefs.SetInt("Coins", kLargest - 10);
  prefs.SetInt(Key("Windmill1", "Contribution"), 20);  // 35 of the 55 missing
  Boot();
  Step();
  PlantParts& site = Plant(1);
  ASSERT_EQ(site.plant->Cost(), 35);
  WalkIntoSite(*site.plant);
  EXPECT_TRUE(site.plant->IsBuilded());
  EXPECT_EQ(hub.resources->Coins(), kLargest - 10 - 35);

  // A contribution far below anything paid leaves a missing amount that stops at the largest int.
  Wipe();
  prefs.SetInt(Key("Windmill1", "Contribution"), std::numeric_limits<int>::min());
  Boot();
  Step();
  EXPECT_EQ(Plant(1).plant->Cost(), kLargest);
  EXPECT_FALSE(Plant(1).plant->CanBuild());
}

TEST_F(BuildSiteTest, APartPaymentCountsTheLabelDownInOneSecond) {
  prefs.SetInt("Coins", 16);
  Boot();
  Step();
  PlantParts& site = Plant(1);
  WalkIntoSite(*site.plant);
  EXPECT_EQ(site.costText->Text(), "55");  // 54.73 after the first step
  Step(29);
  EXPECT_EQ(site.costText->Text(), "47");  // halfway from 55 to 39
  Step(29);
  EXPECT_EQ(site.costText->Text(), "39");  // 39.27: one step before the end
  Step(10);
  EXPECT_EQ(site.costText->Text(), "39");
}

TEST_F(BuildSiteTest, BuildingPaysAtOnceShowsThePlantWhenTheCoinsLandAndStartsItAfterThePunch) {
  prefs.SetInt("Coins", kSecondPlantPrice);
  Boot();
  Play();
  Step();
  PlantParts& site = Plant(1);
  int built = 0;
  auto subscription = site.plant->OnBuilded.Subscribe([&] { ++built; });

  auto landed = site.plant->Build();
  ASSERT_TRUE(landed);
  EXPECT_TRUE(site.plant->IsBuilded());
  EXPECT_FALSE(site.plant->CanBuild());
  EXPECT_EQ(hub.resources->Coins(), 0);
  EXPECT_EQ(Stored("Windmill1", "Build"), 1);
  EXPECT_FALSE(site.body->ActiveSelf());  // nothing shows before the coins land
  EXPECT_TRUE(site.CostLabel()->ActiveSelf());
  hub.resources->SetCoins(500);
  EXPECT_FALSE(site.plant->Build());  // a built site takes no coins
  EXPECT_EQ(hub.resources->Coins(), 500);

  landed();
  EXPECT_TRUE(site.body->ActiveSelf());
  EXPECT_FALSE(site.CostLabel()->ActiveSelf());
  EXPECT_FALSE(site.stock->ActiveSelf());
  StepSeconds(0.4);
  EXPECT_NE(site.body->Transform().LocalScale(), glm::vec3(1.0f));  // mid-punch
  EXPECT_EQ(built, 0);
  StepSeconds(0.4);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(site.stock->ActiveSelf());
  EXPECT_EQ(site.body->Transform().LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(site.plant->Capacity(), 1);
  // The manager opened the next plant at the price with two built, shown at once.
  EXPECT_TRUE(Plant(2).CostLabel()->ActiveSelf());
  EXPECT_EQ(Plant(2).costText->Text(), std::to_string(kThirdPlantPrice));
  // The new plant produces, and its dirt waits the delay before rising.
  StepSeconds(2.1);
  EXPECT_EQ(site.plant->Capacity(), 2);
  StepSeconds(2.5);
  EXPECT_EQ(site.plant->DirtyValue(), 0.0f);
  StepSeconds(1.0);
  EXPECT_GT(site.plant->DirtyValue(), 0.0f);
}

TEST_F(BuildSiteTest, APartPaymentSurvivesARestartAndThePriceIsRecomputed) {
  prefs.SetInt("Coins", 20);
  Boot();
  WalkIntoSite(*Plant(1).plant);
  ASSERT_EQ(Stored("Windmill1", "Contribution"), 20);
  prefs.SetInt(Key("Windmill1", "Cost"), 999);  // a price from an older version of the level

  Restart();
  const PlantParts& site = Plant(1);
  EXPECT_FALSE(site.plant->IsBuilded());
  EXPECT_EQ(site.plant->Cost(), kSecondPlantPrice - 20);
  EXPECT_EQ(site.costText->Text(), "35");  // at once
  EXPECT_EQ(Stored("Windmill1", "Cost"), kSecondPlantPrice);
  EXPECT_EQ(hub.resources->Coins(), 0);
}

TEST_F(BuildSiteTest, ABuiltPlantIsRestoredBuiltAndTheNextOneOpens) {
  Boot();
  BuyAndFinish(Plant(1));
  Restart();
  const PlantParts& site = Plant(1);
  EXPECT_TRUE(site.plant->IsBuilded());
  EXPECT_TRUE(site.body->ActiveSelf());
  EXPECT_TRUE(site.stock->ActiveSelf());
  EXPECT_TRUE(site.zone->Object().ActiveSelf());
  EXPECT_FALSE(site.CostLabel()->ActiveSelf());
  EXPECT_EQ(site.plant->Capacity(), 1);
  EXPECT_TRUE(Plant(2).CostLabel()->ActiveSelf());
  EXPECT_EQ(Plant(2).costText->Text(), std::to_string(kThirdPlantPrice));
  StepSeconds(2.1);
  EXPECT_EQ(site.plant->Capacity(), 2);
}

// The shared build-site piece on a bare component, without a plant, a station or a manager.
class BareSite : public platform::Component {
 public:
  BuildSite site{*this, 40};
};

// Saved progress of an earlier run (-1: none saved), the coins brought into the zone, and what
// the site shows and holds after restoring and after that entry.
struct SiteCase {
  const char* name;
  int savedBuild, savedContribution, savedCost;
  int balance;
  int missingRestored;
  bool built;
  int coinsAfter, missingAfter, storedContribution;
};

class BuildSitePieceTest : public platform::test::EngineFixture,
                           public ::testing::WithParamInterface<SiteCase> {
 protected:
  static std::string KeyOf(const char* suffix) { return std::string("SiteLevel1") + suffix; }

  BuildSite& Open() {
    BuildSite* site = nullptr;
    OpenScene("Level", [&](platform::Scene& scene) {
      // Inactive: they are here to be injected and to lend the level's name and key suffixes;
      // active, they would start a level.
      platform::SceneObject* services = scene.CreateObject("Services");
      services->SetActive(false);
      scene.Container().Bind(services->AddComponent<Rodizirezar::Core::LevelManager>());
      auto* hud = services->AddComponent<UIHubBehaviour>();
      SetField(*hud, "_coinsTextField",
               services->CreateChild("CoinsText")->AddComponent<platform::UIText>());
      scene.Container().Bind(hud);
      auto* levelController = services->CreateChild("Level1")->AddComponent<LevelController>();
      SetField(*levelController, "_keys", &keys);
      coins = scene.CreateObject("Coins")->AddComponent<ResourceController>();
      scene.Container().Bind(coins);
      platform::SceneObject* object = scene.CreateObject("Site");
      label = object->CreateChild("CostLabel")
                  ->CreateChild("CostText")
                  ->AddComponent<platform::UIText>();
      site = &object->AddComponent<BareSite>()->site;
      SetField(*site, "_costText", label);
      site->SetResourceController(coins);
      site->SetKeys(levelController);
    });
    return *site;
  }

  PreferenceKeys keys;
  ResourceController* coins = nullptr;
  platform::UIText* label = nullptr;
};

TEST_P(BuildSitePieceTest, RestoresPaysInAndBuildsFromItsSavedKeys) {
  const SiteCase& c = GetParam();
  const std::pair<const char*, int> saved[] = {
      {"Build", c.savedBuild}, {"Contribution", c.savedContribution}, {"Cost", c.savedCost}};
  for (const auto& [suffix, value] : saved)
    if (value >= 0) prefs.SetInt(KeyOf(suffix), value);
  BuildSite& site = Open();
  site.Restore(site.SavedBuilt());
  site.RestoreCost();
  EXPECT_EQ(site.Missing(), c.missingRestored);

  coins->SetCoins(c.balance);
  int builtWhenPaid = -1;
  auto paid = coins->OnCoinsCountChanged.Subscribe(
      [&] { builtWhenPaid = prefs.GetInt(KeyOf("Build"), 0); });
  const bool wasBuilt = site.IsBuilded();
  // What the player's entry into the zone does.
  if (site.CanBuild()) {
    site.BuildAndPay();
  } else if (!wasBuilt && c.balance > 0) {
    site.DoContribution(c.balance);
    coins->SetCoins(0);
  }

  EXPECT_EQ(site.IsBuilded(), c.built);
  EXPECT_EQ(coins->Coins(), c.coinsAfter);
  EXPECT_EQ(site.Missing(), c.missingAfter);
  EXPECT_FALSE(site.CanBuild());
  EXPECT_EQ(prefs.GetInt(KeyOf("Contribution"), -1), c.storedContribution);
  if (c.built && !wasBuilt) {
    EXPECT_EQ(prefs.GetInt(KeyOf("Build"), 0), 1);
    EXPECT_EQ(builtWhenPaid, 1) << "the built state is saved before the coins are taken";
  }
  if (!c.built && c.balance > 0) {
    Step(66);  // 1.1 s
    EXPECT_EQ(label->Text(), std::to_string(c.missingAfter)) << "the label counts to it";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildSitePieceTest,
    ::testing::Values(SiteCase{"APartPaymentLeavesTheRest", -1, -1, -1, 25, 40, false, 0, 15, 25},
                      SiteCase{"TheWholeMissingAmountBuilds", -1, -1, -1, 40, 40, true, 0, 0, -1},
                      SiteCase{"RestoredPartPaymentAndPrice", -1, 10, 55, 50, 45, true, 5, 0, 10},
                      SiteCase{"ABuiltSiteMissesNothingAndTakesNothing", 1, 10, 55, 100, 0, true,
                               100, 0, 10},
                      // Paid in more than a price that has fallen since: nothing shows as missing,
                      // and the next entry builds it and hands back the difference.
                      SiteCase{"AnOverpaidSiteMissesNothingAndGivesTheChange", -1, 50, -1, 0, 0,
                               true, 10, 0, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace production_test
