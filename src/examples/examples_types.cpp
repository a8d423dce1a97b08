/*
 * Registers the sample components under the names by which data refers to them.
 */
#include "examples/examples_types.h"

#include "examples/effects_showcase.h"
#include "examples/swipe_mover_example.h"

void RegisterExamplesTypes(platform::TypeRegistry& registry) {
  registry.RegisterComponent<EffectsShowcase>("EffectsShowcase");
  registry.RegisterComponent<SwipeMoverExample>("SwipeMoverExample");
}
