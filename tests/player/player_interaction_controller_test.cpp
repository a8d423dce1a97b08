// What the player does by walking into the zones of plants and the storage.

#include "player/player_interaction_controller.h"

#include <utility>
#include <string>
#include <vector>

#include "charging/cash_register_controller.h"
#include "charging/cashier_behaviour.h"
#include "charging/visitor_behaviour.h"
#include "charging/visitors_manager.h"
#include "interface/haptic_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/motion/spline_follower.h"
#include "platform/physics/collider.h"
#include "player/player_baggage_controller.h"
#include "production/additional_power_plant.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "production/trigger_zone.h"
#include "support/set_field.h"
#include "support/world_fixture.h"

namespace player_test {
namespace {

using test_support::IdlePlant;
using test_support::PlantParts;
using test_support::PlantSetup;
using test_support::SetField;
using test_support::WorldFixture;

class PlayerInteractionTest : public WorldFixture {
 protected:
  void Open(std::vector<PlantSetup> plants, int carryLimit = 3) {
    layout = test_support::PlayerFarm(std::move(plants));
    layout.player->carryLimit = carryLimit;
    Boot();
  }
  PlantParts& A() { return Plant("FieldA"); }
  PlantParts& B() { return Plant("FieldB"); }
};

TEST_F(PlayerInteractionTest, StandingInADirtyPlantsZoneCleansItAndLeavingLetsTheDirtRiseAgain) {
  Open({IdlePlant("FieldA", {-8, 0, 5}, /*built=*/true)});
  StepSeconds(1.2);
  ASSERT_FLOAT_EQ(A().plant->DirtyValue(), 1.0f);
  WalkInto(A());
  EXPECT_EQ(player.interaction->PowerPlant(), A().plant);
  EXPECT_TRUE(A().ClearingBar()->ActiveSelf());
  StepSeconds(1.0);
  // A full clean takes the clearing duration (2 s) of standing in the zone.
  EXPECT_NEAR(A().plant->DirtyValue(), 0.5f, 0.05f);
  WalkAway();
  EXPECT_FALSE(A().ClearingBar()->ActiveSelf());
  EXPECT_EQ(player.interaction->PowerPlant(), nullptr);
  const float left = A().plant->DirtyValue();
  StepSeconds(0.3);
  EXPECT_GT(A().plant->DirtyValue(), left + 0.1f) << "dirt rises again at once";
}

TEST_F(PlayerInteractionTest, EnteringAPlantLoadsItsBatteriesEvenAfterThePlayerHasLeft) {
  Open({IdlePlant("FieldA", {-8, 0, 5}, /*built=*/true)}, /*carryLimit=*/3);
  Stock(A(), 5);
  WalkInto(A());
  WalkAway();
  StepSeconds(1.0);
  EXPECT_EQ(player.baggage->Capacity(), 3);
  EXPECT_EQ(A().plant->Capacity(), 2);
}

TEST_F(PlayerInteractionTest, WithAFullStackAPlantIsOnlyCleanedUntilRoomIsMadeWhileInside) {
  Open({IdlePlant("FieldA", {-8, 0, 5}, /*built=*/true)}, /*carryLimit=*/3);
  Stock(A(), 5);
  player.baggage->Load(A().plant);
  ASSERT_TRUE(StepUntil([this] { return player.baggage->LoadingFrom() == nullptr; }));
  ASSERT_EQ(player.baggage->Capacity(), 3);

  WalkInto(A());
  StepSeconds(0.5);
  EXPECT_TRUE(A().ClearingBar()->ActiveSelf());
  EXPECT_EQ(A().plant->Capacity(), 2) << "a full stack takes nothing";
  player.baggage->Unload(2, farm.storage.target);
  StepSeconds(0.6);
  EXPECT_EQ(player.baggage->Capacity(), 3) << "the stay loads once there is room";
  EXPECT_EQ(A().plant->Capacity(), 0);
}

TEST_F(PlayerInteractionTest,
       EnteringTheStorageHandsOverOnlyItsFreeRoomCountsItAtOnceAndShowsItAsTheFlightsLand) {
  Open({IdlePlant("FieldA", {-8, 0, 5}, /*built=*/true)}, /*carryLimit=*/3);
  farm.storage.controller->SetCurrentCapacity(8);
  std::vector<int> announced;
  auto subscription =
      player.baggage->OnCapacityChanged.Subscribe([&](int n) { announced.push_back(n); });

  WalkIntoStorage();  // with nothing carried: nothing happens
  EXPECT_EQ(farm.storage.controller->CurrentCapacity(), 8);
  EXPECT_TRUE(announced.empty());
  WalkAway();

  Stock(A(), 5);
  player.baggage->Load(A().plant);
  ASSERT_TRUE(StepUntil([this] { return player.baggage->LoadingFrom() == nullptr; }));
  StepSeconds(1.0);
  announced.clear();

  WalkIntoStorage();
  EXPECT_EQ(farm.storage.controller->CurrentCapacity(), 10);
  EXPECT_EQ(player.baggage->Capacity(), 1);
  EXPECT_GT(player.FlyingBatteries(), 0) << "the storage counted them while they still fly";
  // The counter and the bar wait for each battery to land.
  EXPECT_EQ(farm.storage.text->Text(), "8/10");
  EXPECT_FLOAT_EQ(farm.storage.fill->FillAmount(), 0.8f);
  std::vector<std::string> shown;
  ASSERT_TRUE(StepUntil([&] {
    if (shown.empty() || shown.back() != farm.storage.text->Text())
      shown.push_back(farm.storage.text->Text());
    return player.FlyingBatteries() == 0;
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{"8/10", "9/10", "FULL"}));
  EXPECT_FLOAT_EQ(farm.storage.fill->FillAmount(), 1.0f);
  StepSeconds(1.0);
  EXPECT_EQ(announced, std::vector<int>{1});

  WalkAway();
  WalkIntoStorage();  // full: refuses
  EXPECT_EQ(player.baggage->Capacity(), 1);
}

TEST_F(PlayerInteractionTest, ZonesWithoutASiteAreIgnored) {
  Open({IdlePlant("FieldA", {-8, 0, 5}, /*built=*/true)});
  Stock(A(), 3);
  // A bare trigger with no TriggerZone, and a zone whose owner is no site, both where A's is.
  platform::Scene& level = FarmScene();
  platform::SceneObject* bare = level.CreateObject("Bare");
  bare->Transform().SetPosition({5, 0, 5});
  bare->AddComponent<platform::Collider>()->isTrigger = true;
  platform::SceneObject* lonely = level.CreateObject("Lonely");
  lonely->Transform().SetPosition({5, 0, 5});
  lonely->SetActive(false);  // its fields are set before it is created
  auto* zone = lonely->AddComponent<TriggerZone>();
  SetField(*zone, "_returningGO", lonely);
  SetField(*zone, "_body", &lonely->CreateChild("Marker")->Transform());
  lonely->AddComponent<platform::Collider>()->isTrigger = true;
  lonely->SetActive(true);

  PlaceAt({5, 0, 5});
  StepSeconds(0.5);
  WalkAway();
  EXPECT_EQ(player.baggage->Capacity(), 0);
  EXPECT_EQ(player.interaction->PowerPlant(), nullptr);
}

TEST_F(PlayerInteractionTest, EnteringASecondPlantEndsTheCleaningOfTheFirst) {
  // B's zone overlaps A's on A's right.
  Open({IdlePlant("FieldA", {-8, 0, 5}, /*built=*/true),
        IdlePlant("FieldB", {-7, 0, 5}, /*built=*/true)});
  StepSeconds(1.2);
  PlaceAt({-8.6f, 0, 3});
  ASSERT_EQ(player.interaction->PowerPlant(), A().plant);
  ASSERT_TRUE(A().ClearingBar()->ActiveSelf());
  PlaceAt({-7.5f, 0, 3});  // in both zones now, never having left A's
  EXPECT_EQ(player.interaction->PowerPlant(), B().plant);
  EXPECT_FALSE(A().ClearingBar()->ActiveSelf());
  EXPECT_TRUE(B().ClearingBar()->ActiveSelf());
  const float aDirt = A().plant->DirtyValue();
  StepSeconds(0.5);
  EXPECT_GE(A().plant->DirtyValue(), aDirt) << "standing in A no longer cleans it";
  EXPECT_LT(B().plant->DirtyValue(), 0.8f);
}

TEST_F(PlayerInteractionTest,
       AnUnbuiltSiteTakesItsWholeMissingAmountOrTheWholeBalanceOncePerEntry) {
  struct Case {
    const char* site;
    int coins;
    bool builds;
    int coinsAfter;
    int missingAfter;
  };
  const std::vector<Case> cases = {
      {"Broke", 0, false, 0, 40},
      {"Partly", 25, false, 0, 15},
      {"Exactly", 40, true, 0, 0},
      {"Rich", 70, true, 30, 0},
  };
  std::vector<PlantSetup> sites;
  float x = -12;
  for (const Case& c : cases) sites.push_back(IdlePlant(c.site, {x += 5, 0, 8}));
  Open(std::move(sites));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    PlantParts& site = Plant(c.site);
    hub.resources->SetCoins(c.coins);
    hub.haptics->TakePending();
    WalkInto(site);
    EXPECT_EQ(hub.resources->Coins(), c.coinsAfter);
    EXPECT_EQ(site.plant->IsBuilded(), c.builds);
    EXPECT_EQ(player.FlyingCoins(), c.coins > 0 ? 1 : 0) << "the coins leave one after another";
    // The build shows only once the fifth coin has landed: four gaps of 0.2 s and a 0.5 s flight.
    StepSeconds(1.2);
    EXPECT_FALSE(site.body->ActiveSelf());
    EXPECT_EQ(player.FlyingCoins(), c.coins > 0 ? 1 : 0);
    StepSeconds(0.2);
    EXPECT_EQ(site.body->ActiveSelf(), c.builds);
    EXPECT_EQ(player.FlyingCoins(), 0);
    const auto taps = hub.haptics->TakePending();
    EXPECT_EQ(taps, std::vector<HapticType>(c.coins > 0 ? 5 : 0, HapticType::LightImpact));
    EXPECT_EQ(site.plant->Cost(), c.missingAfter);

    // Staying pays nothing more; only a new entry does.
    hub.resources->SetCoins(10);
    StepSeconds(0.5);
    EXPECT_EQ(hub.resources->Coins(), 10);
    WalkAway();
    if (!c.builds) {
      WalkInto(site);
      EXPECT_EQ(hub.resources->Coins(), 0);
      EXPECT_EQ(site.plant->Cost(), c.missingAfter - 10);
      WalkAway();
    }
    StepSeconds(1.5);
  }
}

// A plant with two panels whose zones overlap: on the plant's left lie A's zone alone, then both,
// then B's alone.
class PlayerAtPanelsTest : public WorldFixture {
 protected:
  PlayerAtPanelsTest() {
    PlantSetup plant = IdlePlant("Field", {0, 0, 5}, /*built=*/true);
    plant.panels = {"PanelA", "PanelB"};
    layout = test_support::PlayerFarm({plant});
  }
  void SetUp() override {
    Boot();
    B().object->Transform().SetLocalPosition({-4.0f, 0.0f, 0.0f});
    Step();  // the built plant opens its first panel
  }
  test_support::PanelParts& A() { return Plant(0).panels[0]; }
  test_support::PanelParts& B() { return Plant(0).panels[1]; }
  static constexpr glm::vec3 kOnlyA{-2.3f, 0.0f, 3.0f}, kBoth{-3.5f, 0.0f, 3.0f},
      kOnlyB{-4.7f, 0.0f, 3.0f};
  AdditionalPowerPlant* Remembered() const { return player.interaction->AdditionalPanel(); }
};

TEST_F(PlayerAtPanelsTest, APanelTakesPaymentsUntilBuiltThenIsCleanedWhileThePlayerStaysInIt) {
  hub.resources->SetCoins(100);
  PlaceAt(kOnlyA);
  EXPECT_EQ(A().panel->Cost(), 50);
  EXPECT_EQ(hub.resources->Coins(), 0);
  WalkAway();
  EXPECT_EQ(Remembered(), A().panel) << "a panel left unbuilt stays remembered";

  hub.resources->SetCoins(80);
  PlaceAt(kOnlyA);
  EXPECT_TRUE(A().panel->IsBuilded());
  EXPECT_EQ(hub.resources->Coins(), 30);
  WalkAway();
  EXPECT_EQ(Remembered(), nullptr);
  StepSeconds(3.0);  // the coins land, the punch ends, the dirt rises over a second
  ASSERT_TRUE(B().ZoneShown());
  ASSERT_FLOAT_EQ(A().panel->DirtyValue(), 1.0f);

  PlaceAt(kOnlyA);
  EXPECT_TRUE(A().ClearingBar()->ActiveSelf());
  StepSeconds(1.0);
  EXPECT_NEAR(A().panel->DirtyValue(), 0.5f, 0.05f);
  WalkAway();
  EXPECT_FALSE(A().ClearingBar()->ActiveSelf());
  EXPECT_EQ(Remembered(), nullptr);
  const float left = A().panel->DirtyValue();
  StepSeconds(0.3);
  EXPECT_GT(A().panel->DirtyValue(), left + 0.1f) << "dirt rises again at once";
}

TEST_F(PlayerAtPanelsTest, EnteringAnotherPanelEndsTheRememberedOnesCleaningEvenOneNeverStarted) {
  // A is built by the entry that remembers it, so its cleaning never starts before B's entry
  // ends it.
  hub.resources->SetCoins(A().panel->Cost());
  PlaceAt(kOnlyA);
  ASSERT_TRUE(A().panel->IsBuilded());
  ASSERT_FALSE(A().ClearingBar()->ActiveSelf());
  StepSeconds(2.5);  // built and opened B while the player stood in A
  ASSERT_TRUE(B().ZoneShown());
  ASSERT_EQ(Remembered(), A().panel);
  PlaceAt(kBoth);
  EXPECT_EQ(Remembered(), B().panel);
  EXPECT_FALSE(A().ClearingBar()->ActiveSelf());
  const float dirt = A().panel->DirtyValue();
  StepSeconds(0.3);
  EXPECT_GT(A().panel->DirtyValue(), dirt + 0.1f) << "A gets dirty as ever";
  ASSERT_TRUE(StepUntil([&] { return A().panel->DirtyValue() >= 1.0f; }, 2.0));

  // B is unbuilt and stays remembered on leaving; entering A again starts its cleaning.
  PlaceAt(kOnlyB);
  EXPECT_EQ(Remembered(), B().panel);
  PlaceAt(kOnlyA);
  EXPECT_EQ(Remembered(), A().panel);
  EXPECT_TRUE(A().ClearingBar()->ActiveSelf());
  StepSeconds(0.5);
  EXPECT_LT(A().panel->DirtyValue(), 1.0f);
  EXPECT_FLOAT_EQ(B().panel->DirtyValue(), 0.0f);
}

// At the register the player asks the staff's manager whether a cashier is hired.
class PlayerAtTheRegisterTest : public WorldFixture {
 protected:
  PlayerAtTheRegisterTest() {
    layout = test_support::StaffFarm();
    layout.player = test_support::PlayerSetup();
    layout.player->position = {3.0f, 0.0f, -5.0f};
    layout.hub.defaultCoins = 500;
  }
  // A driver walking from the first station into the register's queue.
  VisitorBehaviour* SendDriver() {
    VisitorBehaviour* visitor = farm.visitors->GetVisitor();
    visitor->GoToRefueling(farm.stations[0].station, farm.cashRegister.cashRegister, farm.visitors);
    visitor->Car()->SetSpeed(0.0f);
    visitor->GoTOCashRegister();
    return visitor;
  }
  CashRegisterController& cashRegister() { return *farm.cashRegister.cashRegister; }
};

TEST_F(PlayerAtTheRegisterTest, ThePlayerServesUntilACashierIsHiredEvenOneStillOnItsWay) {
  Boot();
  Play();
  VisitorBehaviour* first = SendDriver();
  ASSERT_TRUE(StepUntil([&] { return first->InPlace(); }));
  PlaceAt(farm.cashRegister.ZoneCenter());
  ASSERT_TRUE(StepUntil([&] { return cashRegister().CashWaitCount() == 1; }, 2.5))
      << "no cashier: the player serves";

  // A cashier walking slowly to the seat: from the hire on the player no longer serves.
  SetField(*farm.cashier.cashier, "_moveSpeed", 0.2f);
  farm.cashier.cashier->Upgrade();
  WalkAway();
  VisitorBehaviour* second = SendDriver();
  ASSERT_TRUE(StepUntil([&] { return second->InPlace(); }));
  PlaceAt(farm.cashRegister.ZoneCenter());
  StepSeconds(4.0);
  EXPECT_FALSE(farm.cashier.cashier->IsSeated());
  EXPECT_EQ(cashRegister().VisitorsQueue().size(), 1u) << "nobody has served the second driver";
}

}  // namespace
}  // namespace player_test
