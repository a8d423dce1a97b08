/*
 * Paints small pictures into an ImGui draw list out of rectangles, discs, lines and triangles. The
 * entry points make a Pen for the target box, which turns unit-square coordinates into pixels and
 * fades colours, and then lay shapes down from back to front. Later shapes cover earlier ones, so
 * the order of calls is part of each picture. Nothing is kept between calls, and an alpha of zero
 * or less draws nothing.
 */
#include "app/window/shop_icons.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>
#include <imgui.h>

namespace {

// Shapes in a unit square: (0, 0) the icon's top left, (1, 1) its bottom right.
class Pen {
 public:
  // The box's shorter side is the unit, so pictures keep their proportions: a box of 60 by 40
  // gives a size of 40 and moves the left edge in by 10.
  Pen(ImDrawList& list, glm::vec2 min, glm::vec2 max, float alpha)
      : _list(list), _min(min), _size(std::min(max.x - min.x, max.y - min.y)), _alpha(alpha) {
    _min += (max - min - glm::vec2(_size)) * 0.5f;  // square, centred in the box
  }

  ImVec2 At(float x, float y) const { return ImVec2(_min.x + x * _size, _min.y + y * _size); }
  float Len(float u) const { return u * _size; }
  // Fades through the colour's own alpha, so a half-clear colour at alpha 0.5 comes out at a
  // quarter.
  ImU32 Col(glm::vec4 c) const {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * _alpha));
  }

  void Rect(float x0, float y0, float x1, float y1, glm::vec4 c, float round = 0.0f) {
    _list.AddRectFilled(At(x0, y0), At(x1, y1), Col(c), Len(round));
  }
  void Disc(float x, float y, float r, glm::vec4 c) {
    _list.AddCircleFilled(At(x, y), Len(r), Col(c), 32);
  }
  void Line(float x0, float y0, float x1, float y1, float width, glm::vec4 c) {
    _list.AddLine(At(x0, y0), At(x1, y1), Col(c), Len(width));
  }
  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, glm::vec4 c) {
    _list.AddTriangleFilled(At(x0, y0), At(x1, y1), At(x2, y2), Col(c));
  }

  // A battery standing upright, centred at (x, y).
  void Battery(float x, float y, float w, float h) {
    const glm::vec4 body{0.3f, 0.78f, 0.35f, 1}, cap{0.85f, 0.85f, 0.8f, 1};
    // The cap rises a tenth of h above the body and reaches 0.01 into it, so no gap shows; the
    // body is painted over that overlap.
    Rect(x - w * 0.25f, y - h * 0.5f - h * 0.1f, x + w * 0.25f, y - h * 0.5f + 0.01f, cap, 0.01f);
    Rect(x - w * 0.5f, y - h * 0.5f, x + w * 0.5f, y + h * 0.5f, body, w * 0.15f);
    Rect(x - w * 0.5f, y + h * 0.1f, x + w * 0.5f, y + h * 0.5f, {0.2f, 0.6f, 0.27f, 1}, w * 0.15f);
  }
  // Head and shoulders, centred at x with the head at y, in a shirt and a cap of its colours.
  void Person(float x, float y, float s, glm::vec4 shirt, glm::vec4 cap) {
    // Shirt, head, cap and peak, back to front. With s at 1 and y at 0.32 the shirt runs from 0.46
    // to 0.82; the peak points right.
    Rect(x - 0.2f * s, y + 0.14f * s, x + 0.2f * s, y + 0.5f * s, shirt, 0.12f * s);
    Disc(x, y, 0.13f * s, {0.96f, 0.8f, 0.65f, 1});
    Rect(x - 0.14f * s, y - 0.15f * s, x + 0.14f * s, y - 0.04f * s, cap, 0.05f * s);
    Rect(x, y - 0.08f * s, x + 0.2f * s, y - 0.03f * s, cap, 0.02f * s);
  }
  void Bolt(float x, float y, float s) {
    const glm::vec4 c{1.0f, 0.82f, 0.15f, 1};
    // Two slivers, each the other turned half round about (x, y); they overlap from 0.05 * s above
    // it to 0.05 * s below, which joins them into a zigzag.
    Triangle(x + 0.05f * s, y - 0.3f * s, x - 0.15f * s, y + 0.05f * s, x + 0.02f * s, y + 0.05f * s,
             c);
    Triangle(x - 0.02f * s, y - 0.05f * s, x + 0.15f * s, y - 0.05f * s, x - 0.05f * s, y + 0.3f * s,
             c);
  }
  void Coin(float x, float y, float r) {
    Disc(x, y, r, {0.85f, 0.6f, 0.1f, 1});
    Disc(x, y, r * 0.75f, {1.0f, 0.8f, 0.2f, 1});
  }
  void Plus(float x, float y, float r, glm::vec4 c) {
    Line(x - r, y, x + r, y, r * 0.45f, c);
    Line(x, y - r, x, y + r, r * 0.45f, c);
  }

 private:
  ImDrawList& _list;
  glm::vec2 _min;
  float _size;
  float _alpha;
};

