/*
 * Turns the scene tree into a flat list of elements in drawing order. Layout walks each scene's
 * roots depth first and Place emits up to an image, a ring and a text per object, each with its
 * box in screen points. Objects with a UIRect go to a screen list that keeps the walk's order; the
 * others are projected through the camera into a world list that Take sorts by depth and puts
 * first. Labels are separated last, once the elements of all scenes are known.
 */
#include "app/window/interface_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "app/window/label_placement.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/view/screen.h"
#include "platform/view/ui.h"
#include "player/player_move_controller.h"

namespace {

using platform::SceneObject;

// Ignores the case of the sprite only, so the word must be given in lower case.
bool Names(const std::string& sprite, const char* word) {
  std::string lower = sprite;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return lower.find(word) != std::string::npos;
}

constexpr glm::vec4 kCoinColor{1.0f, 0.8f, 0.18f, 1.0f};

// A site's cost label: its object's name says so ("CostText").
bool IsPrice(const SceneObject& object) { return object.Name().find("Cost") != std::string::npos; }

// Whether an element belongs to the player (its notices come before every other label).
bool OfPlayer(const UiElement& element) {
  // Starts at the element's own object and climbs to the root; an element without an object is not
  // the player's.
  for (const SceneObject* o = element.object; o; o = o->Parent())
    if (o->GetComponent<PlayerMoveController>()) return true;
  return false;
}

// Multiplies rather than replaces: a colour with alpha 0.5 under an effective alpha of 0.5 ends at
// 0.25.
glm::vec4 Faded(glm::vec4 color, const SceneObject& object) {
  color.a *= platform::EffectiveAlpha(object);
  return color;
}

// A button that takes no press looks it: its colour drained towards a dim grey.
glm::vec4 Greyed(glm::vec4 color) {
  // The weights add up to 1, so white has a grey of 1 and comes out at 0.6. Pure red has a grey of
  // 0.3 and comes out near (0.26, 0.14, 0.14). Alpha is kept.
  const float grey = glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.59f, 0.11f));
  return {glm::mix(glm::vec3(color), glm::vec3(grey), 0.8f) * 0.6f, color.a};
}

// The chosen one of a set of buttons (the tab on show) looks lit, with a light edge.
constexpr glm::vec4 kSelectedEdge{1.0f, 1.0f, 1.0f, 0.95f};
glm::vec4 Highlighted(glm::vec4 color) {
  return {glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.2f), color.a};
}

// Collects the elements of one pass. It holds references to the canvas and the view, so both must
// outlive it.
class Layout {
 public:
  Layout(const Canvas& canvas, const platform::CameraPose& view) : _canvas(canvas), _view(view) {}

  void Visit(const SceneObject& object) {
    // Returning here leaves out the whole subtree, so children need no check of their parents.
    if (!object.ActiveSelf()) return;
    Place(object);
    for (const auto& child : object.Children()) Visit(*child);
  }

  std::vector<UiElement> Take();

 private:
  void Place(const SceneObject& object);
  void Add(UiElement element, bool worldAnchored, float depth);

  const Canvas& _canvas;
  const platform::CameraPose& _view;
  struct Anchored {
    UiElement element;
    float depth;
  };
  std::vector<Anchored> _world;
  std::vector<UiElement> _screen;
};

