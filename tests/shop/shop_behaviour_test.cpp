// The shop site of the farm: closed until the balance covers it, built by a purchase, and the
// door to the shop panel from then on.

#include "shop/shop_behaviour.h"

#include "platform/core/scene_object.h"
#include "shop_game.h"

namespace shop_test {
namespace {

// Takes the farm's shop site through its states in the running game: closed, open for payment,
// built, and restored from saved preferences. The preferences are written before Launch, because
// the site takes its starting state from them. After that the tests drive it through the coin
// balance, Build and Open.
class ShopBehaviourTest : public ShopGame {
 protected:
  bool ZoneShown() { return Shop().Zone()->Object().ActiveInHierarchy(); }
  platform::SceneObject& Body() { return *Shop().Object().FindChild("Body"); }
  platform::SceneObject& Label() { return *Shop().Object().FindChild("CostLabel"); }
};

TEST_F(ShopBehaviourTest, OpensForPaymentOnceTheMomentTheBalanceCoversWhatIsMissing) {
  prefs.SetInt("Coins", 40);
  prefs.SetInt("ShopLevelContribution", 30);  // part paid before: 70 of the 100 are missing
  Launch();
  int opened = 0;
  auto subscription = Shop().OnTriggerZoneOpen.Subscribe([&opened] { ++opened; });
  EXPECT_FALSE(ZoneShown());
  EXPECT_FALSE(Label().ActiveSelf());
  EXPECT_FALSE(Body().ActiveSelf());
  EXPECT_EQ(Shop().Cost(), 70);

  // One coin short and then the exact price, which shows that a balance equal to the cost is
  // enough.
  Coins().SetCoins(69);
  EXPECT_FALSE(ZoneShown());
  Coins().SetCoins(70);
  EXPECT_TRUE(ZoneShown());
  EXPECT_TRUE(Label().ActiveSelf());
  EXPECT_FALSE(Body().ActiveSelf());
  Coins().SetCoins(10);  // stays open for payment
  // This crosses the price a second time, yet the zone was already open, so the event count stays
  // at 1.
  Coins().SetCoins(500);
  EXPECT_TRUE(ZoneShown());
  EXPECT_EQ(opened, 1);
}

TEST_F(ShopBehaviourTest, BuildingTakesWhatIsMissingAndOpensThePanelOnceThePunchEnds) {
  prefs.SetInt("Coins", 70);
  prefs.SetInt("ShopLevelContribution", 30);
  Launch();
  ASSERT_TRUE(Shop().CanBuild());
  // Build takes the coins and saves the built flag at once, and returns a callback for the visible
  // part. The body appears and the label goes only when that callback runs.
  std::function<void()> landed = Shop().Build();
  ASSERT_TRUE(landed);
  EXPECT_EQ(Coins().Coins(), 0);  // exactly the price left: nothing remains
  EXPECT_EQ(prefs.GetInt("ShopLevelBuild", 0), 1);
  EXPECT_FALSE(Shop().Build()) << "a built shop builds no more";

  landed();
  EXPECT_TRUE(Body().ActiveSelf());
  EXPECT_FALSE(Label().ActiveSelf());
  EXPECT_FALSE(Panel().IsShown()) << "the panel waits for the punch";
  ASSERT_TRUE(StepUntil([this] { return Panel().IsShown(); }, 2.0));
  EXPECT_TRUE(Panel().HelpersShop()->IsOpen());
  EXPECT_FALSE(Panel().UpgradesShop()->IsOpen());
  EXPECT_FALSE(JoystickShown());
}

TEST_F(ShopBehaviourTest, ABuiltShopRestoresWithItsBodyAndAnOpenZoneAndNoLabel) {
  prefs.SetInt("ShopLevelBuild", 1);
  prefs.SetInt("Coins", 0);
  Launch();
  EXPECT_TRUE(Shop().IsBuilded());
  EXPECT_EQ(Shop().Cost(), 0);
  // The zone is open with no coins at all, since nothing is left to pay.
  EXPECT_TRUE(ZoneShown());
  EXPECT_TRUE(Body().ActiveSelf());
  EXPECT_FALSE(Label().ActiveSelf());
  EXPECT_FALSE(Panel().IsShown()) << "only walking in opens it";
  Shop().Open();
  EXPECT_TRUE(Panel().IsShown());
}

}  // namespace
}  // namespace shop_test
