/*
 * Describes the stations and the register as JSON for the state registry. The callbacks find their
 * object anew on each call, so they keep no pointer that a level change could leave dangling.
 */
#include "charging/charging_state.h"

#include "charging/cash_register_controller.h"
#include "charging/charging_happenings.h"
#include "charging/refueling_controller.h"
#include "charging/refueling_manager.h"
#include "platform/core/engine.h"

namespace {

using State = std::optional<nlohmann::json>;

nlohmann::json StationState(const RefuelingController& station) {
  // "free" and "charging" are not opposites: a station taken by a car whose charge has not begun,
  // or has already ended, is neither.
  return {{"name", station.Name()},
          {"built", station.IsBuilded()},
          {"open", station.IsOpenForPayment()},
          {"free", station.IsFree()},
          {"charging", station.IsRefueling()},
          {"price", station.Price()},
          {"missing", station.Cost()}};
}

}  // namespace

void RegisterChargingState(platform::StateRegistry& registry) {
  registry.AddKey("stations", [](platform::Engine& engine) -> State {
    const auto* manager = engine.FindFirstActive<RefuelingManager>();
    // No active manager gives no value, while a manager without stations gives an empty array.
    if (!manager) return std::nullopt;
    nlohmann::json stations = nlohmann::json::array();
    for (const RefuelingController* station : manager->Refuelings())
      stations.push_back(StationState(*station));
    return stations;
  });
  registry.AddKey("register", [](platform::Engine& engine) -> State {
    // Not const, because VisitorsQueue can only be called on a non-const register.
    auto* cashRegister = engine.FindFirstActive<CashRegisterController>();
    if (!cashRegister) return std::nullopt;
    return nlohmann::json{{"name", cashRegister->Name()},
                          {"queue", cashRegister->VisitorsQueue().size()},
                          {"waiting", cashRegister->CashWaitCount()}};
  });
  registry.AddHappening(kCarArrivedHappening);
  registry.AddHappening(kCarLeftHappening);
}