const glm::vec4 kTile{0.93f, 0.95f, 1.0f, 1}, kWhite{1, 1, 1, 1};
const glm::vec4 kCashierShirt{0.55f, 0.35f, 0.8f, 1}, kHelperShirt{0.2f, 0.5f, 0.9f, 1},
    kHelperCap{1.0f, 0.55f, 0.15f, 1}, kRepairerShirt{0.95f, 0.45f, 0.15f, 1},
    kHelmet{1.0f, 0.85f, 0.2f, 1}, kSteel{0.55f, 0.6f, 0.68f, 1};
const glm::vec4 kSolar{0.18f, 0.35f, 0.8f, 1}, kTower{0.45f, 0.5f, 0.58f, 1},
    kLock{0.95f, 0.7f, 0.15f, 1}, kLockHole{0.35f, 0.25f, 0.1f, 1};

}  // namespace

void PaintShopIcon(ImDrawList& list, const std::string& name, glm::vec2 min, glm::vec2 max,
                   float alpha) {
  if (alpha <= 0.0f) return;
  Pen pen(list, min, max, alpha);
  if (name == "icon_lock") {  // worn over another picture: no tile of its own
    pen.Line(0.32f, 0.45f, 0.32f, 0.3f, 0.1f, kSteel);
    pen.Line(0.68f, 0.45f, 0.68f, 0.3f, 0.1f, kSteel);
    pen.Line(0.3f, 0.24f, 0.7f, 0.24f, 0.1f, kSteel);
    // Painted after the shackle to hide its lower ends, which reach down to 0.45 while the body
    // starts at 0.42.
    pen.Rect(0.18f, 0.42f, 0.82f, 0.9f, kLock, 0.1f);
    pen.Disc(0.5f, 0.62f, 0.07f, kLockHole);
    pen.Rect(0.47f, 0.64f, 0.53f, 0.78f, kLockHole);
    return;
  }
  pen.Rect(0, 0, 1, 1, kTile, 0.18f);
  if (name == "icon_solar_field") {
    pen.Line(0.5f, 0.6f, 0.5f, 0.86f, 0.06f, kSteel);
    // The slanted panel is two triangles sharing the diagonal from bottom left to top right; the
    // lines in the tile's colour then look like gaps between cells.
    pen.Triangle(0.22f, 0.62f, 0.78f, 0.62f, 0.86f, 0.22f, kSolar);
    pen.Triangle(0.22f, 0.62f, 0.86f, 0.22f, 0.3f, 0.22f, kSolar);
    pen.Line(0.26f, 0.42f, 0.82f, 0.42f, 0.03f, kTile);
    pen.Line(0.54f, 0.22f, 0.5f, 0.62f, 0.03f, kTile);
  } else if (name == "icon_windmill") {
    pen.Triangle(0.46f, 0.4f, 0.54f, 0.4f, 0.58f, 0.9f, kTower);
    pen.Triangle(0.46f, 0.4f, 0.58f, 0.9f, 0.42f, 0.9f, kTower);
    pen.Line(0.5f, 0.36f, 0.5f, 0.08f, 0.09f, kTower);
    pen.Line(0.5f, 0.36f, 0.26f, 0.5f, 0.09f, kTower);
    pen.Line(0.5f, 0.36f, 0.74f, 0.5f, 0.09f, kTower);
    // The hub comes last to cover the place where the blades meet.
    pen.Disc(0.5f, 0.36f, 0.06f, kSteel);
  } else if (name == "icon_capacity") {
    // Centres at 0.22, 0.44 and 0.66; a width of 0.17 leaves 0.05 between neighbours.
    for (int i = 0; i < 3; ++i) pen.Battery(0.22f + 0.22f * i, 0.62f, 0.17f, 0.42f);
    pen.Triangle(0.72f, 0.3f, 0.9f, 0.3f, 0.81f, 0.12f, kHelperShirt);
    pen.Rect(0.77f, 0.3f, 0.85f, 0.45f, kHelperShirt);
  } else if (name == "icon_cashier") {
    pen.Person(0.42f, 0.32f, 1.0f, kCashierShirt, kCashierShirt);
    pen.Coin(0.74f, 0.7f, 0.16f);
  } else if (name == "icon_cashier_speed") {
    pen.Coin(0.38f, 0.55f, 0.24f);
    pen.Bolt(0.72f, 0.45f, 1.0f);
  } else if (name == "icon_helper") {
    pen.Person(0.4f, 0.32f, 1.0f, kHelperShirt, kHelperCap);
    pen.Battery(0.76f, 0.66f, 0.16f, 0.34f);
  } else if (name == "icon_helpers_capacity") {
    pen.Battery(0.32f, 0.6f, 0.2f, 0.48f);
    pen.Battery(0.58f, 0.6f, 0.2f, 0.48f);
    pen.Plus(0.8f, 0.28f, 0.1f, kHelperShirt);
  } else if (name == "icon_helpers_speed") {
    pen.Person(0.36f, 0.32f, 0.9f, kHelperShirt, kHelperCap);
    pen.Bolt(0.74f, 0.5f, 0.9f);
  } else if (name == "icon_repairer") {
    pen.Person(0.36f, 0.32f, 0.9f, kRepairerShirt, kHelmet);
    pen.Line(0.6f, 0.82f, 0.84f, 0.5f, 0.08f, kSteel);
    pen.Disc(0.86f, 0.46f, 0.09f, kSteel);
    // A disc in the tile's colour bites a notch out of the tool's head.
    pen.Disc(0.89f, 0.42f, 0.04f, kTile);
  } else {
    // An unknown name is no error: it gets a grey disc on the tile.
    pen.Disc(0.5f, 0.5f, 0.25f, {0.7f, 0.74f, 0.82f, 1});
  }
}

