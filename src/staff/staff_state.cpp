/*
 * Describes the staff as JSON, read from the live objects whenever the registered callback runs.
 * The callback looks up the active manager and hands it to StaffState, which gathers the cashier,
 * the helpers, both upgrades and the repairer through their getters. Nothing is cached here, so
 * each result reflects the moment of the call.
 */
#include "staff/staff_state.h"

#include "charging/cashier_behaviour.h"
#include "platform/core/engine.h"
#include "production/base_power_plant.h"
#include "staff/helper_behaviour.h"
#include "staff/helpers_capacity_upgrade_controller.h"
#include "staff/helpers_manager.h"
#include "staff/helpers_speed_upgrade_contoller.h"
#include "staff/repairer_behaviour.h"

namespace {

const char* StateName(AnimatorStates state) {
  switch (state) {
    case AnimatorStates::Idle:
      return "Idle";
    case AnimatorStates::Move:
      return "Move";
    case AnimatorStates::Work:
      return "Work";
  }
  // Reached only by a value outside the three named states.
  return "Idle";
}

// A levelled entry's next price; "MAX" once its level is at or above its ceiling.
nlohmann::json NextPrice(const UpgradeData& data) {
  // The result is either a string or a number, so whoever reads the price must accept both.
  if (data.CurrentLevel >= data.MaxLevel) return "MAX";
  return data.Cost;
}

nlohmann::json HelperState(HelperBehaviour& helper) {
  // Starts as an explicit array, because a default json value is null: a helper without plants
  // then shows an empty list.
  nlohmann::json plants = nlohmann::json::array();
  for (const BasePowerPlant* plant : helper.PowerPlants()) plants.push_back(plant->Name());
  // The speed here is the one set on the helper's own navigation agent, while the speedUpgrade
  // entry gives the controller's value.
  return {{"name", helper.Name()},
          {"hired", helper.IsOpen()},
          {"canHire", helper.CanUpgrade()},
          {"price", helper.GetUpgradeData().Cost},
          {"carried", helper.Capacity()},
          {"limit", helper.CurrentMaxCapacity()},
          {"speed", helper.NavMeshAgent()->speed},
          {"state", StateName(helper.CurrentState())},
          {"plants", plants}};
}

nlohmann::json StaffState(HelpersManager& staff) {
  nlohmann::json out;
  // The cashier, both upgrade controllers and the repairer must be set by now; the manager lists
  // them as required fields.
  CashierBehaviour& cashier = *staff.Cashier();
  out["cashier"] = {{"name", cashier.Name()},
                    {"hired", cashier.IsOpen()},
                    {"canHire", cashier.CanUpgrade()},
                    {"price", cashier.GetUpgradeData().Cost}};
  nlohmann::json helpers = nlohmann::json::array();
  for (HelperBehaviour* helper : staff.Helpers()) helpers.push_back(HelperState(*helper));
  out["helpers"] = helpers;
  HelpersCapacityUpgradeController& capacity = *staff.HelpersCapacityUpgradeController();
  out["capacityUpgrade"] = {{"level", capacity.CurrentLevel()},
                            {"maxLevel", capacity.MaxLevel()},
                            {"price", NextPrice(capacity.GetUpgradeData())},
                            {"capacity", capacity.Capacity()}};
  HelpersSpeedUpgradeContoller& speed = *staff.HelpersSpeedUpgradeContoller();
  out["speedUpgrade"] = {{"level", speed.CurrentLevel()},
                         {"maxLevel", speed.MaxLevel()},
                         {"price", NextPrice(speed.GetUpgradeData())},
                         {"speed", speed.Speed()}};
  RepairerBehaviour& repairer = *staff.Repairer();
  // The target's interface is cast to the component behind it to get a name. Casting null gives
  // null, so a repairer without a target shows a JSON null.
  const auto* target = dynamic_cast<const platform::Component*>(repairer.Target());
  out["repairer"] = {{"name", repairer.Name()},
                     {"hired", repairer.isOpen()},
                     {"canHire", repairer.CanUpgrade()},
                     {"price", repairer.GetUpgradeData().Cost},
                     {"state", StateName(repairer.CurrentState())},
                     {"target", target ? nlohmann::json(target->Name()) : nlohmann::json(nullptr)}};
  return out;
}

}  // namespace

void RegisterStaffState(platform::StateRegistry& registry) {
  registry.AddKey("staff", [](platform::Engine& engine) -> std::optional<nlohmann::json> {
    auto* staff = engine.FindFirstActive<HelpersManager>();
    // Without an active manager the callback returns no value at all, rather than an object with
    // empty entries.
    if (!staff) return std::nullopt;
    return StaffState(*staff);
  });
}
