// Building a site of each kind on the farm as the game's data lays it out: the build's punch is
// a look, not a change of what stands in the way, so the navigation mesh is built again at most
// once across the whole build (the site that starts to stand there), not once per frame of the
// punch.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/boot/game.h"
#include "charging/refueling_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/core/preference_store.h"
#include "production/additional_power_plant.h"
#include "production/base_power_plant.h"
#include "shell/level_manager.h"
#include "shop/shop_behaviour.h"
#include "support/step_until_playing.h"
#include "support/tutorial_done.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

template <class T>
T* FirstUnbuilt(platform::Engine& engine) {
  for (T* site : engine.FindAll<T>(true))
    if (!site->IsBuilded()) return site;
  return nullptr;
}

struct SiteCase {
  const char* kind;
  std::function<std::function<void()>(platform::Engine&)> build;
};
void PrintTo(const SiteCase& site, std::ostream* out) { *out << site.kind; }

class BuildNavigationTest : public ::testing::TestWithParam<SiteCase> {};

TEST_P(BuildNavigationTest, ABuildAndItsPunchRebuildTheNavigationMeshAtMostOnce) {
  platform::MemoryPreferenceStore prefs;
  test_support::SeedTutorialDone(prefs);
  prefs.SetInt("Coins", 100000);
  prefs.SetInt("SolarField1LevelBuild", 1);
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  ASSERT_TRUE(created.Ok()) << created.Error();
  Game& game = *created.Value();
  platform::Engine& engine = game.Engine();
  game.Start();
  ASSERT_TRUE(test_support::StepUntilPlaying(game, kFrame));
  ASSERT_FALSE(game.FatalError()) << *game.FatalError();
  for (int i = 0; i < 60; ++i) game.Step(kFrame);  // everything enabled at start has settled

  platform::Navigation& navigation = engine.System<platform::Navigation>();
  const int before = navigation.BuildCount();
  std::function<void()> landed = GetParam().build(engine);
  ASSERT_TRUE(landed) << "no unbuilt " << GetParam().kind << " to build";
  landed();  // the coin flight has landed: the site stands and its punch runs
  for (int i = 0; i < 180; ++i) game.Step(kFrame);  // well past the punch
  EXPECT_LE(navigation.BuildCount() - before, 1) << GetParam().kind;
}

template <class T>
std::function<void()> BuildFirstUnbuilt(platform::Engine& engine) {
  T* site = FirstUnbuilt<T>(engine);
  return site ? site->Build() : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfSite, BuildNavigationTest,
    ::testing::Values(SiteCase{"plant", BuildFirstUnbuilt<BasePowerPlant>},
                      SiteCase{"panel", BuildFirstUnbuilt<AdditionalPowerPlant>},
                      SiteCase{"station", BuildFirstUnbuilt<RefuelingController>},
                      SiteCase{"shop", BuildFirstUnbuilt<ShopBehaviour>}),
    [](const ::testing::TestParamInfo<SiteCase>& info) { return std::string(info.param.kind); });

}  // namespace
