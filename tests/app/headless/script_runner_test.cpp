// The script runner's taps on the interface, over the game from the project's own data.

#include "app/headless/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/boot/game.h"
#include "platform/store/preference_store.h"
#include "shop/shop_panel_behaviour.h"
#include "support/tutorial_done.h"

namespace {

constexpr double kRunnerFrame = 1.0 / 60.0;

// Walks through the reasons for refusing a press: blocked by a canvas group, no such object, no
// button on the object, and a button that is switched off. The expected texts begin with the name
// given to the runner and the script's line number, here "t" and 1.
TEST(ScriptRunnerPress, TapsOnlyAShownInteractableButtonAndSaysWhyNot) {
  platform::MemoryPreferenceStore prefs;
  test_support::SeedTutorialDone(prefs);
  prefs.SetInt("ShopLevelBuild", 1);
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  ASSERT_TRUE(created.Ok()) << created.Error();
  Game& game = *created.Value();
  game.Start();
  ScriptRunner runner(game, "t", kRunnerFrame);
  // Gives an empty string on success; a parse error gets its own prefix so that it cannot pass for
  // a refusal by the runner.
  auto run = [&runner](const std::string& text) {
    std::istringstream in(text);
    auto lines = script::Parse(in);
    if (!lines) return "parse: " + lines.Error();
    const platform::Status done = runner.Run(*lines);
    return done ? std::string() : done.Error();
  };
  ASSERT_EQ(run("wait-until levelState == Playing 5\n"), "");
  const std::string close = "/Interface/ShopPanel/Window/CloseButton";
  const std::string tab = "/Interface/ShopPanel/Window/HelpersTab";
  EXPECT_EQ(run("press " + close + "\n"),
            "t:1: " + close + " lies under a canvas group that lets presses through");
  EXPECT_EQ(run("press /Interface/Nothing\n"), "t:1: there is no object /Interface/Nothing to press");
  EXPECT_EQ(run("press /Interface/ShopPanel/Window\n"),
            "t:1: /Interface/ShopPanel/Window has no button to press");

  // Opened directly rather than by a tap, so the presses that follow depend on the panel alone.
  // HelpersTab is then the tab being shown.
  game.Engine().FindFirstActive<ShopPanelBehaviour>()->Open();
  EXPECT_EQ(run("press " + tab + "\n"), "t:1: " + tab + " is not interactable")
      << "the shown tab's button is off";
  // The expectations follow the presses with no wait between them, so a press must have taken
  // effect by the time the next line runs.
  EXPECT_EQ(run("press /Interface/ShopPanel/Window/UpgradesTab\nexpect shop.panel == upgrades\n"
                "press " + close + "\nexpect shop.panel == hidden\n"),
            "");
}

}  // namespace
