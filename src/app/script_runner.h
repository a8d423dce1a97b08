#pragma once

#include <string>
#include <vector>

#include "app/script.h"
#include "platform/core/result.h"

class Game;

// Plays an input script against a running game, a fixed frame at a time, as a player would:
// through the joystick only.
class ScriptRunner {
 public:
  ScriptRunner(Game& game, std::string scriptName, double frameSeconds)
      : _game(game), _scriptName(std::move(scriptName)), _frame(frameSeconds) {}

  // Runs every line in order. Fails at the first line that fails, saying
  // "SCRIPT:LINE: what happened".
  platform::Status Run(const std::vector<script::Line>& lines);

 private:
  platform::Status Execute(const script::Line& line);
  platform::Status Step();  // one frame; fails when the game stopped with an error
  bool Holds(const script::Expect& expect, std::string* actual);
  platform::Status WalkTo(const script::WalkTo& walk);

  Game& _game;
  std::string _scriptName;
  double _frame;
};
