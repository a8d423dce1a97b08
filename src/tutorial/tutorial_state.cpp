/*
 * Publishes the first-play guidance as JSON, looking up the first active controller each time the
 * key's function runs instead of keeping a pointer to it; no active controller gives no value, and
 * a hidden pointer gives null.
 */
#include "tutorial/tutorial_state.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "tutorial/tutorial_controller.h"

void RegisterTutorialState(platform::StateRegistry& registry) {
  registry.AddKey("tutorial", [](platform::Engine& engine) -> std::optional<nlohmann::json> {
    auto* tutorial = engine.FindFirstActive<TutorialController>();
    if (!tutorial) return std::nullopt;
    const platform::Transform* pointer = tutorial->PointerTarget();
    return nlohmann::json{
        {"stage", tutorial->ChainStage()},
        {"pointer", pointer ? nlohmann::json(pointer->Object().Name()) : nlohmann::json(nullptr)},
        {"counter", tutorial->TutorialStorageCount()}};
  });
}