void PaintCheckMark(ImDrawList& list, glm::vec2 min, glm::vec2 max, float alpha) {
  if (alpha <= 0.0f) return;
  Pen pen(list, min, max, alpha);
  pen.Disc(0.5f, 0.5f, 0.48f, {0.2f, 0.65f, 0.3f, 1});
  pen.Disc(0.5f, 0.5f, 0.42f, {0.3f, 0.8f, 0.4f, 1});
  // The two strokes overlap a little near (0.43, 0.7), so the corner of the tick has no gap.
  pen.Line(0.27f, 0.52f, 0.44f, 0.7f, 0.1f, kWhite);
  pen.Line(0.42f, 0.7f, 0.75f, 0.33f, 0.1f, kWhite);
}

void PaintCross(ImDrawList& list, glm::vec2 min, glm::vec2 max, unsigned int discColor,
                float alpha) {
  if (alpha <= 0.0f) return;
  Pen pen(list, min, max, alpha);
  // Goes to the list directly, since discColor is already packed; alpha acts on the white strokes
  // only.
  list.AddCircleFilled(pen.At(0.5f, 0.5f), pen.Len(0.48f), discColor, 32);
  pen.Line(0.32f, 0.32f, 0.68f, 0.68f, 0.1f, kWhite);
  pen.Line(0.68f, 0.32f, 0.32f, 0.68f, 0.1f, kWhite);
}
