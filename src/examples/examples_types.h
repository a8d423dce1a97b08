#pragma once

#include "platform/data/type_registry.h"

// The sample level behaviours' types that data may name.
void RegisterExamplesTypes(platform::TypeRegistry& registry);
