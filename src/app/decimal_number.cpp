#include "app/decimal_number.h"

#include <charconv>
#include <cmath>
#include <system_error>

std::optional<double> ReadDecimalNumber(std::string_view text) {
  // from_chars reads decimal only (no "0x"), and no leading '+' either, which people write.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  double value = 0.0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}
