// The built shop's zone on the farm as the game's data lays it out: walking into it opens the
// shop panel and hides the joystick, so it must lie off every way between two other zones.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/boot/game.h"
#include "app/headless/zone_steering.h"
#include "platform/core/scene.h"
#include "platform/core/preference_store.h"
#include "player/player_interaction_controller.h"
#include "production/trigger_zone.h"
#include "shell/level_manager.h"
#include "shop/shop_behaviour.h"
#include "shop/shop_panel_behaviour.h"
#include "support/step_until_playing.h"
#include "support/tutorial_done.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string PathOf(const platform::SceneObject& object) {
  std::string path;
  for (const platform::SceneObject* o = &object; o; o = o->Parent()) path = "/" + o->Name() + path;
  return path;
}

// Everything built, nobody hired and an empty storage: every zone is open and no one else walks.
void SeedFullyBuiltFarm(platform::PreferenceStore& prefs) {
  test_support::SeedTutorialDone(prefs);
  prefs.SetInt("StorageLevelCapacity", 0);
  prefs.SetInt("ShopLevelBuild", 1);
  for (const char* plant :
       {"SolarField1", "Windmill1", "SolarField2", "Windmill2", "SolarField3", "Windmill3"}) {
    prefs.SetInt(std::string(plant) + "LevelBuild", 1);
    for (const char* panel : {"Panel1", "Panel2", "Panel3"})
      prefs.SetInt(std::string(panel) + plant + "LevelBuild", 1);
  }
  for (const char* station : {"Station2", "Station3", "Station4"})
    prefs.SetInt(std::string(station) + "LevelOpen", 1);
}

TEST(FarmShopZoneTest, NoWalkBetweenTwoOtherZonesOpensTheShop) {
  platform::MemoryPreferenceStore prefs;
  SeedFullyBuiltFarm(prefs);
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  ASSERT_TRUE(created.Ok()) << created.Error();
  Game& game = *created.Value();
  platform::Engine& engine = game.Engine();
  game.Start();
  test_support::StepUntilPlaying(game, kFrame);
  ASSERT_FALSE(game.FatalError()) << *game.FatalError();
  auto* shop = engine.FindFirstActive<ShopBehaviour>();
  auto* panel = engine.FindFirstActive<ShopPanelBehaviour>();
  auto* player = engine.FindFirstActive<PlayerInteractionController>();
  ASSERT_TRUE(shop && panel && player);
  ASSERT_TRUE(shop->IsBuilded());

  std::vector<std::string> zones;
  for (TriggerZone* zone : engine.FindAll<TriggerZone>())
    if (zone != shop->Zone()) zones.push_back(PathOf(zone->Object()));
  ASSERT_EQ(zones.size(), 30u) << "storage, register, 6 plants, their 18 panels, 4 stations";

  // Steers the player from where it stands into the zone, as a thumb on the joystick would,
  // until it is there or the shop panel comes up.
  auto walkInto = [&](const std::string& zone) {
    Steering steering = Steering::Moving;
    for (int frame = 0; frame < 20 * 60 && steering == Steering::Moving && !panel->IsShown();
         ++frame) {
      steering = SteerTowardsZone(engine, zone);
      game.Step(kFrame);
    }
    return steering;
  };

  // One walk a pair: the way back follows the same corridor.
  std::vector<std::string> crossings;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    platform::SceneObject* start = FindNamed(engine, zones[i]);
    for (std::size_t j = i + 1; j < zones.size(); ++j) {
      SCOPED_TRACE(zones[i] + " to " + zones[j]);
      player->Transform().SetPosition(start->Transform().Position());
      game.Step(kFrame);
      const Steering steering = walkInto(zones[j]);
      if (panel->IsShown()) {
        const glm::vec3 at = player->Transform().Position();
        crossings.push_back(zones[i] + " to " + zones[j] + " at (" + std::to_string(at.x) +
                            ", " + std::to_string(at.z) + ")");
        panel->Close();
        ReleaseJoystick(engine);
        continue;
      }
      EXPECT_EQ(steering, Steering::Arrived);
    }
  }
  EXPECT_TRUE(crossings.empty()) << crossings.size() << " walks opened the shop, the first "
                                 << crossings.front();

  // The walks would have seen it: walking into the shop's own zone opens the panel.
  walkInto(PathOf(shop->Zone()->Object()));
  EXPECT_TRUE(panel->IsShown());
}

}  // namespace
