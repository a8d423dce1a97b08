#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace Rodizirezar::Assistance {

// Turning identifiers into readable or safe text.
struct StringExtensions {
  // The characters a file name may not hold anywhere the game's files may travel: the control
  // characters and " < > | : * ? \ /.
  static const std::vector<char> INVALID_FILE_NAME_CHARACTERS;

  // The text in a rich-text colour tag: "<color=RRGGBBAA>value</color>", each channel clamped
  // to 0..1 (NaN as 0) and written as two upper-case hexadecimal digits.
  static std::string SetColor(const std::string& value, const glm::vec4& color);
  static std::string SetColor(const std::string& value, const std::string& color);

  // Split at every separator, empty pieces dropped, joined with newValue.
  static std::string Replace(const std::string& text, const std::vector<std::string>& separators,
                             const std::string& newValue);
  static std::string Replace(const std::string& text, const std::vector<char>& separators,
                             const std::string& newValue);

  static std::string ToValidFileName(const std::string& text);
  // Also without [ ] { } ( ) and spaces.
  static std::string ToValidClassName(const std::string& text);

  // Each word (a run of characters between white space) with its first letter upper case and
  // the rest lower case; a word already all upper case is kept as an acronym. Only ASCII letters
  // change case: other characters, UTF-8 sequences included, are kept as they are.
  static std::string ToTitleCase(const std::string& value);
  // The first character of each word made upper case (ASCII letters only); the rest kept.
  static std::string ToTitleCaseUnmodified(const std::string& value);

  // A space before every upper-case letter that is neither first nor after a space:
  // "maxSpeedValue" shows as "max Speed Value".
  static std::string ToDisplayValue(const std::string& value);
  // "[tag] " and the display value of the value, which first loses its last stripLengthEnd
  // characters if it ends with the tag (a length beyond the value strips all of it, a negative
  // one nothing).
  static std::string ToTaggedDisplayValue(const std::string& value, const std::string& tag,
                                          int stripLengthEnd);
  static std::string ToTaggedDisplayValue(const std::string& value, const std::string& tag);
};

}  // namespace Rodizirezar::Assistance
