// Binding the level's shop entries to the HUD's rows, and letting go of them with the level.

#include "shop/upgrades_manager.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "player/player_baggage_controller.h"
#include "shop_game.h"
#include "staff/helpers_manager.h"
#include "support/temp_folder.h"

namespace shop_test {
namespace {

// Checks which shop entry each row of the HUD is bound to, in a full level, after the level
// unloads, and with data that is short of a helper and a row. Rows belong to the HUD's scene and
// entries to the level's, so the rows outlive what they point to and must be unbound in time. The
// last test edits a copy of the project's data and starts the game from it.
class UpgradesManagerTest : public ShopGame {
 protected:
  std::vector<DataBlockBehaviour*> Rows(ShopBlockBehaviour* block) { return block->DataBlocks(); }
};

TEST_F(UpgradesManagerTest, BindsEveryRowToItsEntryInTheTablesOrder) {
  Launch();
  HelpersManager& staff = Find<HelpersManager>();
  const std::vector<IUpgradable*> upgrades = {
      &Find<PlayerBaggageController>(), staff.CashierUpgradeController(),
      staff.HelpersCapacityUpgradeController(), staff.HelpersSpeedUpgradeContoller()};
  // The order is the expected row order: the cashier first, the three helpers next, the repairer
  // last.
  const std::vector<IUpgradable*> helpers = {staff.Cashier(), staff.Helpers()[0],
                                             staff.Helpers()[1], staff.Helpers()[2],
                                             staff.Repairer()};
  // The sizes are asserted first because the loops below index the rows by the position of the
  // expected entries.
  ASSERT_EQ(Rows(Panel().UpgradesShop()).size(), upgrades.size());
  ASSERT_EQ(Rows(Panel().HelpersShop()).size(), helpers.size());
  for (std::size_t i = 0; i < upgrades.size(); ++i)
    EXPECT_EQ(Rows(Panel().UpgradesShop())[i]->Upgradable(), upgrades[i]) << "upgrades " << i;
  for (std::size_t i = 0; i < helpers.size(); ++i)
    EXPECT_EQ(Rows(Panel().HelpersShop())[i]->Upgradable(), helpers[i]) << "helpers " << i;
  EXPECT_EQ(Rows(Panel().UpgradesShop())[0]->NameText()->Text(), "YOUR CAPACITY");
}

TEST_F(UpgradesManagerTest, RowsLetGoOfTheLevelsEntriesWhenTheLevelUnloads) {
  prefs.SetInt("Coins", 1000);
  Launch();
  ASSERT_NE(Rows(Panel().HelpersShop())[0]->Upgradable(), nullptr);
  game->Engine().Scenes().UnloadSceneAsync("Farm");
  ASSERT_TRUE(StepUntil([this] { return !game->Engine().FindFirstActive<ShopBehaviour>(); }, 2));
  // Two more frames give whatever follows the unload time to finish before the rows are touched.
  Step(2 * kFrame);

  // A refresh now must not reach into the freed level (the sanitizers watch this).
  Coins().SetCoins(999);
  for (ShopBlockBehaviour* block : {Panel().HelpersShop(), Panel().UpgradesShop()}) {
    for (DataBlockBehaviour* row : Rows(block)) {
      EXPECT_EQ(row->Upgradable(), nullptr);
      EXPECT_FALSE(row->BuyButton()->interactable);
    }
    EXPECT_FALSE(block->HasUpgrades());
  }
}

// The project's data with one helper and one upgrade row fewer than the shop sells.
std::filesystem::path ShortHandedAssets() {
  namespace fs = std::filesystem;
  const fs::path folder = test_support::TempPath("short-shop");
  // A folder left by an earlier run would make the copy fail on files that already exist.
  fs::remove_all(folder);
  fs::copy(AMPFIELD_SOURCE_ASSETS, folder, fs::copy_options::recursive);
  auto edit = [&folder](const char* file, const std::function<void(nlohmann::json&)>& change) {
    const fs::path path = folder / "scenes" / file;
    // The reading stream is a temporary and closes at the end of this statement, so the same path
    // can be opened for writing below.
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(path));
    change(scene);
    std::ofstream(path) << scene.dump(1);
  };
  // Depth first over the objects of a scene.
  std::function<void(nlohmann::json&, const std::function<void(nlohmann::json&)>&)> each =
      [&each](nlohmann::json& objects, const std::function<void(nlohmann::json&)>& visit) {
        for (nlohmann::json& object : objects) {
          visit(object);
          // The lambda calls itself through the function object it captured by reference, which is
          // why that object is declared with its full type and not with auto.
          if (object.contains("children")) each(object["children"], visit);
        }
      };
  // Index 2 is the third helper, so the level keeps two.
  edit("Farm.json", [&each](nlohmann::json& scene) {
    each(scene["objects"], [](nlohmann::json& object) {
      if (!object.contains("components")) return;
      for (nlohmann::json& component : object["components"])
        if (component["type"] == "HelpersManager") component["_helpers"].erase(2);
    });
  });
  // The object's name is checked as well, since both tabs use the same component type. Index 3 is
  // the last of four upgrade rows, so three remain.
  edit("MainScene.json", [&each](nlohmann::json& scene) {
    each(scene["objects"], [](nlohmann::json& object) {
      if (!object.contains("components")) return;
      for (nlohmann::json& component : object["components"])
        if (component["type"] == "ShopBlockBehaviour" && object["name"] == "UpgradesBlock")
          component["_dataBlocks"].erase(3);
    });
  });
  return folder;
}

TEST_F(UpgradesManagerTest, FewerHelpersOrRowsBindWhatThereIsAndWarnOnce) {
  const std::filesystem::path assets = ShortHandedAssets();
  // The capture must exist before Launch, because the binding and its warning belong to the start
  // of the level.
  platform::LogCapture log;
  Launch(assets);
  Step(0.1);
  HelpersManager& staff = Find<HelpersManager>();
  ASSERT_EQ(staff.Helpers().size(), 2u);
  const auto helpers = Rows(Panel().HelpersShop());
  // Rows 1 and 2 take the two helpers, row 3 stays empty, and row 4 keeps the repairer. A missing
  // helper therefore leaves a gap and does not move the later entries up.
  EXPECT_EQ(helpers[2]->Upgradable(), staff.Helpers()[1]);
  EXPECT_EQ(helpers[3]->Upgradable(), nullptr);
  EXPECT_FALSE(helpers[3]->BuyButton()->interactable);
  EXPECT_EQ(helpers[4]->Upgradable(), staff.Repairer()) << "the repairer keeps its row";
  const auto upgrades = Rows(Panel().UpgradesShop());
  ASSERT_EQ(upgrades.size(), 3u);
  // The speed upgrade is the entry left without a row; the three before it keep their places.
  EXPECT_EQ(upgrades[2]->Upgradable(), staff.HelpersCapacityUpgradeController());
  int warnings = 0;
  for (const std::string& message : log.Messages(platform::LogLevel::Warning))
    if (message.find("/Farm/Upgrades") != std::string::npos) ++warnings;
  // Two things are missing, a helper and a row, yet a single warning names the binding object.
  EXPECT_EQ(warnings, 1);
  // The game is destroyed before the folder it was started from is removed.
  game.reset();
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace shop_test
