#pragma once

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
  double _timeScale = 1.0;
};
