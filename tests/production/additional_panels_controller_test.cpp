// A plant's extra panels: opened one at a time once the plant stands, priced by how many are
// built, their bonus on the plant's interval, and their saved progress.

#include "production/additional_panels_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"
#include "platform/view/ui.h"
#include "production/additional_power_plant.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "support/set_field.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::PanelParts;
using test_support::PlantKind;
using test_support::PlantParts;
using test_support::SetField;
using test_support::WorldFixture;

// Each test may change `layout` before it calls Boot, because the farm is built from it there; a
// change after Boot would come too late for the plants already made.
class PanelsTest : public WorldFixture {
 protected:
  PanelsTest() {
    // The first plant stands from the start; the second is for sale. Equal panel names under
    // different plants.
    layout.plants = {
        {.name = "SolarField1", .panels = {"Panel1", "Panel2", "Panel3"}},
        {.name = "Windmill1", .kind = PlantKind::Windmill, .panels = {"Panel1", "Panel2"}}};
  }
  PanelParts& FirstPanel(std::size_t plant = 0) { return Plant(plant).panels.at(0); }
  // Pays a panel's missing amount at once and waits out its build animation.
  void BuyPanel(PanelParts& panel) {
    // Cost is the amount still missing while Price is the full price, so a panel that was partly
    // paid takes just its rest and the balance ends at zero.
    hub.resources->SetCoins(panel.panel->Cost());
    WalkIntoSite(*panel.panel);
    // The next panel opens after the punch has ended, so buying panels in a row depends on this
    // wait. The extra 0.1 s carries it past the last frame of the animation.
    StepSeconds(assets.build.DoPunchScaleDuration + 0.1);
  }
  // Cleans a panel fully and keeps it clean: the cleaning is never ended.
  void CleanAndHold(PanelParts& panel) {
    // The panel must be built: Clear keeps returning false on an unbuilt one, and the loop below
    // would never end.
    panel.panel->StartClear();
    while (!panel.panel->Clear()) Step();
  }
};

TEST_F(PanelsTest, AStandingPlantOpensItsFirstPanelAtOnceAndOneBuiltLaterOnceItsBuildEnds) {
  Boot();
  PanelParts& first = FirstPanel();
  // The plant was already built when the level loaded, so there is no build animation to wait for.
  EXPECT_TRUE(first.ZoneShown());
  EXPECT_TRUE(first.CostLabel()->ActiveSelf());
  EXPECT_EQ(first.costText->Text(), "150") << "the price shows at once, without counting";
  EXPECT_FALSE(first.body->Object().ActiveSelf());
  EXPECT_FALSE(Plant(0).panels[1].ZoneShown());
  for (const PanelParts& panel : Plant(1).panels) EXPECT_FALSE(panel.ZoneShown());

  hub.resources->SetCoins(Plant(1).plant->Cost());
  WalkIntoSite(*Plant(1).plant);
  ASSERT_TRUE(Plant(1).plant->IsBuilded());
  // The wait is cut in two so that the zone is seen closed in mid-punch and open just after it.
  StepSeconds(assets.build.DoPunchScaleDuration / 2);
  EXPECT_FALSE(FirstPanel(1).ZoneShown()) << "not before the plant's build animation ends";
  StepSeconds(assets.build.DoPunchScaleDuration / 2 + 0.1);
  EXPECT_TRUE(FirstPanel(1).ZoneShown());
  EXPECT_EQ(FirstPanel(1).costText->Text(), "150");
}

