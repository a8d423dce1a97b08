#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "app/window/interface_layout.h"
#include "platform/view/pointer_events.h"

namespace platform {
class Button;
class Component;
class Engine;
class Joystick;
}  // namespace platform

// Turns presses on the screen (a mouse button or a finger, each with its own id) into the
// interface's input. Every press is reported to the engine's touch input. A press on a button
// that can be tapped clicks it when released over it. Any other press goes to the topmost
// pointer handler under it (its up and drags follow it there), and, in the lower part of the
// screen, unless it lands on a shown interface image whose canvas groups take presses (a panel),
// works the joystick: pressed at that point, dragged, released; its points are canvas units (y
// up), so its handle range means the same on every screen. One pointer at a time owns the
// joystick; other presses pass it by.
class PointerRouter {
 public:
  using PointerId = std::int64_t;
  static constexpr float kJoystickArea = 0.6f;  // the lower fraction of the screen

  void Press(platform::Engine& engine, const Canvas& canvas, PointerId id, glm::vec2 screenPoint);
  void Move(platform::Engine& engine, const Canvas& canvas, PointerId id, glm::vec2 screenPoint);
  void Release(platform::Engine& engine, const Canvas& canvas, PointerId id, glm::vec2 screenPoint);
  // Lets go of everything without clicking, as when the window loses focus; pointer handlers get
  // their up where the pointer was last.
  void Cancel(platform::Engine& engine);

 private:
  struct StickGrab {
    PointerId id;
    platform::Joystick* joystick;
    std::weak_ptr<void> lifetime;
  };
  struct ButtonGrab {
    PointerId id;
    platform::Button* button;
    std::weak_ptr<void> lifetime;
  };
  struct HandlerGrab {
    PointerId id;
    platform::PointerHandler* handler;
    std::weak_ptr<void> lifetime;
    platform::PointerEventData last;
    bool dragging = false;
  };
  platform::Joystick* GrabbedStick() const;
  void ReleaseHandler(PointerId id, glm::vec2 pixels);

  std::optional<StickGrab> _stick;
  std::vector<ButtonGrab> _buttons;
  std::vector<HandlerGrab> _handlers;
};
