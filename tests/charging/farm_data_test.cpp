// The charging objects as the farm's data holds them, played from launch.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/boot/game.h"
#include "app/state_dump.h"
#include "platform/core/preference_store.h"
#include "shell/level_manager.h"
#include "support/tutorial_done.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FarmDataTest, TheFarmsStationsSendACarWhoseDriverQueuesAtTheRegister) {
  platform::MemoryPreferenceStore prefs;
  test_support::SeedTutorialDone(prefs);
  prefs.SetInt("StorageLevelCapacity", 6);
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  ASSERT_TRUE(created.Ok()) << created.Error();
  auto& game = created.Value();
  game->Start();

  bool sawCharging = false;
  nlohmann::json state;
  while (game->Engine().Time().gameTime < 30.0) {
    game->Step(kFrame);
    ASSERT_FALSE(game->FatalError()) << *game->FatalError();
    state = DumpState(*game);
    if (state.contains("stations") && state["stations"][0]["charging"] == true) sawCharging = true;
    if (state.contains("register") && state["register"]["queue"] == 1) break;
  }
  ASSERT_TRUE(state.contains("stations"));
  ASSERT_EQ(state["stations"].size(), 4u);
  EXPECT_EQ(state["stations"][0]["name"], "Station1");
  EXPECT_EQ(state["stations"][0]["built"], true);
  EXPECT_EQ(state["stations"][0]["free"], false) << "taken while its driver is at the register";
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(state["stations"][i]["built"], false);
    EXPECT_EQ(state["stations"][i]["open"], false) << "closed until two plants stand";
  }
  EXPECT_TRUE(sawCharging);
  EXPECT_EQ(state["register"]["name"], "CashRegister");
  EXPECT_EQ(state["register"]["queue"], 1);
  EXPECT_EQ(state["register"]["waiting"], 0);
  // The farm's storage had 6: the first station's charge took 2, and the charges started for
  // the cars sent at the same time are still running or done.
  EXPECT_LE(state["storage"]["content"].get<int>(), 4);
}

}  // namespace
