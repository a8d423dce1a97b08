#pragma once

#include "platform/data/type_registry.h"

// Registers the level generation types that data may name.
void RegisterGenerationTypes(platform::TypeRegistry& registry);
