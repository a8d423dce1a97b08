// Skin tags, the tag registry's containers and the skin asset: lookups, alignment with the
// registry and blending.

#include "skins/skin.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/data/reflection.h"
#include "platform/data/type_registry.h"
#include "skins_fixture.h"

namespace {

using namespace skins_test;

// Checks skin data on its own, with no engine or scene: tags, the containers that register them,
// and skins built with MakeRegistry and MakeSkin. Tags are the keys that tie these together, and
// they match by the hash of their name alone, so EqualsAllFields is used where the type matters
// too. A skin takes its entries from the registry and is brought back in line with it by
// UpdateSkin or Prepare, while Lerp builds a new skin from two others. Tags that are not held give
// empty values or change nothing.
TEST(SkinTagTest, IdentityIsTheNamesHashAlone) {
  const SkinTag colour("Accent", Type::Color), gradient("Accent", Type::Gradient);
  EXPECT_TRUE(colour == gradient);
  EXPECT_FALSE(colour.EqualsAllFields(gradient));
  EXPECT_TRUE(colour.EqualsAllFields(SkinTag("Accent", Type::Color)));
  EXPECT_FALSE(colour == SkinTag("accent", Type::Color));
  // The placeholders of the different kinds share one name and so are equal; what keeps them apart
  // is that each kind has its own container.
  EXPECT_TRUE(SkinTag::NotSetColor == SkinTag::NotSetSprite);
  EXPECT_TRUE(SkinTag("NotSet", Type::Undefined) == SkinTag::NotSetGradient);
  EXPECT_EQ(SkinTag::HashName("Accent"), SkinTag("Accent", Type::Color).Id());
  EXPECT_NE(SkinTag::HashName("Accent"), SkinTag::HashName("Accen"));
}

TEST(SkinTagTest, ShowsItsNameAsWords) {
  EXPECT_EQ(SkinTag::SliderBackground.ToString(), "Slider Background");
  // A name that already has its spaces gains no second one.
  EXPECT_EQ(SkinTag("Slider Fill", Type::Color).ToString(), "Slider Fill");
  EXPECT_EQ(SkinTag().ToString(), "");
}

TEST(SkinTagTest, DataGivesNameAndTypeAndTheIdFollowsTheName) {
  platform::TypeRegistry none;
  SkinTag tag;
  // The id in the text is wrong on purpose: it must be worked out again from the name, or lookups
  // by identity would miss the tag.
  ASSERT_TRUE(platform::FromJsonText(R"({"name": "Sea", "skinTagType": 1, "id": 12345})", tag, none,
                                     "tag"));
  EXPECT_TRUE(tag.EqualsAllFields(SkinTag("Sea", Type::Color)));
}

TEST(SkinsTagsContainerTest, FindsAddsAndRemovesByIdentity) {
  Rodizirezar::Core::SkinsTagsContainer container;
  container.Add(SkinTag::NotSetColor, false);
  container.Add(kBackground, true);
  container.Add(SkinTag("Background", Type::Gradient), true);  // the same tag: kept out
  container.Add(kGround, false);
  // Four adds leave three tags: NotSet at 0, Background at 1 and Ground at 2.
  EXPECT_EQ(container.SkinTags().size(), 3u);
  EXPECT_EQ(container.FindIndex(kGround), 2);
  // A tag that is not held gives 0, not -1, which is also the placeholder's own place. Index 0
  // therefore does not prove that a tag is there; Contains does.
  EXPECT_EQ(container.FindIndex(kSky), 0);
  EXPECT_TRUE(container.Remove(kBackground));
  EXPECT_FALSE(container.Contains(kBackground));
  EXPECT_FALSE(container.Remove(kBackground));
}

TEST(SkinTest, LookupsOfMissingTagsGiveTheirEmptyValues) {
  const auto registry = MakeRegistry();
  Skin skin = MakeSkin(registry, kRed, kGreen);
  const SkinTag missing("Missing", Type::Color);
  EXPECT_EQ(skin.GetColor(kBackground), kRed);
  EXPECT_EQ(skin.GetColor(missing), glm::vec4(0.0f));
  // The addresses are compared: a missing tag gives a reference to the one shared default, not a
  // fresh copy.
  EXPECT_EQ(&skin.GetGradient(missing), &Skin::s_defaultGradient);
  EXPECT_EQ(skin.GetSprite(kLogo), "logo");
  EXPECT_EQ(skin.GetSprite(missing), "");
  skin.SetColor(missing, kBlue);  // not held: nothing changes
  // The registry holds three colour tags, but the placeholder gets no entry in a skin, so only
  // Background and Ground count.
  EXPECT_EQ(skin.Colors.size(), 2u);

  // A gradient without any keys reads as the default.
  skin.SetGradient(kSky, platform::Gradient{});
  EXPECT_EQ(&skin.GetGradient(kSky), &Skin::s_defaultGradient);
}

TEST(SkinTest, UpdateKeepsRegisteredValuesDropsOldTagsAndAddsNewOnes) {
  auto registry = MakeRegistry();
  Skin skin = MakeSkin(registry, kRed, kGreen);
  skin.Colors.push_back({kBackground, kBlue});  // a second entry of a tag: dropped

  const SkinTag accent("Accent", Type::Color);
  registry.colorSkinTagsContainer.Remove(kBackground);
  registry.colorSkinTagsContainer.Add(accent, true);
  skin.UpdateSkin(registry);

  // The colours were Background red, Ground green, Background blue. The registry now lists Ground
  // and Accent, so both Background entries go, Ground moves up to 0 with its green, and Accent
  // starts white.
  ASSERT_EQ(skin.Colors.size(), 2u);
  EXPECT_TRUE(skin.Colors[0].SkinTag == kGround);
  EXPECT_EQ(skin.Colors[0].Color, kGreen);
  EXPECT_TRUE(skin.Colors[1].SkinTag == accent);
  EXPECT_EQ(skin.Colors[1].Color, kWhite);
  EXPECT_EQ(skin.GetSprite(kLogo), "logo");
}

TEST(SkinTest, ASkinWithoutColoursIsFilledAndKeepsItsGradientsAndPictures) {
  const auto registry = MakeRegistry();
  Skin skin = MakeSkin(registry, kRed, kGreen);
  skin.Colors.clear();
  skin.Prepare(&registry);
  // White is the value of a newly filled entry; the red given by MakeSkin went with the cleared
  // list.
  EXPECT_EQ(skin.GetColor(kBackground), kWhite);
  EXPECT_EQ(skin.GetSprite(kLogo), "logo");
  EXPECT_EQ(skin.GetGradient(kSky).Evaluate(0.0f), kRed);

  Skin untouched;
  untouched.Prepare(nullptr);  // no registry yet (a tool, or before the manager): nothing
  EXPECT_TRUE(untouched.Colors.empty());
}

TEST(SkinTest, LerpBlendsColoursAndGradientsByPositionAndDropsPictures) {
  const auto registry = MakeRegistry();
  const Skin left = MakeSkin(registry, kRed, kWhite), right = MakeSkin(registry, kBlue, kWhite);

  // Halfway from red to blue is (0.5, 0, 0.5, 1). A t of 2 is held to 1 and gives blue, -1 is held
  // to 0 and gives red, and NaN counts as 0 instead of spreading into the channels.
  struct Case {
    float t;
    glm::vec4 background;
  } cases[] = {{0.5f, {0.5f, 0, 0.5f, 1}}, {2.0f, kBlue}, {-1.0f, kRed}, {NAN, kRed}};
  for (const Case& c : cases) {
    const auto blend = Skin::Lerp(left, right, c.t);
    EXPECT_EQ(blend->GetColor(kBackground), c.background) << "t = " << c.t;
    // Pictures cannot be mixed, so the blend has none even at either end, where it otherwise
    // equals one of the skins.
    EXPECT_EQ(blend->GetSprite(kLogo), "") << "t = " << c.t;
  }

  const auto half = Skin::Lerp(left, right, 0.5f);
  const platform::Gradient& sky = half->GetGradient(kSky);
  // Both inputs have two keys, yet the blend has six. Key 0 mixes red and blue in halves, and key
  // 5 is white because both skies end in white.
  ASSERT_EQ(sky.colorKeys.size(), 6u);
  EXPECT_FLOAT_EQ(sky.colorKeys[1].time, 1.0f / 3.0f);  // none between 0 and 1/3
  EXPECT_EQ(sky.colorKeys[0].color, glm::vec3(0.5f, 0, 0.5f));
  EXPECT_EQ(sky.colorKeys[5].color, glm::vec3(1.0f));
}

TEST(SkinTest, LerpOfSkinsOfDifferentSizesWritesOnlyWhatBothHave) {
  const auto registry = MakeRegistry();
  Skin left = MakeSkin(registry, kRed, kWhite);
  const Skin right = MakeSkin(registry, kBlue, kGreen);
  left.Colors.push_back({SkinTag("Extra", Type::Color), kGreen});  // beyond the registry
  // At t = 1 the values are the right skin's, so Ground turns from white to green. The left has
  // three colours and the right two, so two are written.
  const auto blend = Skin::Lerp(left, right, 1.0f);
  ASSERT_EQ(blend->Colors.size(), 2u);
  EXPECT_EQ(blend->GetColor(kGround), kGreen);
  EXPECT_EQ(Skin::Lerp(Skin{}, right, 0.5f)->Colors.size(), 0u);
}

TEST(SkinTest, ItsJsonTextReadsBackTheSame) {
  const auto registry = MakeRegistry();
  const Skin skin = MakeSkin(registry, kRed, kGreen, "sunset");
  Skin copy;
  platform::TypeRegistry none;
  ASSERT_TRUE(platform::FromJsonText(platform::ToJsonText(skin), copy, none, "skin"));
  EXPECT_EQ(copy.GetColor(kGround), kGreen);
  EXPECT_EQ(copy.GetGradient(kSky), skin.GetGradient(kSky));
  EXPECT_EQ(copy.GetSprite(kLogo), "sunset");
  // Comparing all fields shows that the type survives the text as well; == would look at the name
  // only.
  EXPECT_TRUE(copy.Colors[0].SkinTag.EqualsAllFields(kBackground));
}

}  // namespace
