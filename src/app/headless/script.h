#pragma once

#include <array>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "app/headless/json_path.h"
#include "platform/core/result.h"

// An input script for the headless runner, one command a line ('#' starts a comment line):
//   stick X Y S             hold the joystick at (X, Y) for S seconds of game time, then release
//   walk-to NAME [TIMEOUT]  steer the joystick towards the object until the player stands in its
//                           trigger zone; fails after TIMEOUT seconds (default 60)
//   wait S                  let S seconds of game time pass
//   wait-until KEY OP VALUE [TIMEOUT]
//                           let time pass until the state dump's KEY compares true (default 60 s)
//   dump FILE               write the state dump to FILE (- for standard output)
//   press PATH              tap the interface button at that object path; fails unless it is
//                           shown, interactable and under canvas groups that take presses
//   expect KEY OP VALUE     fail unless the state dump's KEY (a path like plants[1].built)
//                           compares true with VALUE; OP is one of == != < <= > >=
//   level ACTION            ask the level manager, as a debug console would: start, pause,
//                           resume, win, lose, complete, restart, next or previous
//   level progress P        set the level's progress to P (0 to 1)
//   touch X Y / touch2 X Y  put the first (second) finger down at a point of the screen (fractions
//                           0..1, x right, y up from the lower left corner); one frame
//   drag X Y [S] / drag2 X Y [S]
//                           move that finger there in a straight line over S seconds (one frame
//                           when not given)
//   release / release2      lift that finger where it is; one frame
namespace script {

struct Stick {
  float x, y;
  double seconds;
};
struct WalkTo {
  std::string target;
  double timeout;
};
struct Wait {
  double seconds;
};
struct Expect {
  std::string key;
  CompareOp op;
  std::string valueText;
};
struct WaitUntil {
  Expect condition;
  double timeout;
};
struct Dump {
  std::string file;
};
struct Press {
  std::string path;
};

enum class LevelAction { Start, Pause, Resume, Win, Lose, Complete, Restart, Next, Previous, Progress };
struct Level {
  LevelAction action;
  float progress = 0.0f;  // for Progress only
};

enum class SkinAction { Next, Previous, Random, Color, Save, Reset };
struct Skin {
  SkinAction action;
  std::string tag;                // for Color only
  std::array<float, 4> color{};   // for Color only: red, green, blue, alpha, each 0..1
};

struct Touch {
  enum class Kind { Press, Drag, Release } kind;
  int finger;          // 0 for the first finger, 1 for the second
  float x = 0, y = 0;  // fractions of the screen, y up
  double seconds = 0;  // for a drag: how long it takes; 0: one frame
};

using Command = std::variant<Stick, WalkTo, Wait, WaitUntil, Dump, Expect, Level, Skin, Press, Touch>;

struct Line {
  int number;
  std::string text;
  Command command;
};

// Parses a whole script; fails at the first bad line with "LINE: why".
platform::Result<std::vector<Line>> Parse(std::istream& in);

}  // namespace script
