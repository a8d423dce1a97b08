#pragma once

#include <optional>

#include "utilities/time_controller.h"

namespace platform {
class Engine;
}

// A phone game stops while the player is away: when the window loses focus or the app goes to
// the background, the level pauses (the pause screen shows), the game's clock stops and the
// progress is saved; on return the clock runs again and the level it paused resumes. Only the
// window uses it; headless runs never pause.
class FocusPause {
 public:
  void Lost(platform::Engine& engine);
  void Returned(platform::Engine& engine);
  bool Away() const { return _away; }

 private:
  bool _away = false;
  bool _pausedLevel = false;
  // The stopped clock, held as a freeze: the scale that comes back on return is the one set
  // while away (a real-time routine may change it), not a copy taken as the window lost focus.
  std::optional<Rodizirezar::Core::TimeController::Freeze> _clockStopped;
};