TEST_F(PanelsTest, EachBuildOpensTheNextPanelAtAPriceOneStepHigherUntilAllAreBuilt) {
  Boot();
  // The base price is 150 and each panel already built adds 80: 150, then 150 + 80 = 230, then 150
  // + 2 * 80 = 310.
  const int prices[] = {150, 230, 310};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    PanelParts& panel = Plant(0).panels[i];
    ASSERT_TRUE(panel.ZoneShown());
    EXPECT_EQ(panel.panel->Price(), prices[i]);
    // The 7 spare coins show that the build takes its price and not the whole balance, and that
    // the second Build below takes nothing.
    hub.resources->SetCoins(prices[i] + 7);
    // Build charges the coins at once and returns the step to run when they land. Calling that
    // step by hand lets the test look at the state in between.
    auto landed = panel.panel->Build();
    ASSERT_TRUE(landed);
    EXPECT_EQ(hub.resources->Coins(), 7);
    EXPECT_FALSE(panel.CostLabel()->ActiveSelf()) << "the label goes at once";
    EXPECT_FALSE(panel.body->Object().ActiveSelf()) << "the body waits for the coins to land";
    EXPECT_FALSE(panel.panel->Build()) << "a built panel takes nothing more";
    EXPECT_EQ(hub.resources->Coins(), 7);
    landed();
    EXPECT_TRUE(panel.body->Object().ActiveSelf());
    // The third panel is the last, so there is no neighbour to look at after it.
    if (i < 2) {
      EXPECT_FALSE(Plant(0).panels[i + 1].ZoneShown()) << "opened after the punch";
    }
    StepSeconds(assets.build.DoPunchScaleDuration + 0.1);
    EXPECT_EQ(panel.body->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(Stored("Panel" + std::to_string(i + 1) + "SolarField1", assets.keys.BuildKey), 1);
  }
  // The price goes on by the same rule after the last panel: three built give 390, though nothing
  // is left to buy with it.
  EXPECT_EQ(Plant(0).panelsController->GetCost(), 150 + 3 * 80);
  for (const PanelParts& panel : Plant(0).panels) EXPECT_FALSE(panel.CostLabel()->ActiveSelf());
}

TEST_F(PanelsTest, BuiltPanelsTakeTheirBonusLessTheirOwnDirtOffTheIntervalDownToItsFloor) {
  // The plant's own dirt changes nothing here; the panels get fully dirty within a second.
  layout.plants[0].productionSpeed = layout.plants[0].maxProductionSpeed = 3.0f;
  // A high limit keeps the stock from stopping production before the count at the end.
  layout.plants[0].maxCapacity = 100;
  layout.mud.Delay = 0.0f;
  layout.mud.DirtyingDuration = 1.0f;
  Boot();
  Play();
  BasePowerPlant& plant = *Plant(0).plant;
  ASSERT_FLOAT_EQ(plant.CurrentPoductionSpeed(), 3.0f);
  BuyPanel(Plant(0).panels[0]);
  BuyPanel(Plant(0).panels[1]);
  // Dirt rises without a delay over 1 s, so 1.1 s brings the panel bought last to full dirt as
  // well.
  StepSeconds(1.1);
  ASSERT_FLOAT_EQ(Plant(0).panels[1].panel->DirtyValue(), 1.0f);
  EXPECT_FLOAT_EQ(plant.CurrentPoductionSpeed(), 3.0f) << "fully dirty panels add nothing";

  // Cleaning gives a panel's bonus back as its dirt falls.
  AdditionalPowerPlant& first = *Plant(0).panels[0].panel;
  first.StartClear();
  // The condition also does the work: each check runs one Clear, so the dirt falls while the test
  // waits.
  StepUntil([&] {
    first.Clear();
    return first.DirtyValue() <= 0.5f;
  });
  // A panel at dirt d takes 1 - d seconds off, and the second one, still fully dirty, takes
  // nothing: 3 - (1 - d) = 2 + d, which is 2.5 at half dirt.
  EXPECT_NEAR(plant.CurrentPoductionSpeed(), 2.0f + first.DirtyValue(), 1e-5f);
  CleanAndHold(Plant(0).panels[0]);
  EXPECT_FLOAT_EQ(plant.CurrentPoductionSpeed(), 2.0f);
  CleanAndHold(Plant(0).panels[1]);
  EXPECT_FLOAT_EQ(plant.CurrentPoductionSpeed(), 1.0f) << "two clean panels take 2 s off";

  // Three clean panels would take the whole interval: it stops at the plant's floor, and the
  // plant produces four batteries a second, not one a frame.
  BuyPanel(Plant(0).panels[2]);
  CleanAndHold(Plant(0).panels[2]);
  EXPECT_FLOAT_EQ(plant.CurrentPoductionSpeed(), 0.25f);
  const int before = plant.Capacity();
  // 2 s at 0.25 s each make 8 batteries; one more or less depends on how much of an interval had
  // passed at the start.
  StepSeconds(2.0);
  EXPECT_NEAR(plant.Capacity() - before, 8, 1);
}

