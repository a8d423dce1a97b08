#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program's arguments ask for; empty strings are options not given.
struct CommandLine {
  bool headless = false;
  double seconds = -1.0;  // negative: no limit
  std::string dataDir;
  std::string dumpState;
  std::string assets;
  std::string scriptFile;
  std::vector<std::string> prefs;  // KEY=VALUE, in the order given
  std::string level;               // a level scene of the build list to play every level on
  // The autoplayer: minutes of game time to play headless (negative: not asked for), its
  // policy, and where its balance report goes.
  double autoplayMinutes = -1.0;
  std::string autoplayPolicy = "good";
  std::string balanceReport;
  // The window's picture mode (builds with a window only).
  std::string screenshot;
  std::optional<double> screenshotAt;
  bool frameTimes = false;  // the window logs its frame times
};

// The exit status of a run refused before it starts: its arguments, a --pref, a --level or its
// script do not parse.
constexpr int kRefusedStatus = 2;

// Reads the program's arguments. When the program should end at once instead (it printed the
// help, or reported arguments that do not parse) returns none with *exitStatus set.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int* exitStatus);
