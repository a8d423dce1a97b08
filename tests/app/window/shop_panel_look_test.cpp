// The shop panel of the game's own interface as the window lays it out on a phone's screen: the
// balance stays bright over the panel's dimming, the tabs' badges keep clear of the close
// control, and the rows of both tabs fill the same height evenly with their names centred.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/boot/game.h"
#include "app/window/interface_layout.h"
#include "platform/core/scene.h"
#include "platform/core/preference_store.h"
#include "platform/view/ui.h"
#include "shell/level_manager.h"
#include "shop/shop_behaviour.h"
#include "support/step_until_playing.h"
#include "support/tutorial_done.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Each test gets a started game with the shop built and its panel open, then measures the panel's
// rectangles on a canvas of 540 x 960 without drawing anything.
class ShopPanelLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::SeedTutorialDone(prefs);
    prefs.SetInt("ShopLevelBuild", 1);
    prefs.SetInt("Coins", 3000);
    auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
    ASSERT_TRUE(created.Ok()) << created.Error();
    game = std::move(created).Value();
    game->Start();
    test_support::StepUntilPlaying(*game, kFrame);
    ShopBehaviour* shop = game->Engine().FindFirstActive<ShopBehaviour>();
    ASSERT_NE(shop, nullptr);
    // Opened directly, so no player has to walk to the shop first.
    shop->Open();
    for (int i = 0; i < 60; ++i) game->Step(kFrame);  // the panel has faded in
  }
  // Takes a full path from the scene's root. A renamed object ends the test with the missing path
  // in the message instead of a null pointer.
  platform::SceneObject& Find(const std::string& path) {
    platform::SceneObject* object = game->Engine().Scenes().GetSceneByName("MainScene")->Find(path);
    if (!object) throw std::runtime_error("no " + path);
    return *object;
  }
  // The object must have a UIRect, since the component is used without a check.
  Box RectOf(const std::string& path) {
    return CanvasRectOf(*Find(path).GetComponent<platform::UIRect>(), phone);
  }

  // Declared before game, so that it is destroyed after it.
  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<Game> game;
  const Canvas phone = Canvas::ForScreen({540, 960});
};

TEST_F(ShopPanelLookTest, TheBalanceIsDrawnBrightOverThePanelsDimming) {
  const std::vector<UiElement> elements =
      LayoutInterface(game->Engine(), phone, platform::CameraPose{});
  // Gives the position of the object's first element in the list, or -1 if nothing was laid out
  // for it. A higher position stands for being drawn later, and so on top.
  auto indexOf = [&](const std::string& path) {
    const platform::SceneObject* object = &Find(path);
    const auto found = std::find_if(elements.begin(), elements.end(),
                                    [&](const UiElement& e) { return e.object == object; });
    return found == elements.end() ? -1 : static_cast<int>(found - elements.begin());
  };
  const int dimming = indexOf("/Interface/ShopPanel"), balance = indexOf("/Interface/HUD/Coins/Text");
  // Both must have been found: -1 would make the comparison meaningless and can't be used as an
  // index below.
  ASSERT_GE(dimming, 0);
  ASSERT_GE(balance, 0);
  EXPECT_GT(balance, dimming);
  EXPECT_FLOAT_EQ(elements[balance].color.a, 1.0f);
}

// The comparisons are strict, so boxes that only share an edge don't overlap: 0 to 10 and 10 to 20
// are clear of each other.
bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(ShopPanelLookTest, TheBadgesKeepClearOfTheCloseControl) {
  const Box close = RectOf("/Interface/ShopPanel/Window/CloseButton");
  for (const char* tab : {"HelpersTab", "UpgradesTab"}) {
    Box badge = RectOf(std::string("/Interface/ShopPanel/Window/") + tab + "/Badge");
    // Growing the badge by 10 on each side asks for a gap and not just for no contact: one
    // spanning 100 to 120 is tested as 90 to 130.
    badge.min -= glm::vec2(10.0f);  // and a little room around
    badge.max += glm::vec2(10.0f);
    EXPECT_FALSE(Overlap(badge, close)) << tab;
  }
}

TEST_F(ShopPanelLookTest, BothTabsFillTheSameHeightWithEvenlySpacedRowsAndCentredNames) {
  // Holds the lower edge of the last row of each tab, in the order of the loop below. In these
  // rectangles y grows upwards, so max.y is a top edge and min.y a bottom one.
  float bottom[2] = {0, 0};
  int tab = 0;
  for (const char* block : {"HelpersBlock", "UpgradesBlock"}) {
    const std::string path = std::string("/Interface/ShopPanel/Window/") + block;
    std::vector<Box> rows;
    for (const auto& row : Find(path).Children()) {
      const Box box = CanvasRectOf(*row->GetComponent<platform::UIRect>(), phone);
      rows.push_back(box);
      // A row without a level badge has its name in the middle; with one, name and badge
      // share it.
      const platform::SceneObject* name = row->FindChild("Name");
      const platform::SceneObject* badge = row->FindChild("LevelBadge");
      // Both children are needed before their rectangles or state can be read.
      ASSERT_TRUE(name && badge) << row->Name();
      const Box nameBox = CanvasRectOf(*name->GetComponent<platform::UIRect>(), phone);
      if (!badge->ActiveSelf()) {
        EXPECT_NEAR(nameBox.centre().y, box.centre().y, 1.0f) << row->Name();
      }
    }
    // The gap below is taken from the first two rows, so there must be at least two.
    ASSERT_GE(rows.size(), 2u) << block;
    const Box area = RectOf(path);
    EXPECT_NEAR(rows.front().max.y, area.max.y, 1.0f) << block << ": starts at its top";
    // The first gap is the measure for the others: with rows at 90 to 100 and 70 to 80 it is 90 -
    // 80 = 10. The loop therefore starts at the second row, and with just two rows it has nothing
    // to compare.
    const float gap = rows[0].min.y - rows[1].max.y;
    for (std::size_t i = 1; i + 1 < rows.size(); ++i)
      EXPECT_NEAR(rows[i].min.y - rows[i + 1].max.y, gap, 1.0f) << block;
    bottom[tab++] = rows.back().min.y;
  }
  EXPECT_NEAR(bottom[0], bottom[1], 2.0f) << "no empty row left at the foot of either tab";
}

}  // namespace
