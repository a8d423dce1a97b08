#pragma once

#include "platform/data/type_registry.h"

// Registers the shop's component types under the names scene data uses.
void RegisterShopTypes(platform::TypeRegistry& registry);
