#pragma once

#include <string>
#include <vector>

#include "app/script.h"

class Game;

// Plays an input script against a running game, a fixed frame at a time, as a player would:
// through the joystick only.
class ScriptRunner {
 public:
  ScriptRunner(Game& game, std::string scriptName, double frameSeconds)
      : _game(game), _scriptName(std::move(scriptName)), _frame(frameSeconds) {}

  // Runs every line in order. On the first failure returns false with *error saying
  // "SCRIPT:LINE: what happened".
  bool Run(const std::vector<script::Line>& lines, std::string* error);

 private:
  bool Execute(const script::Line& line, std::string* why);
  bool Step(std::string* why);  // one frame; false when the game stopped with an error
  bool Holds(const script::Expect& expect, std::string* actual);
  bool WalkTo(const script::WalkTo& walk, std::string* why);

  Game& _game;
  std::string _scriptName;
  double _frame;
};
