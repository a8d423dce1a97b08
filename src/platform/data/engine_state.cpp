/*
 * Offers engine state as JSON through callbacks that read the engine when they are called, not
 * when they are registered, so each call gives the values of that moment.
 */
#include "platform/data/engine_state.h"

#include <string>
#include <variant>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace platform {

nlohmann::json PrefsState(const PreferenceStore& prefs) {
  // An explicit object, because a default json is null and a store without entries would then give
  // null instead of {}.
  nlohmann::json out = nlohmann::json::object();
  // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
  for (const auto& entry : prefs.Entries()) {
    const std::string& key = entry.first;
    std::visit([&out, &key](const auto& v) { out[key] = v; }, entry.second);
  }
  return out;
}

void RegisterEngineState(StateRegistry& registry) {
  registry.AddKey("gameTime", [](Engine& engine) -> std::optional<nlohmann::json> {
    return engine.Time().gameTime;
  });
  registry.AddKey("scenes", [](Engine& engine) -> std::optional<nlohmann::json> {
    // Likewise an array from the start, so that no open scenes gives [].
    nlohmann::json scenes = nlohmann::json::array();
    for (int i = 0; i < engine.Scenes().SceneCount(); ++i)
      scenes.push_back(engine.Scenes().GetSceneAt(i)->Name());
    return scenes;
  });
  registry.AddKey("prefs", [](Engine& engine) -> std::optional<nlohmann::json> {
    return PrefsState(engine.Prefs());
  });
}

}  // namespace platform
