/*
 * Holds the parts a script condition is made of: the path walk that finds a value, the operators
 * as text and as enumerators, the comparison, and the reading of the expected value. None of them
 * keeps state between calls. FindByPath returns a pointer into the caller's document, so the
 * result must not outlive that document or a change to it.
 */
#include "app/headless/json_path.h"

#include <charconv>
#include <system_error>

const nlohmann::json* FindByPath(const nlohmann::json& document, const std::string& path) {
  const nlohmann::json* current = &document;
  std::size_t i = 0;
  // For plants[1].built the rounds take the key plants, the index 1, the dot and the key built. An
  // empty path runs no round and gives the document itself.
  while (i < path.size()) {
    // Dots are merely skipped, so "a..b" reads like "a.b".
    if (path[i] == '.') {
      ++i;
      continue;
    }
    if (path[i] == '[') {
      const std::size_t close = path.find(']', i);
      if (close == std::string::npos || close == i + 1) return nullptr;
      // Only plain digits; an index too large to represent is past the end of any list.
      std::size_t index = 0;
      // The index type is unsigned, for which from_chars takes no minus sign, so "[-1]" is refused
      // as malformed.
      const auto [end, error] = std::from_chars(path.data() + i + 1, path.data() + close, index);
      if (end != path.data() + close ||
          (error != std::errc() && error != std::errc::result_out_of_range))
        return nullptr;
      if (error == std::errc::result_out_of_range || !current->is_array() ||
          index >= current->size())
        return nullptr;
      current = &(*current)[index];
      i = close + 1;
      continue;
    }
    std::size_t end = i;
    while (end < path.size() && path[end] != '.' && path[end] != '[') ++end;
    const std::string key = path.substr(i, end - i);
    if (!current->is_object()) return nullptr;
    auto it = current->find(key);
    if (it == current->end()) return nullptr;
    current = &*it;
    i = end;
  }
  return current;
}

std::optional<CompareOp> ParseCompareOp(const std::string& text) {
  if (text == "==") return CompareOp::Equal;
  if (text == "!=") return CompareOp::NotEqual;
  if (text == "<") return CompareOp::Less;
  if (text == "<=") return CompareOp::LessOrEqual;
  if (text == ">") return CompareOp::Greater;
  if (text == ">=") return CompareOp::GreaterOrEqual;
  return std::nullopt;
}

const char* CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal:
      return "==";
    case CompareOp::NotEqual:
      return "!=";
    case CompareOp::Less:
      return "<";
    case CompareOp::LessOrEqual:
      return "<=";
    case CompareOp::Greater:
      return ">";
    case CompareOp::GreaterOrEqual:
      return ">=";
  }
  return "?";
}

bool Compare(const nlohmann::json& actual, CompareOp op, const nlohmann::json& expected) {
  // Both sides become doubles, so 3 equals 3.0; integers beyond 2^53 can lose their last digits
  // here.
  if (actual.is_number() && expected.is_number()) {
    const double a = actual.get<double>(), e = expected.get<double>();
    switch (op) {
      case CompareOp::Equal:
        return a == e;
      case CompareOp::NotEqual:
        return a != e;
      case CompareOp::Less:
        return a < e;
      case CompareOp::LessOrEqual:
        return a <= e;
      case CompareOp::Greater:
        return a > e;
      case CompareOp::GreaterOrEqual:
        return a >= e;
    }
  }
  if (op == CompareOp::Equal) return actual == expected;
  if (op == CompareOp::NotEqual) return actual != expected;
  return false;  // an order needs two numbers
}

nlohmann::json ParseExpectedValue(const std::string& text) {
  // The false argument turns a parse failure into a discarded value instead of an exception, so
  // the bare word good comes back as a string, while 3 becomes a number.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return text;
  return parsed;
}
