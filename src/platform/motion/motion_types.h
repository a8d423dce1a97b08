#pragma once

#include "platform/data/type_registry.h"

namespace platform {

// Registers the motion components (animator, spline follower) that scene data may place.
void RegisterMotionTypes(TypeRegistry& registry);

}  // namespace platform
