// The input script parser: the input is a script. Parsed scripts also have every key path looked
// up in a state dump and every expected value parsed and compared, as the runner does for
// `expect` and `wait-until`.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless/json_path.h"
#include "app/headless/script.h"
#include "fuzz_support.h"

namespace {

// A state dump of the shape the program writes.
const nlohmann::json& State() {
  static const nlohmann::json state = nlohmann::json::parse(R"({
    "levelState": "Playing", "level": 1, "gameTime": 12.5, "scenes": ["MainScene", "Farm"],
    "coins": 40, "storage": {"name": "Storage", "content": 3, "max": 20},
    "plants": [
      {"name": "SolarField1", "built": true, "open": false, "stock": 2, "dirt": 0.25, "missing": 0},
      {"name": "Windmill1", "built": false, "open": true, "stock": 0, "dirt": 0, "missing": 80}],
    "player": {"name": "Player", "position": [1.5, 0, -2], "carried": 1, "limit": 5},
    "stations": [{"name": "Station1", "built": true, "open": false, "free": true, "charging": false,
                  "missing": 0}],
    "register": {"name": "CashRegister", "queue": 2, "waiting": 1},
    "prefs": {"coins": 40, "lastPlayedRandomLevel": "Farm"}})");
  return state;
}

void Check(const script::Expect& expect) {
  const nlohmann::json expected = ParseExpectedValue(expect.valueText);
  if (const nlohmann::json* actual = FindByPath(State(), expect.key))
    Compare(*actual, expect.op, expected);
  (void)CompareOpText(expect.op);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
  auto parsed = script::Parse(in);
  if (!parsed) {
    if (parsed.Error().empty()) fuzz::Broken("a script was refused without a reason");
    return 0;
  }
  for (const script::Line& line : parsed.Value()) {
    if (const auto* expect = std::get_if<script::Expect>(&line.command)) Check(*expect);
    if (const auto* until = std::get_if<script::WaitUntil>(&line.command)) Check(until->condition);
  }
  return 0;
}
