// The HUD's shop panel as the game's data builds it: tabs, badges, closing, and what it does to
// the joystick and the player.

#include "shop/shop_panel_behaviour.h"

#include <glm/vec3.hpp>

#include "player/player_baggage_controller.h"
#include "production/base_power_plant.h"
#include "shop/data_block_behaviour.h"
#include "shop_game.h"

namespace shop_test {
namespace {

// Plays the shop panel inside a launched game: each test starts with 1000 stored coins, opens the
// shop, taps its buttons and reads what the panel, its rows, the joystick and the player show. Tab
// changes, badges and touch blocking are checked straight after the call that causes them, while
// the fade and the walk are checked after a Step. The small readers in the class ask the live
// panel each time, so they follow it through a relaunch inside a test.
class ShopPanelTest : public ShopGame {
 protected:
  void SetUp() override {
    // Both values are stored before Launch, so the game starts up with them already in place.
    prefs.SetInt("ShopLevelBuild", 1);
    prefs.SetInt("Coins", 1000);
    Launch();
  }
  bool HelpersBadge() { return Shown(Panel().HelpersNotification()); }
  bool UpgradesBadge() { return Shown(Panel().UpgradesNotification()); }
  float Alpha() { return Panel().Object().GetComponent<platform::CanvasGroup>()->Alpha(); }
};

TEST_F(ShopPanelTest, OpensOnTheHelpersTabEveryTimeAndGivesTheJoystickBackWhenClosed) {
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  Shop().Open();
  EXPECT_FALSE(JoystickShown());
  Step(0.3);  // past the fade
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_TRUE(Panel().HelpersShop()->IsOpen());
  EXPECT_FALSE(Panel().HelpersButton()->interactable) << "the shown tab's button is off";
  EXPECT_TRUE(Panel().HelpersButton()->selected) << "and looks chosen";
  EXPECT_FALSE(Panel().UpgradesButton()->selected);

  // The upgrades tab stays chosen until the panel closes, so the helpers tab seen at the second
  // opening must come from the opening itself.
  ASSERT_TRUE(Panel().UpgradesButton()->Click());
  EXPECT_TRUE(Panel().UpgradesShop()->IsOpen());
  EXPECT_FALSE(Panel().HelpersShop()->IsOpen());
  EXPECT_TRUE(Panel().HelpersButton()->interactable);
  EXPECT_FALSE(Panel().HelpersButton()->selected);
  EXPECT_TRUE(Panel().UpgradesButton()->selected);

  ASSERT_TRUE(Panel().CloseButton()->Click());
  EXPECT_TRUE(JoystickShown());
  EXPECT_FALSE(Panel().CloseButton()->CanBeTapped()) << "touches pass at once, not after the fade";
  Step(0.3);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);

