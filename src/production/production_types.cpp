/*
 * Ties the names used in game data to the C++ types of production and coins, settings assets first
 * and then components. The strings are separate from the class names: a class can be renamed
 * freely, but a changed string no longer matches data that uses the old one.
 */
#include "production/production_types.h"

#include "production/additional_panels_controller.h"
#include "production/additional_power_plant.h"
#include "production/build_settings.h"
#include "production/mud_settings.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "production/sun_panel_behaviour.h"
#include "production/sun_panel_rotate_behaviour.h"
#include "production/trigger_zone.h"
#include "production/ui_hub_behaviour.h"
#include "production/windmill_behaviour.h"

void RegisterProductionTypes(platform::TypeRegistry& registry) {
  registry.RegisterSettings<BuildSettings>("BuildSettings");
  registry.RegisterSettings<MudSettings>("MudSettings");

  registry.RegisterComponent<TriggerZone>("TriggerZone");
  registry.RegisterComponent<SunPanelBehaviour>("SunPanelBehaviour");
  registry.RegisterComponent<WindmillBehaviour>("WindmillBehaviour");
  registry.RegisterComponent<SunPanelRotateBehaviour>("SunPanelRotateBehaviour");
  registry.RegisterComponent<AdditionalPowerPlant>("AdditionalPowerPlant");
  registry.RegisterComponent<AdditionalPanelsController>("AdditionalPanelsController");
  // Costruct is handed over explicitly; it stores the level controller, which OnEnabled needs to
  // form the save key before it can read the content.
  registry.RegisterComponent<StorageController>("StorageController",
                                               &StorageController::Costruct);
  registry.RegisterComponent<PowerPlantsManager>("PowerPlantsManager");
  registry.RegisterComponent<UIHubBehaviour>("UIHubBehaviour");
  registry.RegisterComponent<ResourceController>("ResourceController");
}
