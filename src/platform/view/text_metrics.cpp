/*
 * Measures UTF-8 text by decoding it one code point at a time and adding up glyph advances from a
 * TrueType font. Load builds a new Font on the side and puts it in place only once parsing
 * succeeds; until then Advance uses a fixed width. Measure breaks lines at newlines alone and does
 * no wrapping.
 */
#include "platform/view/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include <stb/stb_truetype.h>

namespace platform {

// info points into data, so the bytes must stay unchanged in place for as long as info is used.
struct TextMetrics::Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

TextMetrics::TextMetrics() = default;
// Defined here, where Font is a complete type, because unique_ptr needs that to delete it.
TextMetrics::~TextMetrics() = default;

Status TextMetrics::Load(const std::filesystem::path& fontFile) {
  // Opening at the end lets tellg give the file's size; the read then has to seek back to the
  // start.
  std::ifstream in(fontFile, std::ios::binary | std::ios::ate);
  if (!in) return Fail("cannot read the font " + fontFile.string());
  auto font = std::make_unique<Font>();
  // In one read: a byte at a time is slow for a font of a few hundred kilobytes.
  font->data.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(font->data.data()),
               static_cast<std::streamsize>(font->data.size())))
    return Fail("cannot read the font " + fontFile.string());
  const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
  if (font->data.empty() || offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset))
    return Fail("the font " + fontFile.string() + " is not a TrueType font");
  // Only the pointer moves; the Font keeps its address, and its buffer stays where info expects
  // it.
  _font = std::move(font);
  return {};
}

float TextMetrics::Advance(char32_t codepoint, float fontSize) const {
  if (!_font) return fontSize * 0.5f;
  int advance = 0, leftBearing = 0;
  stbtt_GetCodepointHMetrics(&_font->info, static_cast<int>(codepoint), &advance, &leftBearing);
  // Advances come in the font's own units; the scale makes the ascent-to-descent height equal
  // fontSize.
  return static_cast<float>(advance) * stbtt_ScaleForPixelHeight(&_font->info, fontSize);
}

namespace {

// The next code point of UTF-8 text; a broken sequence reads as one U+FFFD per byte.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  int length = first < 0x80           ? 1
               : (first >> 5) == 0x6  ? 2
               : (first >> 4) == 0xE  ? 3
               : (first >> 3) == 0x1E ? 4
                                      : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return 0xFFFD;
  }
  // Strips the length marker from the lead byte: for three bytes the mask is 0x0F, so E2 82 AC
  // yields 2, 02 and 2C, which join into U+20AC.
  char32_t codepoint = length == 1 ? first : first & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh and a
    // newline there still counts.
    if ((next & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    codepoint = (codepoint << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  return codepoint;
}

}  // namespace

glm::vec2 TextMetrics::Measure(std::string_view text, float fontSize) const {
  if (text.empty() || !(fontSize > 0.0f)) return glm::vec2(0.0f);
  float widest = 0.0f, line = 0.0f;
  int lines = 1;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t codepoint = NextCodepoint(text, at);
    if (codepoint == U'\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      ++lines;
      continue;
    }
    // Has no width, so CRLF text measures the same as LF text.
    if (codepoint == U'\r') continue;
    line += Advance(codepoint, fontSize);
  }
  // The last line has no newline after it to record its width.
  widest = std::max(widest, line);
  // A trailing newline counts as a further line: "a\n" at size 32 is 64 high.
  return {std::ceil(widest), fontSize * static_cast<float>(lines)};
}

}  // namespace platform
