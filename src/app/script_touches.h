#pragma once

#include <array>
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "app/script.h"
#include "app/window/pointer_router.h"
#include "platform/core/result.h"

namespace platform {
class Engine;
}

// The fingers of an input script on the headless screen: presses, drags and lifts go through the
// same router as the window's, so they reach buttons, the joystick and the interface's pointer
// handlers as a player's fingers do.
class ScriptTouches {
 public:
  // The headless screen: a phone's, portrait.
  static constexpr glm::vec2 kScreenPixels{1080.0f, 1920.0f};
  static constexpr float kScreenDpi = 420.0f;

  // Plays one touch line; `step` advances one frame.
  platform::Status Play(platform::Engine& engine, const script::Touch& touch, double frameSeconds,
                        const std::function<platform::Status()>& step);

 private:
  // Screen points (y down) of a fraction of the screen (y up).
  glm::vec2 PointOf(float x, float y) const;

  Canvas _canvas = Canvas::ForScreen(kScreenPixels);
  PointerRouter _router;
  std::array<std::optional<glm::vec2>, 2> _down;  // where each finger is, while down
};
