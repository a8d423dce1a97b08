#pragma once

#include "platform/data/type_registry.h"

namespace platform {

// Registers the navigation components (agents, mesh surfaces, obstacles) that scene data may place.
void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace platform
