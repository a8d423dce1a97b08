#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/view/camera.h"
#include "platform/view/screen.h"

namespace platform {
class Engine;
class SceneObject;
class UIRect;
}  // namespace platform

// Where the interface goes on a screen, from the UI components' plain state. Nothing draws here.
//
// Screen points run right and down from the top left corner of the window, as the window
// system has them. The canvas is the interface's own space: the reference resolution of
// 1080 x 1920 units scaled to fit the screen, y running up from the lower left corner.

struct Canvas {
  static constexpr glm::vec2 kReferenceSize = platform::Screen::kReferenceSize;

  // The canvas of a screen of the given size in points; its scale keeps the whole reference
  // resolution on the screen, so a wider or taller screen gets extra canvas on that side.
  static Canvas ForScreen(glm::vec2 screenSize);

  glm::vec2 screenSize{0.0f};
  float scale = 1.0f;  // screen points per canvas unit

  glm::vec2 size() const { return screenSize / scale; }
  glm::vec2 ToCanvas(glm::vec2 screenPoint) const;
  glm::vec2 ToScreen(glm::vec2 canvasPoint) const;
};

struct Box {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// A UIRect's rectangle in canvas units, placed in its nearest ancestor's UIRect (the whole canvas
// when there is none). On an axis where the anchors meet, the rect has its size there; where
// they are apart, it spans them and its size is added to the span (0 fits them exactly).
Box CanvasRectOf(const platform::UIRect& rect, const Canvas& canvas);
// The same rectangle in screen points.
Box ScreenRectOf(const platform::UIRect& rect, const Canvas& canvas);

enum class UiShape {
  Text,
  Bar,      // an image: a rectangle filled from the left by its fill amount
  Ring,     // a circular fill, clockwise from the top
  Warning,  // a warning sign
  Disc,     // a round image (a coin)
  Arrow,    // a marker pointing down at the place it stands over
  Check,    // a check mark in a disc
  Close,    // a close control: a cross in a disc
  Icon,     // a shop entry's picture, drawn by its sprite name
};

struct UiElement {
  UiShape shape;
  Box box;  // screen points; for world-anchored text only its centre counts
  glm::vec4 color;
  float fill = 1.0f;
  std::string text;
  std::string sprite;     // an icon's name
  float fontSize = 0.0f;  // screen points
  glm::vec4 outline{0.0f};  // a text's edge colour; a bar's edge (a selected button)
  bool worldAnchored = false;
  const platform::SceneObject* object = nullptr;
};

// An image's sprite name picks its shape: one that starts with "icon" is an icon, one that
// mentions "warning" is a warning sign, "ring" a ring filled by its fill amount, "coin" or
// "circle" a disc, "arrow" a pointing arrow, "check" a check mark, "close" a close control; any
// other is a bar.
UiShape ImageShape(const std::string& sprite);

// Sizes of world-anchored images and rings, which have no UIRect to say, in canvas units.
inline constexpr glm::vec2 kWorldBarSize{150.0f, 22.0f};
inline constexpr float kWorldRingDiameter = 90.0f;
inline constexpr float kWorldWarningSize = 80.0f;
inline constexpr glm::vec2 kWorldArrowSize{90.0f, 120.0f};

// Every UIText, UIImage and ProgressRing that is enabled on an object active in the hierarchy,
// in drawing order: world-anchored ones (no UIRect on their object; placed where the view shows
// the object) from far to near with arrows over every other, then screen-space ones in hierarchy
// order, an object's images before its text. Colours carry the alpha of the canvas groups above
// them; the image of a button that cannot be pressed is greyed. A site's price over the farm gets a
// coin before it; world-anchored labels are moved apart so that none covers another or the
// screen's interface, the player's own placed first.
std::vector<UiElement> LayoutInterface(platform::Engine& engine, const Canvas& canvas,
                                       const platform::CameraPose& view);
