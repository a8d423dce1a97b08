#pragma once

// Runs the game program as a player or a tool starts it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct ProgramRun {
  int status;          // the exit status, or -1 when the program did not exit normally
  std::string output;  // standard output and standard error together
};

// REQUIRES: AMPFIELD_PROGRAM names the program (the test targets define it).
inline ProgramRun RunProgram(const std::string& arguments) {
  const std::string command = std::string(AMPFIELD_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = pipe ? pclose(pipe) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace test_support
