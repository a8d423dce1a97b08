#pragma once

#include "platform/data/type_registry.h"

// The shared utilities' types that data may name.
void RegisterUtilitiesTypes(platform::TypeRegistry& registry);
