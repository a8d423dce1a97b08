/*
 * Registers the utility components with the type registry, each under the string by which data
 * names it. Changing a string breaks data that still uses the old one.
 */
#include "utilities/utilities_types.h"

#include "utilities/bounded_field_instantiator.h"
#include "utilities/gameplay_time_counter.h"
#include "utilities/ik_char_updater.h"
#include "utilities/look_at_camera.h"
#include "utilities/time_counter.h"
#include "utilities/transform_shifter.h"

void RegisterUtilitiesTypes(platform::TypeRegistry& registry) {
  registry.RegisterComponent<TimeCounter>("TimeCounter");
  // Two classes are called TimeCounter, so this one is registered with its namespace to keep the
  // names distinct.
  registry.RegisterComponent<Rodizirezar::GameplayComponents::TimeCounter>(
      "Rodizirezar.GameplayComponents.TimeCounter");

  using namespace Rodizirezar::Core;
  registry.RegisterComponent<TransformPositionShifter>("TransformPositionShifter");
  registry.RegisterComponent<TransformRotationShifter>("TransformRotationShifter");
  registry.RegisterComponent<TransformScaleShifter>("TransformScaleShifter");
  registry.RegisterComponent<TransformPRSShifter>("TransformPRSShifter");
  registry.RegisterComponent<LookAtCamera>("LookAtCamera");
  registry.RegisterComponent<BoundedFieldInstantiator>("BoundedFieldInstantiator");
  // Registered under its bare name, without the namespace it lives in.
  registry.RegisterComponent<Rodizirezar::GameplayComponents::IKCharUpdater>("IKCharUpdater");
}
