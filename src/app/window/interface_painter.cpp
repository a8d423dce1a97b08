/*
 * Records shapes and text into a Dear ImGui draw list. PaintInterface walks the elements in vector
 * order and hands each to the painter for its shape, so a later element lies over an earlier one
 * where they overlap. Element painters take the box as it comes, while the joystick and the log
 * console first scale their own measures by the canvas. Nothing is kept between calls.
 */
#include "app/window/interface_painter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "app/window/palette.h"
#include "app/window/shop_icons.h"
#include "platform/core/log.h"
#include "platform/view/joystick.h"
#include "platform/view/log_console.h"

namespace {

constexpr float kPi = 3.14159265f;

// Packs the colour into eight bits a channel; values outside 0 to 1 are clamped on the way.
ImU32 Color(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 Point(glm::vec2 p) { return ImVec2(p.x, p.y); }

// Centred on a point, with a dark edge as thick as the glyphs need.
void CentredText(ImDrawList& list, ImFont& font, float size, glm::vec2 centre, glm::vec4 color,
                 glm::vec4 outline, const std::string& text) {
  if (size <= 0.5f || color.a <= 0.0f) return;
  const ImVec2 extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  // Whole pixels keep the glyphs crisp: text 101 wide centred on x = 200 would start at 149.5 and
  // is moved to 150.
  const ImVec2 at(std::round(centre.x - extent.x * 0.5f), std::round(centre.y - extent.y * 0.5f));
  // Size 40 gives an edge of 2.4 pixels; size 10 would give 0.6 and is raised to 1.
  const float edge = std::max(1.0f, size * 0.06f);
  // The edge fades along with the text: 0.85 under a text at half alpha becomes 0.425.
  outline.a *= color.a;
  // Eight copies, an eighth of a turn apart, make up the edge; the text itself must come after
  // them to lie on top.
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * 0.785398f;
    list.AddText(&font, size, ImVec2(at.x + edge * std::cos(angle), at.y + edge * std::sin(angle)),
                 Color(outline), text.c_str());
  }
  list.AddText(&font, size, at, Color(color), text.c_str());
}

void Bar(ImDrawList& list, const UiElement& e) {
  const glm::vec2 size = e.box.size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const float rounding = std::min(size.y * 0.3f, 12.0f);
  // A full bar hides its track, so the track is drawn only when some of it would show.
  if (e.fill < 1.0f) {
    const glm::vec4 track(glm::vec3(e.color) * 0.35f, e.color.a * 0.55f);
    list.AddRectFilled(Point(e.box.min), Point(e.box.max), Color(track), rounding);
  }
  if (e.fill > 0.0f) {
    // A box from x = 100 that is 200 wide ends its fill at 150 when the fill is 0.25.
    const glm::vec2 end(e.box.min.x + size.x * e.fill, e.box.max.y);
    list.AddRectFilled(Point(e.box.min), Point(end), Color(e.color), rounding);
  }
  if (e.outline.a > 0.0f) {
    // A stroke is centred on its path, so the path moves in by half the width to stay inside the
    // box: a bar 50 high has a stroke of 3 and an inset of 1.5.
    const float edge = std::clamp(size.y * 0.06f, 2.0f, 5.0f);
    const glm::vec2 inset(edge * 0.5f);
    list.AddRect(Point(e.box.min + inset), Point(e.box.max - inset), Color(e.outline), rounding,
                 0, edge);
  }
}

void Ring(ImDrawList& list, const UiElement& e) {
  const glm::vec2 size = e.box.size();
  // The 0.85 leaves room for the stroke: in a box of 100 the radius is 42.5 and the thickness
  // 12.75, so the outer edge reaches 48.9 of the 50 available.
  const float radius = std::min(size.x, size.y) * 0.5f * 0.85f;
  if (radius <= 0.5f) return;
  const float thickness = radius * 0.3f;
  const ImVec2 centre = Point(e.box.centre());
  const glm::vec4 track(glm::vec3(e.color) * 0.35f, e.color.a * 0.5f);
  list.AddCircle(centre, radius, Color(track), 48, thickness);
  if (e.fill <= 0.0f) return;
  const float top = -kPi * 0.5f;  // screen y runs down, so growing angles turn clockwise
  // Segments shrink with the arc to match the track's smoothness: a fill of 0.25 takes 12, and
  // 0.05 would take 2 but gets 4.
  const int segments = std::max(4, static_cast<int>(48 * e.fill));
  list.PathArcTo(centre, radius, top, top + 2.0f * kPi * e.fill, segments);
  list.PathStroke(Color(e.color), false, thickness);
}

void Disc(ImDrawList& list, const UiElement& e) {
  const glm::vec2 size = e.box.size();
  const float radius = std::min(size.x, size.y) * 0.5f;
  if (radius <= 0.5f) return;
  const ImVec2 centre = Point(e.box.centre());
  const glm::vec4 rim(glm::vec3(e.color) * 0.7f, e.color.a);
  // The darker disc goes down first; the smaller one over it leaves a rim 22% of the radius wide.
  list.AddCircleFilled(centre, radius, Color(rim), 40);
  list.AddCircleFilled(centre, radius * 0.78f, Color(e.color), 40);
}

void Warning(ImDrawList& list, ImFont& font, const UiElement& e) {
  const glm::vec2 size = e.box.size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const ImVec2 top(e.box.centre().x, e.box.min.y), left(e.box.min.x, e.box.max.y),
      right(e.box.max.x, e.box.max.y);
  const glm::vec4 fill(palette::kWarning * glm::vec3(e.color), e.color.a);
  glm::vec4 edge = palette::kTextOutline;
  edge.a *= e.color.a;
  list.AddTriangleFilled(top, left, right, Color(fill));
  list.AddTriangle(top, left, right, Color(edge), std::max(1.5f, size.y * 0.06f));
  // The mark sits low, where the triangle is wide: in a box 100 high the glyph line is 62 tall and
  // runs from 28 to 90.
  const glm::vec2 mark(e.box.centre().x, e.box.min.y + size.y * 0.62f);
  list.AddText(&font, size.y * 0.62f,
               ImVec2(mark.x - font.CalcTextSizeA(size.y * 0.62f, FLT_MAX, 0.0f, "!").x * 0.5f,
                      mark.y - size.y * 0.34f),
               Color(edge), "!");
}

// Pointing down: a head whose tip is at the bottom of the box under a shaft, with a dark edge.
void Arrow(ImDrawList& list, const UiElement& e) {
  const glm::vec2 size = e.box.size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const float x = e.box.centre().x, headTop = e.box.min.y + size.y * 0.45f;
  const float shaft = size.x * 0.2f;
  // The corner order matters: 0 and 2 are opposite corners of the shaft and 3 to 5 are the head,
  // as the fills below pick them by index.
  const ImVec2 outline[] = {
      {x - shaft, e.box.min.y}, {x + shaft, e.box.min.y}, {x + shaft, headTop},
      {e.box.max.x, headTop},   {x, e.box.max.y},         {e.box.min.x, headTop},
      {x - shaft, headTop},
  };
  glm::vec4 edge = palette::kTextOutline;
  edge.a *= e.color.a;
  // The outline is concave where the shaft meets the head, so it is filled as two convex pieces.
  list.AddRectFilled(outline[0], outline[2], Color(e.color));
  list.AddTriangleFilled(outline[3], outline[4], outline[5], Color(e.color));
  list.AddPolyline(outline, 7, Color(edge), ImDrawFlags_Closed, std::max(1.5f, size.x * 0.05f));
}

}  // namespace

