#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class Engine;

// What the game shows of itself, beside the types its data may name: the keys of the state dump,
// each with the writer that reads it from the open scenes, and the names of the happenings its
// subsystems push onto the engine's queue (see HappeningQueue). Each subsystem registers its
// own, in its own folder, as it registers its types; a front end reads the game through these
// instead of knowing its classes.
class StateRegistry {
 public:
  // The key's value now, or nothing when what it shows is not there (a level without a shop).
  using Writer = std::function<std::optional<nlohmann::json>(Engine&)>;

  // REQUIRES: no writer is registered under the key yet.
  void AddKey(std::string key, Writer writer);
  // REQUIRES: the name is not registered yet.
  void AddHappening(std::string_view name);

  // Every key that has a value now, as one object.
  nlohmann::json Write(Engine& engine) const;
  // One key's value now; nothing when the key is not registered or has no value.
  std::optional<nlohmann::json> Write(Engine& engine, std::string_view key) const;

  bool HasHappening(std::string_view name) const {
    return _happenings.find(name) != _happenings.end();
  }

 private:
  std::map<std::string, Writer, std::less<>> _keys;
  std::set<std::string, std::less<>> _happenings;
};

}  // namespace platform
