// Skin lists kept in the preference store: the default snapshot, the custom set, and damaged
// stored values.

#include "skins/skins_serialize_manager.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/data/reflection.h"
#include "skins_fixture.h"

namespace {

using namespace skins_test;
using Rodizirezar::Core::SkinsSerializeManager;

class SkinsSerializeManagerTest : public SkinsFixture {
 protected:
  // The serialize manager goes before the skins manager, so its first frame comes first.
  void Open() {
    OpenHub([this](platform::Scene& scene) {
      serializer = scene.CreateObject("SkinsSerialize")->AddComponent<SkinsSerializeManager>();
    });
    Step();
  }
  SkinsSerializeManager* serializer = nullptr;
};

TEST_F(SkinsSerializeManagerTest, TheFirstRunSnapshotsTheDefaultsOnceAndSavesTheCustomSet) {
  Open();
  EXPECT_EQ(prefs.GetInt("DefaultSkinCount"), 3);
  EXPECT_TRUE(prefs.HasKey("DefaultSkin 2"));
  EXPECT_FALSE(prefs.HasKey("SkinCount"));

  manager->EditSkins()[0]->SetColor(kBackground, kBlue);
  serializer->SaveCurrentSkins();
  EXPECT_TRUE(prefs.SaveRequested());
  EXPECT_EQ(prefs.GetInt("SkinCount"), 3);
  for (const char* key : {"Skin 0", "Skin 1", "Skin 2"}) EXPECT_TRUE(prefs.HasKey(key)) << key;
  const std::string defaultText = prefs.GetString("DefaultSkin 0");

  // A second launch: the default snapshot stays as it was, the custom set is loaded first.
  engine.reset();
  SkinsManager::ResetStatics();
  SkinsSerializeManager::ResetStatics();
  engine = std::make_unique<platform::Engine>(prefs, platform::AddStandardSystems);
  Open();
  EXPECT_EQ(prefs.GetString("DefaultSkin 0"), defaultText);
  EXPECT_EQ(manager->ActiveSkin()->GetColor(kBackground), kBlue);
  EXPECT_EQ(manager->Skins()[0]->assetName, "Skin 0");
}

TEST_F(SkinsSerializeManagerTest, ResettingRestoresTheDefaultsAndMarksTheCustomSetAbsent) {
  Open();
  manager->EditSkins()[1]->SetColor(kBackground, kWhite);
  serializer->SaveCurrentSkins();
  prefs.Commit();

  serializer->ResetSkin(1);
  EXPECT_EQ(manager->Skins()[1]->GetColor(kBackground), kGreen);
  serializer->ResetSkin(3);  // outside the list: refused
  serializer->ResetSkin(-1);
  EXPECT_EQ(manager->Skins().size(), 3u);

  manager->EditSkins()[2]->SetColor(kBackground, kWhite);
  const auto active = manager->ActiveSkin();
  serializer->ResetSkins();
  EXPECT_EQ(manager->Skins()[2]->GetColor(kBackground), kBlue);
  EXPECT_EQ(prefs.GetInt("SkinCount"), 0);
  EXPECT_TRUE(prefs.HasKey("Skin 0"));
  EXPECT_TRUE(prefs.SaveRequested());
  EXPECT_EQ(manager->ActiveSkin(), active);  // the list was replaced, not the skin on screen
}

TEST_F(SkinsSerializeManagerTest, DamagedStoredSkinsAreReportedAndSkipped) {
  struct Case {
    const char* what;
    int count;
    std::string first, second;
    std::size_t loaded;
  } cases[] = {
      {"a count no set can hold", 2000000000, "{}", "{}", 0},
      {"a negative count", -5, "{}", "{}", 0},
      {"text that is not JSON", 2, "{\"Colors\": [", "{}", 1},
      {"JSON of the wrong shape", 2, R"({"Colors": 7})", "{}", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs.SetInt("SkinCount", c.count);
    prefs.SetString("Skin 0", c.first);
    prefs.SetString("Skin 1", c.second);
    engine.reset();
    SkinsManager::ResetStatics();
    SkinsSerializeManager::ResetStatics();
    engine = std::make_unique<platform::Engine>(prefs, platform::AddStandardSystems);
    Open();
    // No custom set, or none that can be read: the defaults.
    const std::size_t expected = c.loaded == 0 ? 3 : c.loaded;
    ASSERT_EQ(manager->Skins().size(), expected);
    // An empty stored skin is filled from the registry.
    if (c.loaded > 0) {
      EXPECT_EQ(manager->Skins().back()->GetColor(kBackground), kWhite);
    }
  }
}

// A stored count above the stored skins: each missing one is white, so a skin is always shown.
struct MissingSkinsCase {
  int count;
  bool firstStored;  // as a saved blue skin
};

class SkinsSerializeManagerMissingTest : public SkinsSerializeManagerTest,
                                         public ::testing::WithParamInterface<MissingSkinsCase> {};

TEST_P(SkinsSerializeManagerMissingTest, EveryMissingSkinIsWhite) {
  const MissingSkinsCase& c = GetParam();
  prefs.SetInt("SkinCount", c.count);
  if (c.firstStored) prefs.SetString("Skin 0", platform::ToJsonText(skinAssets[2]));
  platform::LogCapture log;
  Open();
  ASSERT_EQ(manager->Skins().size(), static_cast<std::size_t>(c.count));
  for (int i = 0; i < c.count; ++i) {
    const glm::vec4 expected = i == 0 && c.firstStored ? kBlue : kWhite;
    EXPECT_EQ(manager->Skins()[static_cast<std::size_t>(i)]->GetColor(kBackground), expected) << i;
  }
  ASSERT_NE(manager->ActiveSkin(), nullptr);
  EXPECT_EQ(manager->ActiveSkin(), manager->Skins()[0]);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           c.firstStored ? "the first \"Skin 1\"" : "the first \"Skin 0\""));
}

INSTANTIATE_TEST_SUITE_P(Cases, SkinsSerializeManagerMissingTest,
                         ::testing::Values(MissingSkinsCase{2, false}, MissingSkinsCase{3, true}),
                         [](const auto& info) {
                           return std::string(info.param.firstStored ? "FirstStored"
                                                                     : "NoneStored");
                         });

}  // namespace
