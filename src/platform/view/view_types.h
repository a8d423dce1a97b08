#pragma once

#include "platform/data/type_registry.h"

namespace platform {

// Registers the interface, camera, renderer and joystick components that scene data may place.
void RegisterViewTypes(TypeRegistry& registry);

}  // namespace platform
