/*
 * Registers a reader, not a value: the rig is asked for its live camera each time the reader runs,
 * and having none is a valid answer.
 */
#include "platform/view/view_state.h"

#include "platform/core/engine.h"
#include "platform/view/camera.h"

namespace platform {

void RegisterViewState(StateRegistry& registry) {
  registry.AddKey("camera", [](Engine& engine) -> std::optional<nlohmann::json> {
    const VirtualCamera* live = engine.System<CameraRig>().LiveCamera();
    return nlohmann::json{{"live", live ? nlohmann::json(live->Name()) : nlohmann::json(nullptr)}};
  });
}

}  // namespace platform
