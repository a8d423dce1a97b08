#pragma once

#include <array>
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "app/headless/script.h"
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
  // The headless screen's density: the engine's screen (540 x 960 points unless a front end says
  // otherwise) as a phone of 2.6 inches by 4.6.
  static constexpr float kScreenDpi = 210.0f;

  // Plays one touch line; `step` advances one frame.
  platform::Status Play(platform::Engine& engine, const script::Touch& touch, double frameSeconds,
                        const std::function<platform::Status()>& step);

 private:
  // Screen points (y down) of a fraction of the screen (y up).
  glm::vec2 PointOf(float x, float y) const;

  Canvas _canvas;
  PointerRouter _router;
  std::array<std::optional<glm::vec2>, 2> _down;  // where each finger is, while down
};
