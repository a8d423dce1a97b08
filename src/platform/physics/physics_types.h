#pragma once

#include "platform/data/type_registry.h"

namespace platform {

// Registers the collider component that scene data may place.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace platform
