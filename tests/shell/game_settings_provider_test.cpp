// The game-wide settings asset, reached through the provider's statics.

#include "shell/game_settings_provider.h"

#include <gtest/gtest.h>

#include "shell/game_settings.h"
#include "support/engine_fixture.h"
#include "support/set_field.h"

using namespace Rodizirezar::Core;

namespace {

// Adds nothing to the base; it exists to be a different type for the lookup by type.
struct OtherSettings : GameSettingsWrapper {};

class GameSettingsProviderTest : public platform::test::EngineFixture {
 protected:
  // The shared settings are static and outlive a scene, so they are cleared on both sides of each
  // test.
  void SetUp() override { GameSettingsProvider::ResetStatics(); }
  void TearDown() override { GameSettingsProvider::ResetStatics(); }
  // A null asset leaves the provider's field unset, which gives a provider without settings.
  GameSettingsProvider* AddProvider(platform::Scene& scene, GameSettingsWrapper* asset) {
    auto* provider = scene.CreateObject("Provider")->AddComponent<GameSettingsProvider>();
    if (asset) test_support::SetField(*provider, "settings", asset);
    return provider;
  }
};

TEST_F(GameSettingsProviderTest, TheAssetWrapsItselfAndIsFoundOnlyAsItsOwnType) {
  GameSettings asset;
  OtherSettings other;
  GameSettingsProvider* first = nullptr;
  GameSettingsProvider* second = nullptr;
  OpenScene("Hub", [&](platform::Scene& scene) {
    first = AddProvider(scene, &asset);
    second = AddProvider(scene, nullptr);  // created after: must not wipe the first's asset
  });
  EXPECT_EQ(GameSettingsProvider::GetSettings<GameSettings>(), &asset);
  // Asking for a type the current asset does not have yields null, not a wrongly cast pointer.
  EXPECT_EQ(GameSettingsProvider::GetSettings<OtherSettings>(), nullptr);
  EXPECT_EQ(asset.SettingsProperty.Value, &asset);
  EXPECT_EQ(first->GetSettingsExplicit<GameSettings>(), &asset);
  // The explicit lookup reads the component's own field: the second provider has none, even though
  // the static lookup finds the first one's asset.
  EXPECT_EQ(second->GetSettingsExplicit<GameSettings>(), nullptr);
  // The new provider brings an asset of its own, which replaces the shared one.
  OpenScene("Level", [&](platform::Scene& scene) { AddProvider(scene, &other); });
  EXPECT_EQ(GameSettingsProvider::GetSettings<OtherSettings>(), &other) << "a later asset wins";
}

}  // namespace
