#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/headless/script.h"
#include "app/headless/script_touches.h"
#include "platform/core/result.h"

class Game;

// Plays an input script against a running game, a fixed frame at a time, as a player would:
// through the joystick and taps on interface buttons only.
class ScriptRunner {
 public:
  // `stopRequested`, when given, is asked before every frame: once it says yes, the run ends
  // there (a failed Run whose StoppedEarly() is true).
  ScriptRunner(Game& game, std::string scriptName, double frameSeconds,
               std::function<bool()> stopRequested = {})
      : _game(game),
        _scriptName(std::move(scriptName)),
        _frame(frameSeconds),
        _stopRequested(std::move(stopRequested)) {}

  // Runs every line in order. Fails at the first line that fails, saying
  // "SCRIPT:LINE: what happened".
  platform::Status Run(const std::vector<script::Line>& lines);
  // The run ended because a stop was requested, not because a line failed.
  bool StoppedEarly() const { return _stoppedEarly; }

 private:
  platform::Status Execute(const script::Line& line);
  platform::Status Step();  // one frame; fails when the game stopped with an error
  bool Holds(const script::Expect& expect, std::string* actual);
  platform::Status WalkTo(const script::WalkTo& walk);
  platform::Status Press(const script::Press& press);

  Game& _game;
  std::string _scriptName;
  double _frame;
  std::function<bool()> _stopRequested;
  bool _stoppedEarly = false;
  ScriptTouches _touches;
};
