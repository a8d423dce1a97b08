#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec4.hpp>

#include "platform/core/scene.h"
#include "shell/level_manager.h"
#include "skins/skins_manager.h"
#include "skins/skins_serialize_manager.h"
#include "skins/skins_tag_manager.h"
#include "support/engine_fixture.h"
#include "support/set_field.h"

namespace skins_test {

using Rodizirezar::SkinTag;
using Rodizirezar::Core::Skin;
using Rodizirezar::Core::SkinsManager;
using Type = SkinTag::SkinTagType;

inline const SkinTag kBackground("Background", Type::Color);
inline const SkinTag kGround("Ground", Type::Color);
inline const SkinTag kSky("Sky", Type::Gradient);
inline const SkinTag kLogo("Logo", Type::Sprite);

// A registry of two colours, one gradient and one picture, each container led by its
// placeholder.
inline Rodizirezar::Core::SkinsTagManager MakeRegistry() {
  Rodizirezar::Core::SkinsTagManager registry;
  registry.colorSkinTagsContainer.Add(SkinTag::NotSetColor, false);
  registry.colorSkinTagsContainer.Add(kBackground, true);
  registry.colorSkinTagsContainer.Add(kGround, true);
  registry.gradientSkinTagsContainer.Add(SkinTag::NotSetGradient, false);
  registry.gradientSkinTagsContainer.Add(kSky, true);
  registry.spriteSkinTagsContainer.Add(SkinTag::NotSetSprite, false);
  registry.spriteSkinTagsContainer.Add(kLogo, true);
  return registry;
}

// A skin of the registry with the given background and ground colours, a sky gradient from
// the background to the ground colour and a picture.
inline Skin MakeSkin(const Rodizirezar::Core::SkinsTagManager& registry, glm::vec4 background,
                     glm::vec4 ground, const std::string& logo = "logo") {
  Skin skin;
  skin.Initialize(registry);
  skin.SetColor(kBackground, background);
  skin.SetColor(kGround, ground);
  platform::Gradient sky;
  sky.colorKeys = {{glm::vec3(background), 0.0f}, {glm::vec3(ground), 1.0f}};
  skin.SetGradient(kSky, sky);
  skin.SetSprite(kLogo, logo);
  return skin;
}

inline const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1.0f};

// A hub with the level manager and a skins manager over three skins (red, green, blue
// backgrounds), one second of blending; `before` and `after` add objects before and after the
// manager's (the order of their first frames) before the scene goes live.
class SkinsFixture : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    SkinsManager::ResetStatics();
    Rodizirezar::Core::SkinsSerializeManager::ResetStatics();
    skinAssets = {MakeSkin(registry, kRed, kWhite), MakeSkin(registry, kGreen, kWhite),
                  MakeSkin(registry, kBlue, kWhite)};
  }
  void TearDown() override {
    engine.reset();
    SkinsManager::ResetStatics();
    Rodizirezar::Core::SkinsSerializeManager::ResetStatics();
  }

  void OpenHub(std::function<void(platform::Scene&)> before = {},
               std::function<void(platform::Scene&)> after = {}) {
    OpenScene("Hub", [this, before, after](platform::Scene& scene) {
      levelManager = scene.CreateObject("LevelManager")
                         ->AddComponent<Rodizirezar::Core::LevelManager>();
      EXPECT_TRUE(scene.Container().Bind(levelManager));
      if (before) before(scene);
      manager = scene.CreateObject("Skins")->AddComponent<SkinsManager>();
      std::vector<Skin*> assets;
      for (Skin& skin : skinAssets) assets.push_back(&skin);
      test_support::SetField(*manager, "skins", assets);
      test_support::SetField(*manager, "skinsTagManager", &registry);
      test_support::SetField(*manager, "lerpTime", lerpTime);
      test_support::SetField(*manager, "levelsPerSkin", levelsPerSkin);
      if (after) after(scene);
    });
  }

  Rodizirezar::Core::SkinsTagManager registry = MakeRegistry();
  std::vector<Skin> skinAssets;
  float lerpTime = 1.0f;
  int levelsPerSkin = 1;
  Rodizirezar::Core::LevelManager* levelManager = nullptr;
  SkinsManager* manager = nullptr;
};

}  // namespace skins_test
