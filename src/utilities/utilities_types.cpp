#include "utilities/utilities_types.h"

#include "utilities/gameplay_time_counter.h"
#include "utilities/time_counter.h"

void RegisterUtilitiesTypes(platform::TypeRegistry& registry) {
  registry.RegisterComponent<TimeCounter>("TimeCounter");
  registry.RegisterComponent<Rodizirezar::GameplayComponents::TimeCounter>(
      "Rodizirezar.GameplayComponents.TimeCounter");
}
