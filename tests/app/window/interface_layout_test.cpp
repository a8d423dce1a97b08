/*
 * Builds small scenes and checks the flat list of shapes and texts that LayoutInterface makes of
 * them for a 540 x 960 screen. The tests go from the canvas scale, through rects resolved against
 * their parents, to the order, shape and colour of the finished elements. Canvas rects have y up
 * and element boxes have y down, so many expected numbers are halved and flipped. Layout reads the
 * engine as it stands, so a test sets up its objects completely before calling it.
 */
#include "app/window/interface_layout.h"

#include <gtest/gtest.h>

#include "platform/view/ui.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

// Compares within a thousandth, because anchors, pivot and scale go through float arithmetic. The
// text names the box in a failure, since the helper's own lines are the ones reported.
void ExpectBox(const Box& actual, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(actual.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(actual.max.y, max.y, 1e-3f) << what;
}

TEST(CanvasTest, TheReferenceResolutionFitsTheScreen) {
  const Canvas phone = Canvas::ForScreen({540, 960});
  // 540 / 1080 and 960 / 1920 both give 0.5, so the canvas is exactly the reference size.
  EXPECT_FLOAT_EQ(phone.scale, 0.5f);
  EXPECT_EQ(phone.size(), glm::vec2(1080, 1920));
  // A square window keeps the whole height; the canvas grows sideways.
  const Canvas square = Canvas::ForScreen({960, 960});
  // The width would allow 960 / 1080 = 0.89 and the height 960 / 1920 = 0.5. The smaller scale
  // wins, which makes the canvas 960 / 0.5 = 1920 wide.
  EXPECT_FLOAT_EQ(square.scale, 0.5f);
  EXPECT_EQ(square.size(), glm::vec2(1920, 1920));
  // Canvas y runs up from the bottom, screen y down from the top.
  EXPECT_EQ(phone.ToCanvas({0, 960}), glm::vec2(0, 0));
  // Across, 270 / 0.5 = 540; up, (960 - 0) / 0.5 = 1920, the top of the canvas.
  EXPECT_EQ(phone.ToCanvas({270, 0}), glm::vec2(540, 1920));
  EXPECT_EQ(phone.ToScreen(phone.ToCanvas({12, 34})), glm::vec2(12, 34));
}

class InterfaceLayoutTest : public EngineFixture {
 protected:
  void SetUp() override {
    scene = &OpenScene("Main");
    view.position = {0, 0, -10};  // looking along +z at the origin
  }
  // Anchors are fractions of the parent's box, or of the whole canvas without a parent rect. The
  // position moves the pivot from the anchor in canvas units, and the size is added to whatever
  // the anchors span.
  UIRect* AddRect(SceneObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                  glm::vec2 position, glm::vec2 size) {
    auto* rect = object->AddComponent<UIRect>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->size = size;
    return rect;
  }
  std::vector<UiElement> Layout() { return LayoutInterface(*engine, phone, view); }

  Scene* scene = nullptr;
  CameraPose view;
  const Canvas phone = Canvas::ForScreen({540, 960});
};

TEST_F(InterfaceLayoutTest, RectsArePlacedByAnchorsPivotAndSizeInTheirParents) {
  SceneObject* corner = scene->CreateObject("Corner");
  UIRect* topLeft = AddRect(corner, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 80});
  // The anchor (0, 1) is the canvas point (0, 1920), so the pivot, here the top left corner, lands
  // on (20, 1890). The size then reaches right to 220 and down to 1810. On the screen the top edge
  // is (1920 - 1890) * 0.5 = 15 points down.
  ExpectBox(CanvasRectOf(*topLeft, phone), {20, 1810}, {220, 1890}, "canvas units");
  ExpectBox(ScreenRectOf(*topLeft, phone), {10, 15}, {110, 55}, "screen points");

  UIRect* full = AddRect(scene->CreateObject("Full"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ExpectBox(ScreenRectOf(*full, phone), {0, 0}, {540, 960}, "stretched over the screen");

  // A strip across the bottom with margins: stretched in x (size adds to the span), fixed in y.
  UIRect* strip =
      AddRect(scene->CreateObject("Strip"), {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-40, 100});
  // The anchors span 1080 and the size adds -40, so the strip is 1040 wide about x 540: 20 to
  // 1060. Its anchors meet in y, so there the size alone gives the height of 100.
  ExpectBox(CanvasRectOf(*strip, phone), {20, 50}, {1060, 150}, "strip");

  // Inside its parent: a centred panel, and a badge at the panel's top right corner.
  SceneObject* panel = scene->CreateObject("Panel");
  AddRect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  UIRect* badge =
      AddRect(panel->CreateChild("Badge"), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
  // The panel covers 340..740 x 760..1160, so its top right corner is (740, 1160). The badge's own
  // top right corner sits 10 inside that, at (730, 1150).
  ExpectBox(CanvasRectOf(*badge, phone), {630, 1050}, {730, 1150}, "badge in its panel");
}

TEST_F(InterfaceLayoutTest, ElementsWithoutARectFollowTheirObjectOnTheViewAndComeFirst) {
  SceneObject* hud = scene->CreateObject("Hud");
  AddRect(hud, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {360, 110});
  hud->AddComponent<UIImage>()->color = {0.1f, 0.1f, 0.1f, 0.75f};
  auto* coins = hud->AddComponent<UIText>();
  coins->text = "50";
  coins->fontSize = 64;

  SceneObject* label = scene->CreateObject("Label");
  label->Transform().SetPosition({2, 1, -2});
  label->AddComponent<UIText>()->text = "FULL";
  auto* fill = label->AddComponent<UIImage>();
  fill->SetFillAmount(0.25f);
  SceneObject* sign = scene->CreateObject("Sign");
  sign->AddComponent<UIImage>()->sprite = "WarningIcon";
  sign->AddComponent<ProgressRing>()->SetFill(0.5f);
  // Behind the camera, inactive or disabled: not shown.
  SceneObject* behind = scene->CreateObject("Behind");
  behind->Transform().SetPosition({0, 0, -20});
  behind->AddComponent<UIText>()->text = "behind";
  SceneObject* hidden = scene->CreateObject("Hidden");
  hidden->AddComponent<UIText>()->text = "hidden";
  hidden->SetActive(false);
  auto* off = scene->CreateObject("Off")->AddComponent<UIText>();
  off->text = "off";
  off->SetEnabled(false);

  const std::vector<UiElement> elements = Layout();
  // Two elements each for the sign, the label and the HUD; the three objects that are not shown
  // add none.
  ASSERT_EQ(elements.size(), 6u);
  // The label is nearer than the sign at the origin, so drawn after it.
  EXPECT_EQ(elements[0].shape, UiShape::Warning);
  EXPECT_EQ(elements[1].shape, UiShape::Ring);
  EXPECT_FLOAT_EQ(elements[1].fill, 0.5f);
  EXPECT_EQ(elements[2].shape, UiShape::Bar);
  EXPECT_FLOAT_EQ(elements[2].fill, 0.25f);
  EXPECT_EQ(elements[3].text, "FULL");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(elements[i].worldAnchored) << i;

  const glm::vec3 projected = *WorldToScreen(view, {2, 1, -2}, phone.screenSize);
  // WorldToScreen measures y up from the bottom while element boxes measure it down from the top,
  // hence the flip before comparing.
  const glm::vec2 expected(projected.x, 960.0f - projected.y);
  EXPECT_NEAR(glm::distance(elements[3].box.centre(), expected), 0.0f, 1e-3f);
  EXPECT_GT(expected.x, 270.0f);
  EXPECT_LT(expected.y, 480.0f) << "above the centre is up the screen";
  // The expected width has no distance in it: a world bar has a size in canvas units, turned into
  // points by the scale.
  EXPECT_NEAR(elements[2].box.size().x, kWorldBarSize.x * phone.scale, 1e-3f);

  // The HUD: its panel, then its text on top, in its rect at the top of the screen.
  EXPECT_EQ(elements[4].shape, UiShape::Bar);
  EXPECT_EQ(elements[5].text, "50");
  EXPECT_FALSE(elements[5].worldAnchored);
  // The rect hangs 40 below the top centre (540, 1920): 360..720 x 1770..1880 on the canvas.
  // Halved and flipped, that is 180..360 x 20..75.
  ExpectBox(elements[5].box, {180, 20}, {360, 75}, "coins");
  EXPECT_FLOAT_EQ(elements[5].fontSize, 32.0f);
}

TEST_F(InterfaceLayoutTest, APointingArrowIsDrawnOverNearerLabelsWithItsTipOnItsObject) {
  SceneObject* pointer = scene->CreateObject("Pointer");
  pointer->Transform().SetPosition({0, 0, 5});  // farther than the label
  pointer->AddComponent<UIImage>()->sprite = "pointer-arrow";
  SceneObject* label = scene->CreateObject("Label");
  label->AddComponent<UIText>()->text = "3/10";

  const std::vector<UiElement> elements = Layout();
  ASSERT_EQ(elements.size(), 2u);
  // Going by distance alone, the arrow at depth 15 would be drawn before the label at depth 10,
  // and the label could cover it. Arrows are therefore an exception to the far-to-near order.
  EXPECT_EQ(elements[0].text, "3/10");
  ASSERT_EQ(elements[1].shape, UiShape::Arrow);
  const glm::vec3 projected = *WorldToScreen(view, {0, 0, 5}, phone.screenSize);
  const glm::vec2 tip(projected.x, 960.0f - projected.y);
  EXPECT_NEAR(elements[1].box.max.y, tip.y, 1e-3f) << "the tip, at the bottom, is on the object";
  EXPECT_NEAR(elements[1].box.centre().x, tip.x, 1e-3f);
  EXPECT_NEAR(elements[1].box.size().y, kWorldArrowSize.y * phone.scale, 1e-3f);
}

TEST_F(InterfaceLayoutTest, CanvasGroupsFadeWhatIsBelowThem) {
  SceneObject* group = scene->CreateObject("Group");
  group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  SceneObject* child = group->CreateChild("Child");
  AddRect(child, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* image = child->AddComponent<UIImage>();
  image->color = {1, 1, 1, 0.8f};
  image->sprite = "coin";
  const std::vector<UiElement> elements = Layout();
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].shape, UiShape::Disc);
  // The group sits on the parent and the image on the child, so the alphas multiply down the
  // hierarchy: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(elements[0].color.a, 0.4f);
}

TEST_F(InterfaceLayoutTest, AButtonLooksChosenTakingPressesOrGreyed) {
  struct Case {
    bool interactable, selected;
  };
  const glm::vec4 blue{0.2f, 0.5f, 0.9f, 1.0f};
  std::vector<const SceneObject*> tabs;
  // The last case is both chosen and not interactable, which settles which look wins: a chosen tab
  // must not be greyed just because it takes no press.
  for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}}) {
    SceneObject* tab = scene->CreateObject("Tab");
    AddRect(tab, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    tab->AddComponent<UIImage>()->color = blue;
    auto* button = tab->AddComponent<Button>();
    button->interactable = c.interactable;
    button->selected = c.selected;
    tabs.push_back(tab);
  }
  const std::vector<UiElement> elements = Layout();
  std::vector<UiElement> seen;
  // Elements are picked by the object they came from, so the checks follow the order of the cases
  // and do not depend on how LayoutInterface orders sibling tabs.
  for (const SceneObject* tab : tabs)
    for (const UiElement& e : elements)
      if (e.object == tab) seen.push_back(e);
  ASSERT_EQ(seen.size(), 3u);
  const auto brightness = [](const UiElement& e) { return e.color.r + e.color.g + e.color.b; };
  EXPECT_EQ(seen[0].color, blue) << "a button that takes presses has its own colour";
  EXPECT_EQ(seen[0].outline.a, 0.0f);
  EXPECT_LT(brightness(seen[1]), brightness(seen[0])) << "one that takes none is greyed";
  EXPECT_EQ(seen[1].outline.a, 0.0f);
  EXPECT_GT(brightness(seen[2]), brightness(seen[0]))
      << "the chosen one is lit, though it takes no press";
  EXPECT_GT(seen[2].outline.a, 0.5f);
}

}  // namespace
}  // namespace platform::test
