/*
 * Keeps a table of state writers and a set of happening names; both forms of Write run the stored
 * writers against the engine at call time, so no value is cached here.
 */
#include "platform/data/state_registry.h"

#include <utility>

#include "platform/core/assert.h"

namespace platform {

void StateRegistry::AddKey(std::string key, Writer writer) {
  AMPFIELD_ASSERT(!_keys.contains(key),
                  "register each state key once, in the subsystem that owns it: " + key);
  // emplace keeps an existing entry, so a repeated key would not replace the first writer.
  _keys.emplace(std::move(key), std::move(writer));
}

void StateRegistry::AddHappening(std::string_view name) {
  AMPFIELD_ASSERT(
      !HasHappening(name),
      "register each happening once, in the subsystem that reports it: " + std::string(name));
  _happenings.emplace(name);
}

nlohmann::json StateRegistry::Write(Engine& engine) const {
  // Made an object explicitly, so that with no values the dump is {} and not null.
  nlohmann::json state = nlohmann::json::object();
  // A writer that returns nothing leaves its key out of the dump, rather than present as null.
  for (const auto& [key, writer] : _keys)
    if (std::optional<nlohmann::json> value = writer(engine)) state[key] = std::move(*value);
  return state;
}

std::optional<nlohmann::json> StateRegistry::Write(Engine& engine, std::string_view key) const {
  // The map's std::less<> lets the view be looked up without building a std::string.
  const auto found = _keys.find(key);
  if (found == _keys.end()) return std::nullopt;
  return found->second(engine);
}

}  // namespace platform
