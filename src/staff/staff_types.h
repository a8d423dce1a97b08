#pragma once

#include "platform/data/type_registry.h"

// Registers the staff's component types under the names scene data uses.
void RegisterStaffTypes(platform::TypeRegistry& registry);