void PaintInterface(ImDrawList& list, ImFont& font, const std::vector<UiElement>& elements) {
  for (const UiElement& e : elements) {
    switch (e.shape) {
      case UiShape::Text:
        // Only the box's centre counts for text; a long text may run past the box's sides.
        CentredText(list, font, e.fontSize, e.box.centre(), e.color, e.outline, e.text);
        break;
      case UiShape::Bar:
        Bar(list, e);
        break;
      case UiShape::Ring:
        Ring(list, e);
        break;
      case UiShape::Warning:
        Warning(list, font, e);
        break;
      case UiShape::Disc:
        Disc(list, e);
        break;
      case UiShape::Arrow:
        Arrow(list, e);
        break;
      case UiShape::Check:
        // Check marks and shop icons take just the alpha of the element's colour, so a tint does
        // not change them.
        PaintCheckMark(list, e.box.min, e.box.max, e.color.a);
        break;
      case UiShape::Close:
        PaintCross(list, e.box.min, e.box.max, Color(e.color), e.color.a);
        break;
      case UiShape::Icon:
        PaintShopIcon(list, e.sprite, e.box.min, e.box.max, e.color.a);
        break;
    }
  }
}

void PaintJoystick(ImDrawList& list, const platform::Joystick& joystick, const Canvas& canvas) {
  if (!joystick.IsPressed()) return;
  const float range = std::max(joystick.handleRange, 1.0f);
  const ImVec2 base = Point(canvas.ToScreen(joystick.PressPoint()));
  // The knob's offset is added in the joystick's own units, before the canvas converts the point
  // to the screen.
  const ImVec2 knob = Point(canvas.ToScreen(joystick.PressPoint() + joystick.Direction() * range));
  const float radius = range * canvas.scale;
  list.AddCircleFilled(base, radius, Color(palette::kJoystickBase), 48);
  list.AddCircle(base, radius, Color(palette::kJoystickKnob), 48, std::max(1.5f, radius * 0.04f));
  list.AddCircleFilled(knob, radius * 0.45f, Color(palette::kJoystickKnob), 32);
}

void PaintLogConsole(ImDrawList& list, ImFont& font, const platform::LogConsole& console,
                     const Canvas& canvas) {
  const std::vector<platform::LogRecord> records = platform::Log::Recent();
  // A negative line count becomes 0 before the unsigned cast, which would otherwise make it huge.
  // As shown never exceeds the number of records, the start index below cannot wrap: 50 records
  // with 8 lines start at 42.
  const std::size_t shown =
      std::min(records.size(), static_cast<std::size_t>(std::max(0, console.lines)));
  const float size = 28.0f * canvas.scale;
  glm::vec2 at(12.0f * canvas.scale, 180.0f * canvas.scale);  // below the hidden corner
  for (std::size_t i = records.size() - shown; i < records.size(); ++i) {
    const platform::LogRecord& record = records[i];
    const glm::vec4 color = record.level >= platform::LogLevel::Error ? glm::vec4(1, 0.4f, 0.4f, 1)
                            : record.level == platform::LogLevel::Warning
                                ? glm::vec4(1, 0.85f, 0.3f, 1)
                                : glm::vec4(0.9f, 0.9f, 0.9f, 1);
    const std::string line =
        std::string("[") + platform::LogLevelName(record.level) + "] " + record.message;
    list.AddText(&font, size, Point(at), Color(color), line.c_str(), nullptr,
                 canvas.screenSize.x - at.x * 2.0f);
    // Measured with the same wrap width as the drawing above, so a message that wraps to three
    // lines pushes the next one down by three.
    at.y += font.CalcTextSizeA(size, FLT_MAX, canvas.screenSize.x - at.x * 2.0f, line.c_str()).y;
  }
}
