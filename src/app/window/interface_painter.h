#pragma once

#include <vector>

#include "app/window/interface_layout.h"

struct ImDrawList;
struct ImFont;

namespace platform {
class Joystick;
class LogConsole;
}  // namespace platform

// Paints the laid-out interface with Dear ImGui's draw lists: text with a dark edge, images as
// bars filled from the left, rings clockwise from the top, warning signs as triangles, coins as
// discs, and the shop's icons, check marks and close control.
void PaintInterface(ImDrawList& list, ImFont& font, const std::vector<UiElement>& elements);
// The joystick while pressed: its base at the press point and the knob where it points.
void PaintJoystick(ImDrawList& list, const platform::Joystick& joystick, const Canvas& canvas);
// The log console: the latest messages from the top of the screen down, warnings and errors
// coloured.
void PaintLogConsole(ImDrawList& list, ImFont& font, const platform::LogConsole& console,
                     const Canvas& canvas);