  Shop().Open();
  EXPECT_TRUE(Panel().HelpersShop()->IsOpen()) << "the upgrades tab was shown when it closed";
  EXPECT_FALSE(Panel().UpgradesShop()->IsOpen());
}

TEST_F(ShopPanelTest, TheBadgeMarksTheHiddenTabWhileSomethingThereCanBeBought) {
  // This is the amount SetUp already stored: the call is here for the refresh it sets off, not for
  // a richer player.
  Coins().SetCoins(1000);  // before the first opening only the helpers badge can show
  EXPECT_TRUE(HelpersBadge());
  EXPECT_FALSE(UpgradesBadge());

  Shop().Open();
  EXPECT_FALSE(HelpersBadge());
  EXPECT_TRUE(UpgradesBadge()) << "the carry limit can be bought";
  // Ten coins are below the carry limit's price, so the badge must go out with the balance while
  // the panel stays open.
  Coins().SetCoins(10);
  EXPECT_FALSE(UpgradesBadge());

  // The coins come back before the tab changes, so the upgrades badge is off because its tab is
  // shown and not for want of money.
  Coins().SetCoins(1000);
  Panel().UpgradesButton()->Click();
  EXPECT_FALSE(UpgradesBadge());
  EXPECT_TRUE(HelpersBadge()) << "the cashier can be hired";
}

// Helpers work their own plants: a helper whose plants are not all built cannot be hired however
// rich the player is, and its row shows the picture of the plant to build first.
TEST_F(ShopPanelTest, ALockedHireShowsThePlantItWaitsFor) {
  Shop().Open();
  // Row 0 is the cashier and row 1 the first helper; the name check below stops the test if the
  // rows are ever reordered.
  DataBlockBehaviour& helper1 = *Panel().HelpersShop()->DataBlocks()[1];
  ASSERT_EQ(helper1.NameText()->Text(), "HELPER 1");
  ASSERT_NE(helper1.RequirementImage(), nullptr);
  BasePowerPlant* missing = nullptr;
  for (BasePowerPlant* plant : game->Engine().FindAll<BasePowerPlant>(true))
    if (plant->Name() == "Windmill1") missing = plant;
  // Stops the test before a null plant is used, or if the plant already stands and the row would
  // have nothing to wait for.
  ASSERT_TRUE(missing && !missing->IsBuilded());
  // The player has 1000 coins here and the same 1000 when the button works further down, so the
  // plant alone makes the difference.
  EXPECT_FALSE(helper1.BuyButton()->interactable);
  EXPECT_TRUE(Shown(helper1.RequirementImage()));
  EXPECT_EQ(helper1.RequirementImage()->sprite, "icon_windmill");
  // The cashier needs no plant.
  EXPECT_FALSE(Shown(Panel().HelpersShop()->DataBlocks()[0]->RequirementImage()));

  // Build hands back a function that finishes the job, and the test calls it by hand. It is
  // checked first because calling an empty std::function throws.
  std::function<void()> landed = missing->Build();
  ASSERT_TRUE(landed);
  landed();
  Coins().SetCoins(1000);  // the shop refreshes its rows as the balance changes
  EXPECT_TRUE(helper1.BuyButton()->interactable);
  EXPECT_FALSE(Shown(helper1.RequirementImage()));
}

TEST_F(ShopPanelTest, APauseKeepsThePanelUnderThePauseScreenAndTheLevelsEndClosesIt) {
  Shop().Open();
  // Leaving the default tab tells a panel that was kept from one closed and opened again, which
  // would be back on the helpers tab.
  ASSERT_TRUE(Panel().UpgradesButton()->Click());
  Levels().PauseLevel();
  EXPECT_TRUE(Panel().IsShown()) << "the player still stands in the shop's zone";
  EXPECT_TRUE(Panel().UpgradesShop()->IsOpen());
  EXPECT_FALSE(JoystickShown());
  EXPECT_FALSE(Panel().CloseButton()->CanBeTapped()) << "the pause screen takes the touches";
  Levels().ResumeLevel();
  EXPECT_TRUE(Panel().IsShown());
  EXPECT_TRUE(Panel().CloseButton()->CanBeTapped());
  EXPECT_FALSE(JoystickShown());

  // Each ending gets its own launch, so the lost level does not start from a panel the won one has
  // already closed.
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    Launch();
    Shop().Open();
    win ? Levels().WinLevel() : Levels().LoseLevel();
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_TRUE(JoystickShown());
  }
}

TEST_F(ShopPanelTest, OpeningThePanelMidWalkStopsThePlayerAtOnceAndForgetsThePress) {
  platform::Transform& player = Find<PlayerBaggageController>().Transform();
  // A copy, since the reference above follows the player as it moves.
  const glm::vec3 start = player.Position();
  Joystick().Hold({1.0f, 0.0f});
  Step(0.5);
  const glm::vec3 stopped = player.Position();
  // Without this, a player that never moved would pass the checks that it stands still.
  ASSERT_GT(stopped.x - start.x, 0.5f) << "it was walking";
  Shop().Open();
  // The test never lets go of the stick. The same half second moved the player by more than 0.5
  // before, against the 0.001 allowed now.
  Step(0.5);
  EXPECT_NEAR(player.Position().x, stopped.x, 1e-3f);
  EXPECT_EQ(Joystick().Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(Joystick().IsPressed());

  Panel().CloseButton()->Click();
  Step(0.5);
  EXPECT_FALSE(Joystick().IsPressed()) << "the old press does not come back with the joystick";
  EXPECT_NEAR(player.Position().x, stopped.x, 1e-3f);
}

}  // namespace
}  // namespace shop_test
