// The guidance's shop stages on the farm as the game's data builds it: the pointer stands on the
// shop, but the tutorial camera never swings while the shop panel covers the farm.

#include <gtest/gtest.h>

#include <string>

#include "app/boot/game.h"
#include "app/headless/zone_steering.h"
#include "platform/store/preference_store.h"
#include "platform/view/camera.h"
#include "platform/view/ui.h"
#include "shell/level_manager.h"
#include "shop/data_block_behaviour.h"
#include "shop/shop_block_behaviour.h"
#include "shop/shop_panel_behaviour.h"
#include "tutorial/tutorial_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(TutorialFarmTest, TheShopStagesPointAtTheShopAndSwingNoCameraBehindItsPanel) {
  platform::MemoryPreferenceStore prefs;
  for (const char* done :
       {"ClearingTutorial", "StorageTutorial", "VisitorTutorial", "OpenNewPanelTutorial"})
    prefs.SetInt(done, 1);
  prefs.SetInt("Windmill1LevelBuild", 1);  // the first helper's plants stand
  prefs.SetInt("Coins", 600);              // the shop, the cashier and the first helper
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  ASSERT_TRUE(created.Ok()) << created.Error();
  Game& game = *created.Value();
  platform::Engine& engine = game.Engine();
  game.Start();

  ShopPanelBehaviour* panel = nullptr;
  TutorialController* tutorial = nullptr;
  int framesShownWithTheSwing = 0, framesPointingAtTheShop = 0;
  auto step = [&] {
    game.Step(kFrame);
    ASSERT_FALSE(game.FatalError()) << *game.FatalError();
    panel = engine.FindFirstActive<ShopPanelBehaviour>();
    tutorial = engine.FindFirstActive<TutorialController>();
    if (!panel || !tutorial || !panel->IsShown()) return;
    const platform::VirtualCamera* live = engine.System<platform::CameraRig>().LiveCamera();
    if (live && live->Object().Name() == "TutorialCamera") ++framesShownWithTheSwing;
    const platform::Transform* pointer = tutorial->PointerTarget();
    if (pointer && pointer->Object().Name() == "Shop") ++framesPointingAtTheShop;
  };
  auto stepSeconds = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) step();
  };
  using Rodizirezar::Core::LevelManager;
  for (int i = 0; i < 300; ++i) {
    step();
    auto* levels = engine.FindFirstActive<LevelManager>();
    if (levels && levels->LevelState() == LevelManager::LevelStateType::Playing) break;
  }
  ASSERT_TRUE(panel && tutorial);
  stepSeconds(3.0);  // past the swing of the shop opening for payment

  // Buying the shop opens its panel as the build punch ends, while the cashier stage's swing,
  // which starts half a second after the purchase, would still show the shop.
  for (int i = 0; i < 40 * 60 && SteerTowardsZone(engine, "Shop") == Steering::Moving; ++i) step();
  for (int i = 0; i < 5 * 60 && !panel->IsShown(); ++i) step();
  ASSERT_TRUE(panel->IsShown());
  stepSeconds(2.5);
  ASSERT_TRUE(panel->HelpersShop()->DataBlocks()[0]->BuyButton()->Click());  // the cashier
  stepSeconds(3.0);  // the helper stage's swing would come now
  ASSERT_EQ(prefs.GetInt("CashierTutorial", 0), 1);
  ASSERT_TRUE(panel->HelpersShop()->DataBlocks()[1]->BuyButton()->Click());  // the first helper
  stepSeconds(3.0);
  ASSERT_EQ(prefs.GetInt("HelperTutorial", 0), 1);

  EXPECT_EQ(framesShownWithTheSwing, 0);
  EXPECT_GT(framesPointingAtTheShop, 4 * 60) << "both stages point at the shop meanwhile";
  EXPECT_TRUE(panel->IsShown());
}

}  // namespace
