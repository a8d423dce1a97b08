/*
 * Plays the press, drag and release lines of a script as pointer events on the engine's current
 * screen. Play refreshes the canvas, turns the script's fractions into points and sends them to
 * the router, running frames through the caller's `step`. _down carries each finger's position
 * from one line to the next, so a press must come before a drag or release, and a second press
 * needs a release first.
 */
#include "app/headless/script_touches.h"

#include <cmath>

#include <glm/common.hpp>

#include "platform/core/engine.h"
#include "platform/view/screen.h"
#include "platform/view/touch_input.h"

// Uses the canvas Play has just set. On a 540 x 960 screen, (0.25, 0.75) becomes (135, 240): y is
// flipped.
glm::vec2 ScriptTouches::PointOf(float x, float y) const {
  return {x * _canvas.screenSize.x, (1.0f - y) * _canvas.screenSize.y};
}

platform::Status ScriptTouches::Play(platform::Engine& engine, const script::Touch& touch,
                                     double frameSeconds,
                                     const std::function<platform::Status()>& step) {
  // The fingers press on the screen the engine has now.
  const glm::vec2 size = engine.System<platform::Screen>().Size();
  _canvas = Canvas::ForScreen(size);
  auto& touches = engine.System<platform::TouchInput>();
  if (touches.ScreenSize() != size) touches.SetScreen(size, kScreenDpi);
  const char* finger = touch.finger == 0 ? "the first finger" : "the second finger";
  std::optional<glm::vec2>& down = _down[static_cast<std::size_t>(touch.finger)];
  const PointerRouter::PointerId id = touch.finger;
  switch (touch.kind) {
    case script::Touch::Kind::Press: {
      if (down) return platform::Fail(std::string(finger) + " is down already (release it first)");
      down = PointOf(touch.x, touch.y);
      _router.Press(engine, _canvas, id, *down);
      return step();
    }
    case script::Touch::Kind::Drag: {
      if (!down) return platform::Fail(std::string(finger) + " is not down (touch first)");
      const glm::vec2 from = *down, to = PointOf(touch.x, touch.y);
      // At least one frame, so a drag of 0 s jumps to its end in a single move; 0.5 s at 1/60 s a
      // frame makes 30.
      const long frames = std::max(1L, std::lround(touch.seconds / frameSeconds));
      for (long i = 1; i <= frames; ++i) {
        // Stored on each frame, so a drag cut short by a failed step leaves the finger where it
        // was last moved.
        down = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames));
        _router.Move(engine, _canvas, id, *down);
        if (platform::Status stepped = step(); !stepped) return stepped;
      }
      return {};
    }
    case script::Touch::Kind::Release: {
      if (!down) return platform::Fail(std::string(finger) + " is not down");
      _router.Release(engine, _canvas, id, *down);
      down.reset();
      return step();
    }
  }
  return {};
}
