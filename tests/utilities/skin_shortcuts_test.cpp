// Skin shortcuts bind an element to a skin tag in one call.

#include "utilities/skin_shortcuts.h"

#include <gtest/gtest.h>

#include "../skins/skins_fixture.h"

namespace {

using namespace skins_test;
using namespace Rodizirezar::Assistance;

class SkinShortcutsTest : public SkinsFixture {};

TEST_F(SkinShortcutsTest, AShortcutAddsOneSetterAndAppliesTheActiveSkin) {
  OpenHub();
  Step();
  platform::Scene& hub = *engine->Scenes().GetSceneByName("Hub");
  auto* sprite = hub.CreateObject("Sprite")->AddComponent<platform::SpriteRenderer>();
  SpriteRendererExtensions::SkinSetColorType(*sprite, kGround);
  SpriteRendererExtensions::SkinSetSpriteType(*sprite, kLogo);
  EXPECT_EQ(sprite->Object().GetComponents<Rodizirezar::Core::SkinSetter>().size(), 1u);
  EXPECT_EQ(sprite->color, kWhite);
  EXPECT_EQ(sprite->sprite, "logo");

  auto* text = hub.CreateObject("Text")->AddComponent<platform::UIText>();
  GraphicExtensions::SkinSetColorType(*text, kBackground);
  UITextExtensions::SkinSetOutlineColorType(*text, kBackground);
  EXPECT_EQ(text->color, kRed);
  EXPECT_EQ(text->outlineColor, glm::u8vec4(255, 0, 0, 255));

  auto* camera = hub.CreateObject("Camera")->AddComponent<platform::Camera>();
  CameraExtensions::SkinSetBackgroundColorType(*camera, kBackground);
  EXPECT_EQ(camera->backgroundColor, kRed);

  // A setter added at run time starts on its next frame and follows from then on.
  Step();
  manager->ChangeSkin(1);
  EXPECT_EQ(camera->backgroundColor, kGreen);
}

}  // namespace