// Emits image, ring and text in that order; both lists keep it, so an object's text is drawn over
// its own image.
void Layout::Place(const SceneObject& object) {
  const auto* rect = object.GetComponent<platform::UIRect>();
  const auto* ring = object.GetComponent<platform::ProgressRing>();
  const auto* image = object.GetComponent<platform::UIImage>();
  const auto* text = object.GetComponent<platform::UIText>();
  auto live = [](const platform::Component* c) { return c && c->IsActiveAndEnabled(); };
  if (!live(ring) && !live(image) && !live(text)) return;

  Box box;
  float depth = 0.0f;
  if (rect) {
    box = ScreenRectOf(*rect, _canvas);
  } else {
    auto projected =
        platform::WorldToScreen(_view, object.Transform().Position(), _canvas.screenSize);
    if (!projected) return;  // behind the camera
    // The projected y runs up, while screen points run down, hence the flip. The box is a single
    // point until a kind gives it a size.
    const glm::vec2 at(projected->x, _canvas.screenSize.y - projected->y);
    box = {at, at};
    depth = projected->z;
  }
  // Around the anchor point, in canvas units, for the kinds that have no rect of their own.
  auto around = [&](glm::vec2 size) {
    const glm::vec2 half = size * _canvas.scale * 0.5f;
    return Box{box.centre() - half, box.centre() + half};
  };

  if (live(image)) {
    const auto* button = object.GetComponent<platform::Button>();
    glm::vec4 color = image->color;
    // Selected is tested first, so a selected button looks lit even when it is not interactable.
    if (button && button->selected)
      color = Highlighted(color);
    else if (button && !button->IsInteractable())
      color = Greyed(color);
    UiElement e{ImageShape(image->sprite), box, Faded(color, object)};
    if (button && button->selected) e.outline = Faded(kSelectedEdge, object);
    e.fill = image->FillAmount();
    e.sprite = image->sprite;
    if (!rect) {
      switch (e.shape) {
        case UiShape::Warning:
          e.box = around(glm::vec2(kWorldWarningSize));
          break;
        case UiShape::Ring:
        case UiShape::Disc:
          e.box = around(glm::vec2(kWorldRingDiameter));
          break;
        case UiShape::Arrow:
          // Its tip on the anchor, so that it points at what stands below.
          e.box = around(kWorldArrowSize);
          // The top must move before the bottom, as size() reads both. At scale 1 with the anchor
          // at y 500, the box starts as 440 to 560; the top goes up 60 to 380, then the bottom
          // becomes 500, keeping the height of 120.
          e.box.min.y -= e.box.size().y * 0.5f;
          e.box.max.y = box.centre().y;
          break;
        default:
          e.box = around(kWorldBarSize);
          break;
      }
    }
    e.object = &object;
    Add(std::move(e), !rect, depth);
  }
  if (live(ring)) {
    UiElement e{UiShape::Ring, rect ? box : around(glm::vec2(kWorldRingDiameter)),
                Faded(ring->color, object)};
    e.fill = ring->Fill();
    e.object = &object;
    Add(std::move(e), !rect, depth);
  }
  if (live(text) && !text->text.empty()) {
    UiElement e{UiShape::Text, box, Faded(text->color, object)};
    e.text = text->text;
    // A text's own scale (a pop-up's punch) scales its glyphs.
    e.fontSize = text->fontSize * std::abs(object.Transform().LocalScale().x) * _canvas.scale;
    e.outline = glm::vec4(text->outlineColor) / 255.0f;
    e.object = &object;
    // A site's price over the farm carries a coin before it, so that it reads as a price.
    if (!rect && IsPrice(object)) {
      // With a font size of 20 the coin is 17 wide. For a text 100 wide centred at x 200, the
      // coin's centre is at 138.1 and the text moves right by 5.95, which leaves a gap of about 9
      // between them.
      const float coin = e.fontSize * 0.85f;
      const float textWidth = CoveredBox(e).size().x;
      const glm::vec2 at(box.centre().x - textWidth * 0.5f - coin * 0.7f, box.centre().y);
      UiElement icon{UiShape::Disc, {at - coin * 0.5f, at + coin * 0.5f},
                     Faded(kCoinColor, object)};
      icon.object = &object;
      e.box = Box{box.min + glm::vec2(coin * 0.35f, 0.0f), box.max + glm::vec2(coin * 0.35f, 0.0f)};
      // Added before the text with the same depth, so the stable sort keeps the two in this order.
      Add(std::move(icon), true, depth);
    }
    Add(std::move(e), !rect, depth);
  }
}

