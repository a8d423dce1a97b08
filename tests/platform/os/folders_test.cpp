/*
 * Checks that the program can find its own path, and that the per-user data folder follows the
 * environment, which a scoped helper changes for one table row at a time.
 */
#include "platform/os/folders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Sets (or, given none, unsets) an environment variable for the scope and then puts it back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : _name(name) {
    // Copied into a string at once, because the pointer from getenv may stop being valid when
    // Apply changes the variable.
    if (const char* old = std::getenv(name)) _old = old;
    Apply(value);
  }
  ~ScopedVariable() { Apply(_old); }

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value)
      setenv(_name, value->c_str(), 1);
    else
      unsetenv(_name);
  }

  // Kept as a bare pointer, so the name must outlive this object; the string literals used here
  // do.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(FoldersTest, ExecutablePathIsTheRunningProgram) {
  const std::optional<fs::path> exe = ExecutablePath();
  ASSERT_TRUE(exe);
  EXPECT_TRUE(exe->is_absolute());
  // program_invocation_name may be relative, hence fs::absolute; equivalent compares the files
  // themselves, so two spellings of one path still match.
  EXPECT_TRUE(fs::equivalent(*exe, fs::absolute(program_invocation_name)));
}

TEST(FoldersTest, UserDataFolderFollowsXdgThenHome) {
  struct Case {
    std::optional<std::string> xdgDataHome, home;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/ann", fs::path("/xdg/data/ampfield")},
      {std::nullopt, "/home/ann", fs::path("/home/ann/.local/share/ampfield")},
      {"", "/home/ann", fs::path("/home/ann/.local/share/ampfield")},  // empty counts as unset
      {"/xdg/data", std::nullopt, fs::path("/xdg/data/ampfield")},
      {std::nullopt, "", std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(UserDataFolder("ampfield"), c.expected)
        << "XDG_DATA_HOME=" << c.xdgDataHome.value_or("(unset)")
        << " HOME=" << c.home.value_or("(unset)");
  }
}

}  // namespace
}  // namespace platform