TEST_F(PanelsTest, APartPaymentSurvivesARestartUnderKeysThatCarryThePlantsName) {
  Boot();
  // Both plants must stand so that two panels named Panel1 are open together and could mix up
  // their saved progress.
  hub.resources->SetCoins(Plant(1).plant->Cost());
  WalkIntoSite(*Plant(1).plant);
  StepSeconds(assets.build.DoPunchScaleDuration + 0.1);
  ASSERT_TRUE(FirstPanel(1).ZoneShown());

  // 100 coins are less than the price of 150, so the site takes them all and 50 stay missing.
  hub.resources->SetCoins(100);
  WalkIntoSite(*FirstPanel(0).panel);
  EXPECT_EQ(FirstPanel(0).panel->Cost(), 50);
  EXPECT_EQ(Stored("Panel1SolarField1", assets.keys.ContributionKey), 100);

  Restart();
  EXPECT_EQ(FirstPanel(0).panel->Cost(), 50);
  // The full price is unchanged by the payment; only the missing amount carries it over the
  // restart.
  EXPECT_EQ(FirstPanel(0).panel->Price(), 150);
  EXPECT_EQ(FirstPanel(1).panel->Cost(), 150) << "the other plant's Panel1 keeps its own keys";
  EXPECT_TRUE(FirstPanel(1).ZoneShown());
}

TEST_F(PanelsTest, PanelsWhoseKeysWouldRunTogetherFailTheLoadNamingBoth) {
  // "Panel1" + "SolarField1" and "Panel1S" + "olarField1" make the same keys.
  layout.plants = {{.name = "SolarField1", .panels = {"Panel1"}},
                   {.name = "olarField1", .panels = {"Panel1S"}}};
  try {
    Boot();
    FAIL() << "the farm loaded";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    // The message has to name the list entry, both panels by their path and the shared key, so
    // that the clash can be found in the level data.
    EXPECT_NE(message.find("AdditionalPanelsController._additionalPowerPlants[0]"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("/Farm/PowerPlants/SolarField1/AdditionalPanels/Panel1 and "
                           "/Farm/PowerPlants/olarField1/AdditionalPanels/Panel1S"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("\"Panel1SolarField1\""), std::string::npos) << message;
  }
  // Nothing of the farm ran: no site was opened and priced.
  EXPECT_FALSE(prefs.HasKey(Key("Panel1SolarField1", assets.keys.CostKey)));
  // This plant would be the next one for sale, so a load that got as far as opening sites would
  // have stored its price.
  EXPECT_FALSE(prefs.HasKey(Key("olarField1", assets.keys.CostKey)));
}

TEST_F(PanelsTest, AListEntryThatNamesNoPanelIsRefusedAndTheListCanBeCollectedFromTheHierarchy) {
  Boot();
  AdditionalPanelsController& controller = *Plant(0).panelsController;
  // This is a copy, so replacing the controller's list below leaves the expected panels intact.
  const std::vector<AdditionalPowerPlant*> listed = controller.AdditionalPowerPlants();
  // A valid entry comes first so that the index 1 in the message shows which entry was found
  // missing.
  SetField(controller, "_additionalPowerPlants",
           std::vector<AdditionalPowerPlant*>{listed[0], nullptr});
  try {
    controller.CheckLoaded();
    FAIL() << "a missing panel passed";
  } catch (const platform::DataError& e) {
    EXPECT_NE(std::string(e.what()).find(
                  "/Farm/PowerPlants/SolarField1/AdditionalPanels: "
                  "AdditionalPanelsController._additionalPowerPlants[1]: the reference is missing"),
              std::string::npos)
        << e.what();
  }

  SetField(controller, "_additionalPowerPlants", std::vector<AdditionalPowerPlant*>{});
  // With both the list and the plant reference emptied, whatever the collecting step finds must
  // come from the hierarchy, and in the same order as before.
  SetField(controller, "_basePowerPlant", static_cast<BasePowerPlant*>(nullptr));
  controller.CollectAdditionalPowerPlants();
  EXPECT_EQ(controller.AdditionalPowerPlants(), listed);
  EXPECT_EQ(controller.BasePlant(), Plant(0).plant);
}

}  // namespace
}  // namespace production_test
