#include "app/decimal_number.h"

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

std::optional<double> ReadDecimalNumber(std::string_view text) {
  // from_chars reads decimal only (no "0x"), and no leading '+' either, which people write.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  double value = 0.0;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
  // This libc++ (the browser build's) has no from_chars for floats: strtod reads the same
  // decimal forms once what it takes besides (leading space, hexadecimal) is refused.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
      text.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  const std::string digits(text);
  char* stop = nullptr;
  errno = 0;
  value = std::strtod(digits.c_str(), &stop);
  if (errno != 0 || stop != digits.c_str() + digits.size() || !std::isfinite(value))
    return std::nullopt;
#else
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
#endif
  return value;
}
