#pragma once

// What the fuzz targets share: a scratch folder per process, quiet logging, and a way to stop
// with a message when an input breaks a property that no input may break.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/core/log.h"

namespace fuzz {

// A fresh folder of this process's own, in memory where the system has /dev/shm. One per process.
inline std::filesystem::path ScratchFolder(std::string_view target) {
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::filesystem::path dir = base / ("ampfield-" + std::string(target) + "-" +
                                      std::to_string(static_cast<long>(getpid())));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Removed when the fuzzer exits normally (a crash leaves it for a look).
  static std::filesystem::path made;
  made = dir;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
  });
  return dir;
}

// The game's log is dropped unless AMPFIELD_FUZZ_LOG is set: bad input is expected to be
// reported there, and libFuzzer's own output is what matters.
inline void QuietLog() {
  if (std::getenv("AMPFIELD_FUZZ_LOG")) return;
  platform::Log::AddSink([](const platform::LogRecord&) {});
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A property every input must keep was broken: a finding.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: property broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
