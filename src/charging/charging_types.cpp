/*
 * Enters the charging and visitor components in the type registry, each under a string equal to
 * its class name.
 */
#include "charging/charging_types.h"

#include "charging/cash_register_controller.h"
#include "charging/cashier_behaviour.h"
#include "charging/cashier_upgrade_controller.h"
#include "charging/refueling_controller.h"
#include "charging/refueling_manager.h"
#include "charging/road_spline.h"
#include "charging/visitor_behaviour.h"
#include "charging/visitors_manager.h"
// The services that the injection methods take, complete for the container's lookups.
#include "interface/effects_manager.h"
#include "interface/haptic_manager.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"

void RegisterChargingTypes(platform::TypeRegistry& registry) {
  // The game's data names components by these strings, so renaming a class must leave its string
  // as it is, or the data has to change with it. A new component needs its full header included
  // above as well as a line here, since the template is instantiated with the class itself.
  registry.RegisterComponent<RoadSpline>("RoadSpline");
  registry.RegisterComponent<RefuelingController>("RefuelingController");
  registry.RegisterComponent<RefuelingManager>("RefuelingManager");
  registry.RegisterComponent<VisitorBehaviour>("VisitorBehaviour");
  registry.RegisterComponent<VisitorsManager>("VisitorsManager");
  registry.RegisterComponent<CashRegisterController>("CashRegisterController");
  registry.RegisterComponent<CashierBehaviour>("CashierBehaviour");
  registry.RegisterComponent<CashierUpgradeController>("CashierUpgradeController");
}
