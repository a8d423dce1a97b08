#pragma once

#include "platform/data/type_registry.h"

// Registers the skins' components and settings assets that data may name.
void RegisterSkinsTypes(platform::TypeRegistry& registry);
