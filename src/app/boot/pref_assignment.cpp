#include "app/boot/pref_assignment.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <type_traits>

namespace {

// The whole text reads as one number of type T: true, or false when it is something else.
// Out-of-range integers are told apart through `range`.
template <class T>
bool ReadsAs(const std::string& text, T& value, bool* outOfRange = nullptr) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars takes no leading '+'; a float written with one is still a float.
    if (begin != end && *begin == '+') ++begin;
  }
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
  if constexpr (std::is_floating_point_v<T>) {
    // This libc++ (the browser build's) has no from_chars for floats: strtof reads the same
    // decimal forms once leading space and hexadecimal ("0x"), which from_chars refuses, are
    // refused too.
    if (begin == end || std::isspace(static_cast<unsigned char>(*begin))) return false;
    const std::string digits(begin, end);
    if (digits.find_first_of("xX") != std::string::npos) return false;
    char* stopped = nullptr;
    errno = 0;
    value = std::strtof(digits.c_str(), &stopped);
    if (outOfRange) *outOfRange = errno == ERANGE;
    return errno == 0 && stopped == digits.c_str() + digits.size();
  } else
#endif
  {
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (outOfRange) *outOfRange = error == std::errc::result_out_of_range && stop == end;
    return error == std::errc() && stop == end;
  }
}

}  // namespace

platform::Result<PrefAssignment> ParsePrefAssignment(const std::string& text) {
  // The first '=' splits the text, so a=b=c gives the key a and the value b=c.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos)
    return platform::Fail("--pref " + text + ": expected KEY=VALUE");
  PrefAssignment assignment;
  assignment.key = text.substr(0, equals);
  if (assignment.key.empty()) return platform::Fail("--pref " + text + ": the key is empty");
  const std::string value = text.substr(equals + 1);

  int integer = 0;
  bool tooLarge = false;
  if (ReadsAs(value, integer, &tooLarge)) {
    assignment.value = integer;
  } else if (tooLarge) {
    return platform::Fail("--pref " + text + ": " + value + " is too large for an int");
  } else if (float number = 0.0f;
             value.find('.') != std::string::npos && ReadsAs(value, number) && std::isfinite(number)) {
    // 1.5 gets here; 1e5 has no point and stays a string.
    assignment.value = number;
  } else {
    assignment.value = value;
  }
  return assignment;
}

void ApplyPrefs(platform::PreferenceStore& prefs, const std::vector<PrefAssignment>& assignments) {
  if (assignments.empty()) return;
  for (const PrefAssignment& assignment : assignments) {
    const std::string& key = assignment.key;
    std::visit(
        [&prefs, &key](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, int>) prefs.SetInt(key, value);
          if constexpr (std::is_same_v<T, float>) prefs.SetFloat(key, value);
          if constexpr (std::is_same_v<T, std::string>) prefs.SetString(key, value);
        },
        assignment.value);
  }
  prefs.Save();
}
