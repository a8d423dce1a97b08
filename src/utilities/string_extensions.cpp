/*
 * Builds display text, colour tags and restricted names from plain strings, byte by byte. The file
 * name and class name functions turn their character lists into one-character strings and go
 * through the general Replace, which does the splitting and joining. The tagged display value
 * strips a suffix first and then spaces out the rest. Letters and white space are tested against
 * ASCII ranges, not the locale, so the bytes of UTF-8 sequences never match.
 */
#include "utilities/string_extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Rodizirezar::Assistance {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Codes 1 to 31, then 0, then nine printable characters: 41 entries.
std::vector<char> InvalidFileNameCharacters() {
  std::vector<char> out;
  for (char c = 1; c < 32; ++c) out.push_back(c);
  out.push_back('\0');
  for (char c : std::string("\"<>|:*?\\/")) out.push_back(c);
  return out;
}

std::vector<std::string> AsStrings(const std::vector<char>& characters) {
  std::vector<std::string> out;
  out.reserve(characters.size());
  for (char c : characters) out.emplace_back(1, c);
  return out;
}

}  // namespace

// Filled during static initialisation, so static initialisers in other source files must not rely
// on it.
const std::vector<char> StringExtensions::INVALID_FILE_NAME_CHARACTERS = InvalidFileNameCharacters();

std::string StringExtensions::SetColor(const std::string& value, const glm::vec4& color) {
  // Eight digits and the terminating zero; this fits because each channel is held to 0..255 below.
  char hex[9];
  int channels[4];
  for (int i = 0; i < 4; ++i) {
    // NaN is caught first because std::clamp would pass it through, and rounding it to an integer
    // has no defined value. A channel of 0.5 becomes 127.5, rounds to 128 and prints as 80.
    const float c = std::isnan(color[i]) ? 0.0f : std::clamp(color[i], 0.0f, 1.0f);
    channels[i] = static_cast<int>(std::lround(c * 255.0f));
  }
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", channels[0], channels[1], channels[2],
                channels[3]);
  return SetColor(value, std::string(hex));
}

std::string StringExtensions::SetColor(const std::string& value, const std::string& color) {
  return "<color=" + color + ">" + value + "</color>";
}

std::string StringExtensions::Replace(const std::string& text,
                                      const std::vector<std::string>& separators,
                                      const std::string& newValue) {
  std::string out, piece;
  bool any = false;
  // Ends the current piece. newValue goes before each piece except the first, so separators at the
  // start, at the end or in a row add nothing: "a--b-" split at "-" and joined with "_" gives
  // "a_b".
  auto flush = [&] {
    if (piece.empty()) return;
    if (any) out += newValue;
    out += piece;
    piece.clear();
    any = true;
  };
  for (std::size_t i = 0; i < text.size();) {
    std::size_t matched = 0;
    // The first match in list order wins, not the longest: with "-" listed before "->", the longer
    // one is never used. An empty separator is skipped, as it would match everywhere with length 0
    // and hide those after it.
    for (const std::string& separator : separators)
      if (!separator.empty() && text.compare(i, separator.size(), separator) == 0) {
        matched = separator.size();
        break;
      }
    if (matched) {
      flush();
      i += matched;
    } else {
      piece += text[i++];
    }
  }
  flush();
  return out;
}

std::string StringExtensions::Replace(const std::string& text, const std::vector<char>& separators,
                                      const std::string& newValue) {
  return Replace(text, AsStrings(separators), newValue);
}

std::string StringExtensions::ToValidFileName(const std::string& text) {
  if (text.empty()) return text;
  // Joining with nothing simply drops the characters: "a:b?" becomes "ab".
  return Replace(text, INVALID_FILE_NAME_CHARACTERS, "");
}

std::string StringExtensions::ToValidClassName(const std::string& text) {
  if (text.empty()) return text;
  std::vector<char> invalid = INVALID_FILE_NAME_CHARACTERS;
  for (char c : std::string("[] {}()")) invalid.push_back(c);
  return Replace(text, invalid, "");
}

std::string StringExtensions::ToTitleCase(const std::string& value) {
  std::string out = value;
  for (std::size_t start = 0; start < out.size();) {
    if (IsSpace(out[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    bool hasLower = false;
    // One pass finds the end of the word and whether it holds a lower-case letter, which decides
    // if it is rewritten: "UI sCORE" becomes "UI Score".
    for (; end < out.size() && !IsSpace(out[end]); ++end) hasLower = hasLower || IsLower(out[end]);
    if (hasLower) {
      out[start] = ToUpper(out[start]);
      for (std::size_t i = start + 1; i < end; ++i) out[i] = ToLower(out[i]);
    }
    start = end;
  }
  return out;
}

std::string StringExtensions::ToTitleCaseUnmodified(const std::string& value) {
  std::string out = value;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (!IsSpace(out[i]) && (i == 0 || IsSpace(out[i - 1]))) out[i] = ToUpper(out[i]);
  return out;
}

std::string StringExtensions::ToDisplayValue(const std::string& value) {
  std::string out;
  out.reserve(value.size() + 4);
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Each capital is split off, also within a run: "HPBar" shows as "H P Bar".
    if (i > 0 && IsUpper(value[i]) && value[i - 1] != ' ') out += ' ';
    out += value[i];
  }
  return out;
}

std::string StringExtensions::ToTaggedDisplayValue(const std::string& value,
                                                   const std::string& tag, int stripLengthEnd) {
  std::string shown = value;
  // The size test comes first because the unsigned subtraction would wrap for a value shorter than
  // the tag. An empty tag matches every value.
  const bool endsWithTag =
      value.size() >= tag.size() && value.compare(value.size() - tag.size(), tag.size(), tag) == 0;
  if (endsWithTag) {
    // Negative lengths become 0 before the cast, which would turn them into huge ones. "JumpSkill"
    // with tag "Skill" and length 5 keeps "Jump" and gives "[Skill] Jump".
    const std::size_t strip =
        std::min(static_cast<std::size_t>(std::max(stripLengthEnd, 0)), value.size());
    shown.erase(value.size() - strip);
  }
  return "[" + tag + "] " + ToDisplayValue(shown);
}

std::string StringExtensions::ToTaggedDisplayValue(const std::string& value,
                                                   const std::string& tag) {
  return ToTaggedDisplayValue(value, tag, static_cast<int>(tag.size()));
}

}  // namespace Rodizirezar::Assistance