void Layout::Add(UiElement element, bool worldAnchored, float depth) {
  element.worldAnchored = worldAnchored;
  if (worldAnchored)
    _world.push_back({std::move(element), depth});
  else
    _screen.push_back(std::move(element));
}

std::vector<UiElement> Layout::Take() {
  // Far to near, and a pointing arrow over every other label; an object's own elements keep
  // their order.
  std::stable_sort(_world.begin(), _world.end(), [](const Anchored& a, const Anchored& b) {
    const bool aArrow = a.element.shape == UiShape::Arrow,
               bArrow = b.element.shape == UiShape::Arrow;
    // True when only b is the arrow, which puts other elements first whatever their depth.
    if (aArrow != bArrow) return bArrow;
    return a.depth > b.depth;
  });
  std::vector<UiElement> out;
  out.reserve(_world.size() + _screen.size());
  // World elements go first so that the screen's interface is drawn over them. The elements are
  // moved out, so a Layout can be taken only once.
  for (auto& a : _world) out.push_back(std::move(a.element));
  for (auto& e : _screen) out.push_back(std::move(e));
  return out;
}

}  // namespace

UiShape ImageShape(const std::string& sprite) {
  // The order of the tests decides when several words match: "icon_coin" is an Icon, not a Disc.
  // This test alone minds the case, so "Icon_coin" falls through to Disc.
  if (sprite.starts_with("icon")) return UiShape::Icon;
  if (Names(sprite, "warning")) return UiShape::Warning;
  if (Names(sprite, "ring")) return UiShape::Ring;
  if (Names(sprite, "coin") || Names(sprite, "circle")) return UiShape::Disc;
  if (Names(sprite, "arrow")) return UiShape::Arrow;
  if (Names(sprite, "check")) return UiShape::Check;
  if (Names(sprite, "close")) return UiShape::Close;
  return UiShape::Bar;
}

Canvas Canvas::ForScreen(glm::vec2 screenSize) {
  Canvas canvas;
  // At least one point each way, so that a window of no size does not lead to a scale of zero, by
  // which size() and ToCanvas divide.
  canvas.screenSize = glm::max(screenSize, glm::vec2(1.0f));
  canvas.scale = platform::Screen::ScaleFor(canvas.screenSize);
  return canvas;
}

// Flips y in points before dividing by the scale; ToScreen undoes the steps in reverse. On a 540 x
// 960 screen at scale 0.5, the point (270, 240) becomes (540, 1440).
glm::vec2 Canvas::ToCanvas(glm::vec2 screenPoint) const {
  return glm::vec2(screenPoint.x, screenSize.y - screenPoint.y) / scale;
}

glm::vec2 Canvas::ToScreen(glm::vec2 canvasPoint) const {
  const glm::vec2 p = canvasPoint * scale;
  return {p.x, screenSize.y - p.y};
}

Box CanvasRectOf(const platform::UIRect& rect, const Canvas& canvas) {
  const platform::CanvasBox box = platform::CanvasRectOf(rect, canvas.size());
  return {box.min, box.max};
}

Box ScreenRectOf(const platform::UIRect& rect, const Canvas& canvas) {
  const Box c = CanvasRectOf(rect, canvas);
  const glm::vec2 a = canvas.ToScreen(c.min), b = canvas.ToScreen(c.max);
  // The flip of y turns the canvas's lower corner into the larger screen y, so the corners are
  // sorted again to keep min above max on the screen.
  return {glm::min(a, b), glm::max(a, b)};
}

std::vector<UiElement> LayoutInterface(platform::Engine& engine, const Canvas& canvas,
                                       const platform::CameraPose& view) {
  Layout layout(canvas, view);
  for (platform::Scene* scene : engine.Scenes().AllScenes())
    for (const auto& root : scene->Roots()) layout.Visit(*root);
  std::vector<UiElement> elements = layout.Take();
  SeparateLabels(elements, canvas.screenSize, OfPlayer);
  return elements;
}
