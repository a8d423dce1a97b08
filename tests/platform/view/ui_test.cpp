/*
 * Drives the UI components through their setters and through JSON text, and checks that the two
 * routes keep to the same limits. The fixture supplies a panel with an item beneath it, so a group
 * put on the panel acts on a button or image on the item. Each test adds the components it needs,
 * changes one condition at a time and reads back the state that results. Taps, clicks and alpha
 * are asked of the components directly, with no drawing and no pointer events.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/data/data_error.h"
#include "platform/data/reflection.h"
#include "platform/data/type_registry.h"
#include "platform/view/ui.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

class UITest : public test::EngineFixture {
 protected:
  // Members are initialized in declaration order, and each is made from the one before: the scene,
  // then the panel in it, then the item under the panel. Reordering the fields would use one
  // before it exists.
  UITest()
      : scene(OpenScene("Main")),
        panel(scene.CreateObject("Panel")),
        item(panel->CreateChild("Item")) {}

  Scene& scene;
  SceneObject* panel;
  SceneObject* item;
  TypeRegistry registry;
};

TEST_F(UITest, FractionsAreClampedFromCodeAndFromData) {
  auto* image = item->AddComponent<UIImage>();
  auto* ring = item->AddComponent<ProgressRing>();
  auto* group = item->AddComponent<CanvasGroup>();
  // One value below the range, one inside and one above: -0.5 must become 0, 0.25 must stay and
  // 1.5 must become 1.
  for (float given : {-0.5f, 0.25f, 1.5f}) {
    const float expected = given < 0 ? 0.0f : (given > 1 ? 1.0f : given);
    image->SetFillAmount(given);
    ring->SetFill(given);
    group->SetAlpha(given);
    EXPECT_EQ(image->FillAmount(), expected) << given;
    EXPECT_EQ(ring->Fill(), expected) << given;
    EXPECT_EQ(group->Alpha(), expected) << given;
  }
  // Reading data must clamp as the setter does, so 3 is stored as 1, while the plain fields beside
  // it are taken as given.
  ASSERT_TRUE(FromJsonText(R"({"fillAmount": 3, "sprite": "battery", "color": [1, 0, 0, 0.5]})",
                           *image, registry, "image"));
  EXPECT_EQ(image->FillAmount(), 1.0f);
  EXPECT_EQ(image->sprite, "battery");
  EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 0.5f));
  ASSERT_TRUE(FromJsonText(R"({"alpha": -2})", *group, registry, "group"));
  EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(UITest, SliderKeepsItsValueInRange) {
  auto* slider = item->AddComponent<Slider>();
  slider->SetRange(10.0f, 20.0f);
  EXPECT_EQ(slider->Value(), 10.0f);  // pulled up into the new range
  slider->SetValue(25.0f);
  EXPECT_EQ(slider->Value(), 20.0f);
  // A quarter of the way from 10 to 20 is 10 + 0.25 * 10 = 12.5.
  slider->SetNormalizedValue(0.25f);
  EXPECT_EQ(slider->Value(), 12.5f);
  EXPECT_EQ(slider->NormalizedValue(), 0.25f);
  // Narrowing the range also moves the value: 12.5 lies above the new end and drops to 5.
  slider->SetRange(0.0f, 5.0f);
  EXPECT_EQ(slider->Value(), 5.0f);

  EXPECT_DEATH(slider->SetRange(3.0f, 1.0f), "give Slider::SetRange the smaller end first");
  // With both ends at 2 the width is zero, so a plain division by it would give no usable
  // fraction; 0 is the agreed answer.
  slider->SetRange(2.0f, 2.0f);
  EXPECT_EQ(slider->NormalizedValue(), 0.0f);  // an empty range

  // The value is held to the range that arrives with it: 4 becomes 1, the new upper end, not the 2
  // of the old range.
  ASSERT_TRUE(
      FromJsonText(R"({"minValue": -1, "maxValue": 1, "value": 4})", *slider, registry, "slider"));
  EXPECT_EQ(slider->Value(), 1.0f);
  // A reversed range in data is reported as a failed read, whereas the same mistake from code ends
  // the process.
  EXPECT_FALSE(FromJsonText(R"({"minValue": 4, "maxValue": 1})", *slider, registry, "slider"));
}

TEST_F(UITest, ButtonClicksOnlyWhenInteractable) {
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  auto subscription = button->OnClick.Subscribe([&] { ++clicks; });
  auto* group = panel->AddComponent<CanvasGroup>();

  struct Case {
    const char* what;
    std::function<void()> set, reset;
  };
  // Each case applies one blocker and then takes it back, so a refusal can be traced to that
  // condition alone and the next case starts from a clickable button.
  const std::vector<Case> blockers = {
      {"button not interactable", [&] { button->interactable = false; },
       [&] { button->interactable = true; }},
      {"button disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
      {"panel inactive", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }},
      {"parent group not interactable", [&] { group->interactable = false; },
       [&] { group->interactable = true; }},
  };
  EXPECT_TRUE(button->Click());
  for (const Case& c : blockers) {
    c.set();
    EXPECT_FALSE(button->IsInteractable()) << c.what;
    EXPECT_FALSE(button->Click()) << c.what;
    c.reset();
    EXPECT_TRUE(button->Click()) << c.what;
  }
  // One click before the loop and one after each reset make 1 + 4 = 5; a refused click must not
  // reach the subscriber.
  EXPECT_EQ(clicks, 1 + static_cast<int>(blockers.size()));

  // A disabled group has no say.
  group->interactable = false;
  group->SetEnabled(false);
  EXPECT_TRUE(button->Click());
}

TEST_F(UITest, AButtonUnderAGroupThatLetsPressesThroughCannotBeTapped) {
  auto* button = item->AddComponent<Button>();
  auto* group = panel->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);  // fading in from nothing: taps land already
  EXPECT_TRUE(button->CanBeTapped());
  // This flag stops taps without making the button non-interactable, which is why the two
  // questions get different answers.
  group->blocksRaycasts = false;
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_FALSE(button->CanBeTapped());
  EXPECT_FALSE(GroupsTakePresses(button->Object()));
  group->SetEnabled(false);
  EXPECT_TRUE(button->CanBeTapped());
  button->interactable = false;
  EXPECT_FALSE(button->CanBeTapped());
}

TEST_F(UITest, EffectiveAlphaMultipliesEnabledGroupsUpTheTree) {
  auto* outer = panel->AddComponent<CanvasGroup>();
  auto* inner = item->AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.5f);
  // The item takes its own group and the panel's, 0.5 * 0.5 = 0.25, while the panel takes just its
  // own, since a child's group does not act upwards.
  EXPECT_EQ(EffectiveAlpha(*item), 0.25f);
  EXPECT_EQ(EffectiveAlpha(*panel), 0.5f);
  outer->SetEnabled(false);
  EXPECT_EQ(EffectiveAlpha(*item), 0.5f);
}

TEST_F(UITest, TextAndRectFieldsGoThroughData) {
  auto* text = item->AddComponent<UIText>();
  ASSERT_TRUE(FromJsonText(R"({"text": "FULL", "fontSize": 18, "color": [0, 1, 0, 1]})", *text,
                           registry, "text"));
  EXPECT_EQ(text->Text(), "FULL");
  EXPECT_EQ(text->fontSize, 18.0f);
  auto* rect = item->AddComponent<UIRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 0.5f};
  rect->pivot = {0, 1};
  rect->anchoredPosition = {4, -8};
  rect->size = {120, 40};
  auto* copy = panel->AddComponent<UIRect>();
  // A round trip through text into a second rect. The five fields hold different values, so two
  // fields swapped on the way would show.
  ASSERT_TRUE(FromJsonText(ToJsonText(*rect), *copy, registry, "rect"));
  EXPECT_EQ(copy->anchorMin, rect->anchorMin);
  EXPECT_EQ(copy->anchorMax, rect->anchorMax);
  EXPECT_EQ(copy->pivot, rect->pivot);
  EXPECT_EQ(copy->anchoredPosition, rect->anchoredPosition);
  EXPECT_EQ(copy->size, rect->size);
}

}  // namespace
}  // namespace platform
