#pragma once

#include "platform/data/state_registry.h"

namespace platform {

// Registers the state key of the cameras: "camera", {live}: the name of the camera shown, or null.
void RegisterViewState(StateRegistry& registry);

}  // namespace platform
