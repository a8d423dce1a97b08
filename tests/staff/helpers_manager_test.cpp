// The staff's manager: the division of the plants among the helpers, the order in which it
// initialises the staff, and whether the helpers' upgrades may be bought.

#include "staff/helpers_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charging/cashier_behaviour.h"
#include "charging/cashier_upgrade_controller.h"
#include "platform/core/scene_object.h"
#include "production/resource_controller.h"
#include "production/base_power_plant.h"
#include "shell/preference_keys.h"
#include "staff/helper_behaviour.h"
#include "staff/helpers_capacity_upgrade_controller.h"
#include "support/world_fixture.h"

namespace staff_test {
namespace {

using test_support::WorldFixture;

// Plants stand in for themselves by their index: the division only orders pointers.
std::vector<BasePowerPlant*> Plants(int count) {
  std::vector<BasePowerPlant*> plants;
  // The addresses are made up and must never be dereferenced. Starting at 0x1000 keeps plant 0
  // from being a null pointer.
  for (int i = 0; i < count; ++i) plants.push_back(reinterpret_cast<BasePowerPlant*>(0x1000 + i));
  return plants;
}

// Turns the made-up addresses back into indices, 0x1003 into 3 for example, so that a failure
// prints readable numbers.
std::vector<std::vector<int>> Indices(const std::vector<std::vector<BasePowerPlant*>>& chunks) {
  std::vector<std::vector<int>> out;
  for (const auto& chunk : chunks) {
    // The list is added before its plants are looked at, so a helper without plants still shows up
    // as an empty entry.
    out.emplace_back();
    for (BasePowerPlant* plant : chunk)
      out.back().push_back(static_cast<int>(reinterpret_cast<std::uintptr_t>(plant) - 0x1000));
  }
  return out;
}

TEST(HelpersManagerDivisionTest, ChunksOfPlantsPerHelperTheLastTakingTheRest) {
  struct Case {
    int plants;
    std::size_t helpers;
    std::vector<std::vector<int>> expected;
  };
  // Each chunk is plants / helpers rounded down, and the last one also takes the remainder: 7 / 3
  // gives 2, so the chunks hold 2, 2 and 7 - 4 = 3. With no helpers the result has no chunks at
  // all, and nothing may be divided by zero.
  const std::vector<Case> cases = {
      {7, 3, {{0, 1}, {2, 3}, {4, 5, 6}}},
      {6, 3, {{0, 1}, {2, 3}, {4, 5}}},
      {5, 2, {{0, 1}, {2, 3, 4}}},
      {3, 1, {{0, 1, 2}}},
      // Fewer plants than helpers: a chunk of one each, the helpers at the end get none.
      {2, 3, {{0}, {1}, {}}},
      {0, 2, {{}, {}}},
      {4, 0, {}},
  };
  // EXPECT rather than ASSERT, so one wrong division does not hide the cases after it.
  for (const Case& c : cases)
    EXPECT_EQ(Indices(HelpersManager::DividePlants(Plants(c.plants), c.helpers)), c.expected)
        << c.plants << " plants, " << c.helpers << " helpers";
}

class HelpersManagerTest : public WorldFixture {
 protected:
  HelpersManagerTest() {
    layout = test_support::StaffFarm();
    // The two kinds of plant alternate, so a division that grouped them by name or kind would give
    // the helpers different plants.
    layout.plants = {{.name = "SolarField1"}, {.name = "Windmill1"}, {.name = "SolarField2"},
                     {.name = "Windmill2"}};
    layout.staff->helpers = 3;
  }
  // The save is keyed by the object's name, which is why the same call hires the cashier or any
  // helper. It has to come before the Boot that reads it.
  void Hire(const std::string& objectName) { prefs.SetInt(Key(objectName, keys().OpenKey), 1); }
  const PreferenceKeys& keys() const { return assets.keys; }
};

TEST_F(HelpersManagerTest, GivesEveryHelperItsPlantsInThePlantsManagersOrder) {
  Boot();
  auto names = [](const HelperBehaviour* helper) {
    std::vector<std::string> out;
    for (const BasePowerPlant* plant : helper->PowerPlants()) out.push_back(plant->Name());
    return out;
  };
  // Four plants among three helpers: 4 / 3 gives one each, and the last helper takes the remaining
  // two.
  EXPECT_EQ(names(farm.staff.helpers[0].helper), (std::vector<std::string>{"SolarField1"}));
  EXPECT_EQ(names(farm.staff.helpers[1].helper), (std::vector<std::string>{"Windmill1"}));
  EXPECT_EQ(names(farm.staff.helpers[2].helper),
            (std::vector<std::string>{"SolarField2", "Windmill2"}));
}

TEST_F(HelpersManagerTest, RestoresTheUpgradesBeforeTheHelpersAndTheCashierAtTheRegister) {
  Hire("Cashier");
  Hire("Helper1");
  // A level above the first is needed here: at level 1 a helper initialised before the upgrade was
  // restored might show the right limit by chance.
  prefs.SetInt(Key("HelpersCapacityUpgrade", keys().LevelKey), 2);
  Boot();
  Play();
  EXPECT_TRUE(farm.cashier.cashier->IsOpen());
  // The cashier is built with 2.0 seconds and 0.5 less per level, so level 1 gives 1.5, which a
  // float holds exactly.
  EXPECT_EQ(farm.cashier.upgrade->ServiceDuration(), 1.5f) << "level 1 of the test's cashier";
  // Level 2: base 3 + 2 - 1.
  EXPECT_EQ(farm.staff.capacity->Capacity(), 4);
  EXPECT_EQ(farm.staff.helpers[0].helper->CurrentMaxCapacity(), 4);
  // The third helper is not hired, yet it has the restored limit too.
  EXPECT_EQ(farm.staff.helpers[2].helper->CurrentMaxCapacity(), 4);
  ASSERT_TRUE(StepUntil([&] { return farm.cashier.cashier->IsSeated(); }, 2.0));
  EXPECT_EQ(farm.staff.manager->Cashier(), farm.cashier.cashier);
}

TEST_F(HelpersManagerTest, TheHelpersUpgradesWaitForAHiredHelper) {
  Boot();
  EXPECT_FALSE(farm.staff.manager->CanHelpersUpgrade());
  // The second helper is hired and the first is not, so the condition has to look at all of them
  // and not just at the first.
  Hire("Helper2");
  Boot();
  EXPECT_TRUE(farm.staff.manager->CanHelpersUpgrade());
}

TEST_F(HelpersManagerTest, AHelperLeftWithoutPlantsCannotBeHiredAndStaysHidden) {
  // Two plants for three helpers make chunks of one, one and none, so it is Helper3 that goes
  // without.
  layout.plants.resize(2);
  Hire("Helper3");
  Boot();
  HelperBehaviour& last = *farm.staff.helpers[2].helper;
  EXPECT_TRUE(last.PowerPlants().empty());
  EXPECT_FALSE(last.IsOpen()) << "a saved hire of a helper with nothing to serve is not honoured";
  EXPECT_FALSE(farm.staff.helpers[2].agent->Object().ActiveSelf());
  // Coins are handed out so that a short balance is not what refuses the hire.
  hub.resources->SetCoins(1000);
  EXPECT_FALSE(last.CanUpgrade());
}

}  // namespace
}  // namespace staff_test
