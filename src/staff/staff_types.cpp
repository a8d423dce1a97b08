/*
 * Ties the staff component classes to the string names by which the registry knows them, each
 * spelled exactly like its class.
 */
#include "staff/staff_types.h"

#include "staff/helper_behaviour.h"
#include "staff/helpers_capacity_upgrade_controller.h"
#include "staff/helpers_manager.h"
#include "staff/helpers_speed_upgrade_contoller.h"
#include "staff/repairer_behaviour.h"
// The services that the injection methods take, complete for the container's lookups.
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shell/level_controller.h"

void RegisterStaffTypes(platform::TypeRegistry& registry) {
  registry.RegisterComponent<HelpersManager>("HelpersManager");
  registry.RegisterComponent<HelperBehaviour>("HelperBehaviour");
  registry.RegisterComponent<HelpersCapacityUpgradeController>("HelpersCapacityUpgradeController");
  // The string repeats the spelling of the class and serves as a lookup key, so changing it alone
  // would break scene data that uses it.
  registry.RegisterComponent<HelpersSpeedUpgradeContoller>("HelpersSpeedUpgradeContoller");
  registry.RegisterComponent<RepairerBehaviour>("RepairerBehaviour");
}
