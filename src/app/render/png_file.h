#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/result.h"

// An 8-bit RGBA picture, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

// Writes the picture as a PNG file; fails with a message naming the file.
platform::Status WritePng(const std::filesystem::path& file, const RgbaImage& image);
