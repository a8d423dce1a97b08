/*
 * Publishes energy production as JSON for the state registry. Each key's callback looks up the
 * active component when it is asked and keeps no pointer between calls, so a replaced level is
 * picked up without registering again. A missing component gives no value, which differs from a
 * balance of 0 or an empty list. The plants key builds one object per plant through PlantState,
 * which nests the extra panels from PanelsState.
 */
#include "production/production_state.h"

#include "platform/core/engine.h"
#include "production/additional_panels_controller.h"
#include "production/additional_power_plant.h"
#include "production/base_power_plant.h"
#include "production/power_plants_manager.h"
#include "production/production_happenings.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"

namespace {

using State = std::optional<nlohmann::json>;

// A plant's extra panels in buying order: {name, built, open, missing, dirt}.
nlohmann::json PanelsState(const BasePowerPlant& plant) {
  // Made an array explicitly: a default json value is null, so a plant without a panels controller
  // would report null instead of an empty list.
  nlohmann::json panels = nlohmann::json::array();
  if (const AdditionalPanelsController* controller = plant.AdditionalPanels())
    for (const AdditionalPowerPlant* panel : controller->AdditionalPowerPlants())
      panels.push_back({{"name", panel->Name()},
                        {"built", panel->IsBuilded()},
                        {"open", panel->IsOpenForPayment()},
                        {"missing", panel->Cost()},
                        {"dirt", panel->DirtyValue()}});
  return panels;
}

nlohmann::json PlantState(const BasePowerPlant& plant) {
  // A braced list of pairs that each start with a string becomes a JSON object, so a new entry
  // must keep that form. The missing amount comes from Cost(), the full price from Price().
  return {{"name", plant.Name()},
          {"built", plant.IsBuilded()},
          {"open", plant.IsOpenForPayment()},
          {"stock", plant.Capacity()},
          {"dirt", plant.DirtyValue()},
          {"price", plant.Price()},
          {"missing", plant.Cost()},
          {"interval", plant.CurrentPoductionSpeed()},
          {"panels", PanelsState(plant)}};
}

}  // namespace

void RegisterProductionState(platform::StateRegistry& registry) {
  registry.AddKey("coins", [](platform::Engine& engine) -> State {
    const auto* resources = engine.FindFirstActive<ResourceController>();
    if (!resources) return std::nullopt;
    return resources->Coins();
  });
  registry.AddKey("storage", [](platform::Engine& engine) -> State {
    const auto* storage = engine.FindFirstActive<StorageController>();
    if (!storage) return std::nullopt;
    // The content includes batteries still in flight, so it can run ahead of the counter on
    // screen.
    return nlohmann::json{{"name", storage->Name()},
                          {"content", storage->CurrentCapacity()},
                          {"max", storage->MaxCapacity()}};
  });
  registry.AddKey("plants", [](platform::Engine& engine) -> State {
    const auto* manager = engine.FindFirstActive<PowerPlantsManager>();
    if (!manager) return std::nullopt;
    nlohmann::json plants = nlohmann::json::array();
    // The manager's list must hold no null entries, as each is dereferenced here.
    for (const BasePowerPlant* plant : manager->PowerPlants()) plants.push_back(PlantState(*plant));
    return plants;
  });
  registry.AddHappening(kUnloadHappening);
  registry.AddHappening(kBuiltHappening);
}
