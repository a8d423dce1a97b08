#include "tutorial/tutorial_types.h"

#include "tutorial/pointer_bounce.h"
#include "tutorial/tutorial_controller.h"
// The services that the injection method takes, complete for the container's lookups.
#include "charging/cash_register_controller.h"
#include "charging/refueling_manager.h"
#include "player/player_baggage_controller.h"
#include "production/power_plants_manager.h"
#include "production/storage_controller.h"
#include "staff/helpers_manager.h"

void RegisterTutorialTypes(platform::TypeRegistry& registry) {
  registry.RegisterComponent<TutorialController>("TutorialController");
  registry.RegisterComponent<PointerBounce>("PointerBounce");
}
