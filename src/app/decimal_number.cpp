#include "app/decimal_number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A plain decimal: an optional '-', digits with at most one point among them, an optional
// exponent. No "0x", "inf" or "nan", which the readers below would take.
bool IsPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<double> ReadDecimalNumber(std::string_view text) {
  // A leading '+' is taken, as people write it.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (!IsPlainDecimal(text)) return std::nullopt;
  double value = 0.0;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
  // This libc++ (the browser build's) has no from_chars for floating point; the text is known
  // to be a plain decimal, which strtod reads the same way.
  const std::string digits(text);
  value = std::strtod(digits.c_str(), nullptr);
#else
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
#endif
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}
