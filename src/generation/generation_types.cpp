/*
 * Ties the component classes of the generation pipeline to the names by which data refers to them.
 * Collectors, providers, generators, managers and their modifiers are entered one by one in a
 * single function, which has to run on a registry before data using these names is read with it.
 */
#include "generation/generation_types.h"

#include "generation/collector.h"
#include "generation/collector_modifiers.h"
#include "generation/double_point_interval.h"
#include "generation/generation_manager.h"
#include "generation/generation_modifiers.h"
#include "generation/level_generation_manager.h"
#include "generation/track_runner.h"
// The services that the injection methods take, complete for the container's lookups.
#include "interface/camera_target.h"
#include "shell/level_manager.h"
#include "shell/score_manager.h"

void RegisterGenerationTypes(platform::TypeRegistry& registry) {
  using namespace Rodizirezar::Core;
  // DoublePointInterval itself is no component and gets no entry; data reaches it as a field of
  // this one.
  registry.RegisterComponent<DoublePointIntervalComponent>("DoublePointIntervalComponent");
  registry.RegisterComponent<DefaultCollector>("DefaultCollector");
  registry.RegisterComponent<DefaultProvider>("DefaultProvider");
  registry.RegisterComponent<LevelProvider>("LevelProvider");
  registry.RegisterComponent<DefaultGenerator>("DefaultGenerator");
  registry.RegisterComponent<LevelGenerator>("LevelGenerator");
  registry.RegisterComponent<GenerationManager>("GenerationManager");
  registry.RegisterComponent<LevelGenerationManager>("LevelGenerationManager");
  // The shared bases GenerationManagerModifier and ObjectGenerationManagerModifier have no entry,
  // so data names one of the concrete modifiers. A new modifier needs its own line here.
  registry.RegisterComponent<AmountGenerationModifier>("AmountGenerationModifier");
  registry.RegisterComponent<StartObjectGenerationManagerModifier>(
      "StartObjectGenerationManagerModifier");
  registry.RegisterComponent<FinishObjectGenerationManagerModifier>(
      "FinishObjectGenerationManagerModifier");
  registry.RegisterComponent<DestructionGenerationManagerModifier>(
      "DestructionGenerationManagerModifier");
  registry.RegisterComponent<EndlessGenerationManagerModifier>("EndlessGenerationManagerModifier");
  registry.RegisterComponent<CountBasedCollectorModifier>("CountBasedCollectorModifier");
  registry.RegisterComponent<DistanceBasedCollectorModifier>("DistanceBasedCollectorModifier");
  registry.RegisterComponent<TrackRunner>("TrackRunner");
}
