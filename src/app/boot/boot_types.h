#pragma once

#include "platform/data/type_registry.h"

// Registers the components that wire services across subsystems: the hub and the installers.
void RegisterBootTypes(platform::TypeRegistry& registry);
