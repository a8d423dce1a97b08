#include "examples/examples_types.h"

#include "examples/effects_showcase.h"

void RegisterExamplesTypes(platform::TypeRegistry& registry) {
  registry.RegisterComponent<EffectsShowcase>("EffectsShowcase");
}
