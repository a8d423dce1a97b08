#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/result.h"

namespace platform {

// Measures interface text as the front end draws it: with one TrueType font, glyph advances
// without kerning, each line as tall as the font size, the width of the widest line rounded up.
// The window draws with the same font file, so a size fitted headless is the size drawn.
// Without a font, a character is half the font size wide.
class TextMetrics {
 public:
  TextMetrics();
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  // Reads a font file; on failure the metrics stay as they were.
  Status Load(const std::filesystem::path& fontFile);
  bool HasFont() const { return _font != nullptr; }

  // The size of UTF-8 text at a font size, in the font size's units. Lines break at '\n'.
  glm::vec2 Measure(std::string_view text, float fontSize) const;

 private:
  struct Font;
  float Advance(char32_t codepoint, float fontSize) const;

  std::unique_ptr<Font> _font;
};

}  // namespace platform
