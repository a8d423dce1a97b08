#pragma once

// The game from the project's own data, over memory preferences, stepped in frames of 1/60 s:
// the shop site in the farm and its panel in the HUD, as a player meets them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/boot/game.h"
#include "platform/core/engine.h"
#include "platform/core/preference_store.h"
#include "platform/view/joystick.h"
#include "production/resource_controller.h"
#include "shell/level_manager.h"
#include "shop/shop_behaviour.h"
#include "shop/shop_panel_behaviour.h"
#include "support/tutorial_done.h"

namespace shop_test {

class ShopGame : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // Boots the game and plays until the level has started.
  void Launch(const std::filesystem::path& assets = AMPFIELD_SOURCE_ASSETS) {
    test_support::SeedTutorialDone(prefs);
    auto created = Game::Create(assets, prefs);
    ASSERT_TRUE(created.Ok()) << created.Error();
    game = std::move(created.Value());
    game->Start();
    ASSERT_TRUE(StepUntil(
        [this] {
          auto* levels = game->Engine().FindFirstActive<Rodizirezar::Core::LevelManager>();
          return levels && levels->LevelState() == Playing && game->Engine().FindFirstActive<ShopBehaviour>();
        },
        5.0));
  }
  // Steps until the condition holds, testing it before each frame; false after `limit` seconds.
  bool StepUntil(const std::function<bool()>& condition, double limit) {
    for (double t = 0; t <= limit; t += kFrame) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  void Step(double seconds = kFrame) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      game->Step(kFrame);
      ASSERT_FALSE(game->FatalError()) << *game->FatalError();
    }
  }

  template <class T>
  T& Find() {
    T* found = game->Engine().FindFirstActive<T>();
    if (!found) throw std::logic_error("the game has no active component of that type");
    return *found;
  }
  ShopBehaviour& Shop() { return Find<ShopBehaviour>(); }
  ShopPanelBehaviour& Panel() { return Find<ShopPanelBehaviour>(); }
  ResourceController& Coins() { return Find<ResourceController>(); }
  Rodizirezar::Core::LevelManager& Levels() { return Find<Rodizirezar::Core::LevelManager>(); }
  // The HUD's joystick, found hidden or not.
  platform::Joystick& Joystick() {
    return *game->Engine().FindAll<platform::Joystick>(true).front();
  }
  bool JoystickShown() { return Joystick().Object().ActiveInHierarchy(); }
  static bool Shown(const platform::Component* c) { return c->Object().ActiveInHierarchy(); }

  static constexpr auto Playing = Rodizirezar::Core::LevelManager::LevelStateType::Playing;
  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<Game> game;
};

}  // namespace shop_test
