#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Looks a value up in a JSON document by a path such as `coins`, `storage.content` or
// `plants[1].built`; nothing when the path names nothing (or is malformed).
const nlohmann::json* FindByPath(const nlohmann::json& document, const std::string& path);

enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

std::optional<CompareOp> ParseCompareOp(const std::string& text);
const char* CompareOpText(CompareOp op);

// Numbers compare as numbers; anything else only with == and != (as JSON values).
// REQUIRES: expected is a parsed value (see ParseExpectedValue).
bool Compare(const nlohmann::json& actual, CompareOp op, const nlohmann::json& expected);

// A script's value: JSON where it parses (3, 2.5, true, "text", null), else the bare text.
nlohmann::json ParseExpectedValue(const std::string& text);
