#include "app/window/label_placement.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene_object.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

constexpr glm::vec2 kScreen{540.0f, 960.0f};

UiElement Label(const std::string& text, glm::vec2 at, const SceneObject* object) {
  UiElement e{UiShape::Text, {at, at}, glm::vec4(1.0f)};
  e.text = text;
  e.fontSize = 20.0f;
  e.worldAnchored = true;
  e.object = object;
  return e;
}

bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class LabelPlacementTest : public EngineFixture {
 protected:
  void SetUp() override {
    Scene& scene = OpenScene("Farm");
    price = scene.CreateObject("Site")->CreateChild("CostLabel")->CreateChild("CostText");
    max = scene.CreateObject("Player")->CreateChild("MaxNotification");
    label = scene.CreateObject("Storage")->CreateChild("Label");
  }
  SceneObject *price = nullptr, *max = nullptr, *label = nullptr;
};

// A price under the player's notice: the notice keeps its place, the price moves off it.
TEST_F(LabelPlacementTest, ThePlayersNoticeStaysAndThePriceMovesAside) {
  std::vector<UiElement> elements = {Label("80", {200, 400}, price),
                                     Label("MAX", {205, 405}, max)};
  SeparateLabels(elements, kScreen, [&](const UiElement& e) { return e.object == max; });
  EXPECT_EQ(elements[1].box.centre(), glm::vec2(205, 405));
  EXPECT_FALSE(Overlap(CoveredBox(elements[0]), CoveredBox(elements[1])));
  EXPECT_EQ(elements[0].box.centre().x, 200.0f);  // moved up or down only
}

// A label under the coin panel moves out from under it; the panel stays.
TEST_F(LabelPlacementTest, LabelsLeaveTheScreensInterfaceFree) {
  UiElement panel{UiShape::Bar, {{180, 20}, {360, 75}}, glm::vec4(0, 0, 0, 0.8f)};
  std::vector<UiElement> elements = {Label("40", {270, 50}, price), panel};
  SeparateLabels(elements, kScreen, [](const UiElement&) { return false; });
  EXPECT_FALSE(Overlap(CoveredBox(elements[0]), panel.box));
  EXPECT_GE(elements[0].box.min.y, 0.0f);
  EXPECT_EQ(elements[1].box.min, panel.box.min);
}

// A text and the bar it sits on are siblings of one label: they move together or not at all.
TEST_F(LabelPlacementTest, ATextAndItsBarMoveTogether) {
  UiElement bar{UiShape::Bar, {{170, 390}, {230, 400}}, glm::vec4(1.0f)};
  bar.worldAnchored = true;
  bar.object = label->CreateChild("Fill");
  std::vector<UiElement> elements = {bar, Label("1/10", {200, 395}, label->CreateChild("Text")),
                                     Label("MAX", {200, 398}, max)};
  SeparateLabels(elements, kScreen, [&](const UiElement& e) { return e.object == max; });
  const float moved = elements[0].box.centre().y - 395.0f;
  EXPECT_NE(moved, 0.0f);
  EXPECT_FLOAT_EQ(elements[1].box.centre().y - 395.0f, moved);
}

}  // namespace
}  // namespace platform::test
