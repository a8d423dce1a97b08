#pragma once

// A scratch path of this test process's own: test programs of several builds may run the same
// test at once on one machine.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace test_support {

inline std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("ampfield-" + name + "-" + std::to_string(getpid()));
}

}  // namespace test_support
