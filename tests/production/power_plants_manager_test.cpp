/*
 * Checks how the manager walks its ordered list of plants: the first unbuilt one is open for
 * payment, its price follows from how many are built, and each build moves the opening on. Level
 * pause, resume and completion, and the tutorial, are passed on to the plants it took in at the
 * start. Tests write stored progress and change the layout before Boot, because both are read
 * while the world starts.
 */
#include "production/power_plants_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/view/ui.h"
#include "production/base_power_plant.h"
#include "shell/level_manager.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::PlantKind;
using test_support::PlantParts;
using test_support::PlantSetup;
using test_support::WorldFixture;

// Base cost 30, 25 more per built plant.
class PlantsManagerTest : public WorldFixture {
 protected:
  // Gives the order built plant, Windmill1, SolarField2, Windmill2. The second can be inactive
  // from the start, which has to be settled before Boot.
  void BootFourPlants(bool secondActive = true) {
    layout.plants = test_support::ThreePlants();
    layout.plants[1].active = secondActive;
    layout.plants.push_back({.name = "Windmill2", .kind = PlantKind::Windmill});
    Boot();
  }
  PowerPlantsManager& manager() { return *farm.plantsManager; }
  // One flag per plant in list order, true where the cost label shows, meaning the plant is open
  // for payment.
  std::vector<bool> Open() {
    std::vector<bool> open;
    for (const PlantParts& p : farm.plants) open.push_back(p.CostLabel()->ActiveSelf());
    return open;
  }
};

TEST_F(PlantsManagerTest, StoredProgressOpensTheFirstUnbuiltPlantPricedByTheBuiltCount) {
  prefs.SetInt(Key("SolarField2", "Build"), 1);
  prefs.SetInt(Key("Windmill1", "Contribution"), 10);
  BootFourPlants();
  EXPECT_EQ(manager().BuildedCount(), 2);
  // Two plants are built, so the price is 30 + 2 * 25 = 80; the 10 already paid into Windmill1
  // leaves 70 on its label.
  EXPECT_EQ(manager().GetCost(), 80);
  EXPECT_TRUE(Plant(2).plant->IsBuilded());
  EXPECT_EQ(Open(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(Plant(1).plant->Cost(), 70);
  EXPECT_EQ(Plant(1).costText->Text(), "70");
  // A later unbuilt plant does not even show its zone until its turn comes.
  EXPECT_FALSE(Plant(3).zone->Object().ActiveSelf());
}

TEST_F(PlantsManagerTest, EachBuildOpensTheNextPlantAndTheLastOneOpensNothing) {
  Boot();
  BuyAndFinish(Plant(1));
  EXPECT_EQ(Open(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Plant(2).costText->Text(), "80");
  BuyAndFinish(Plant(2));
  EXPECT_EQ(manager().BuildedCount(), 3);
  EXPECT_EQ(Open(), (std::vector<bool>{false, false, false}));
  // Building the last plant opens nothing more, but the zones of built plants stay visible.
  for (const PlantParts& p : farm.plants)
    EXPECT_TRUE(p.zone->Object().ActiveSelf()) << p.object->Name();
}

TEST_F(PlantsManagerTest, APlantAlreadyOpenCountsToItsNewPriceWhenAnotherIsBuilt) {
  Boot();
  PlantParts& open = Plant(1);
  ASSERT_EQ(open.costText->Text(), "55");
  // Built out of turn, as nothing in the game does, so that the open plant stays first.
  if (auto landed = Plant(2).plant->Build()) landed();
  StepSeconds(assets.build.DoPunchScaleDuration + 0.05);
  ASSERT_EQ(manager().BuildedCount(), 2);
  // The cost jumps to 30 + 2 * 25 = 80 at once while the label is still counting up from 55, so
  // the text lags behind the value for a moment.
  EXPECT_EQ(open.plant->Cost(), 80);
  const std::string counting = open.costText->Text();
  EXPECT_GT(std::stoi(counting), 55);
  EXPECT_LT(std::stoi(counting), 80);
  StepSeconds(1.0);
  EXPECT_EQ(open.costText->Text(), "80");
  EXPECT_TRUE(open.CostLabel()->ActiveSelf());
}

TEST_F(PlantsManagerTest, APlantInactiveAtTheStartIsNotManaged) {
  BootFourPlants(/*secondActive=*/false);
  // The list keeps its order and simply skips the inactive plant, so Plant(2) becomes the next to
  // open, at 30 + 25 = 55.
  const std::vector<BasePowerPlant*> managed{Plant(0).plant, Plant(2).plant, Plant(3).plant};
  EXPECT_EQ(manager().PowerPlants(), managed);
  EXPECT_TRUE(Plant(2).CostLabel()->ActiveSelf());  // the next one in the list, with one built
  EXPECT_EQ(Plant(2).costText->Text(), "55");
  EXPECT_FALSE(Plant(3).CostLabel()->ActiveSelf());
  EXPECT_EQ(Plant(1).plant->Capacity(), 0);  // never restored

  Plant(1).object->SetActive(true);  // too late to join
  Play();
  // The pause goes only to plants in the managed list, so the one activated late keeps running.
  hub.levels->PauseLevel();
  EXPECT_TRUE(Plant(0).plant->IsPaused());
  EXPECT_FALSE(Plant(1).plant->IsPaused());
  EXPECT_EQ(manager().PowerPlants(), managed);
}

TEST_F(PlantsManagerTest, PauseResumeAndCompletionReachEveryPlant) {
  prefs.SetInt(Key("SolarField2", "Build"), 1);
  Boot();
  Play();
  hub.levels->PauseLevel();
  // Plant(1) is not built here, so this also shows that pausing does not depend on being built.
  for (const PlantParts& p : farm.plants) EXPECT_TRUE(p.plant->IsPaused()) << p.object->Name();
  hub.levels->ResumeLevel();
  for (const PlantParts& p : farm.plants) EXPECT_FALSE(p.plant->IsPaused()) << p.object->Name();

  // Just over one production interval: each built plant goes from its starting battery to 2. The
  // 20 s after completion would allow several more.
  StepSeconds(2.1);
  ASSERT_EQ(Plant(0).plant->Capacity(), 2);
  ASSERT_EQ(Plant(2).plant->Capacity(), 2);
  hub.levels->CompleteLevel();
  StepSeconds(20.0);
  EXPECT_EQ(Plant(0).plant->Capacity(), 2);
  EXPECT_EQ(Plant(2).plant->Capacity(), 2);
}

TEST_F(PlantsManagerTest, TheTutorialHidesTheUnbuiltPlantsUntilItEnds) {
  prefs.SetInt(Key("SolarField2", "Build"), 1);
  BootFourPlants();
  manager().StartTutorial();
  std::vector<bool> active;
  for (const PlantParts& p : farm.plants) active.push_back(p.object->ActiveSelf());
  // Only the built plants at 0 and 2 stay visible.
  EXPECT_EQ(active, (std::vector<bool>{true, false, true, false}));
  manager().EndTutorial();
  for (const PlantParts& p : farm.plants) EXPECT_TRUE(p.object->ActiveSelf()) << p.object->Name();
  EXPECT_EQ(Open(), (std::vector<bool>{false, true, false, false}));  // still open for payment
}

}  // namespace
}  // namespace production_test
