/*
 * Sells a plant's extra panels one after another and works out their price and joint bonus.
 * OnEnabled restores every panel, then opens the first unbuilt one, at once or after a routine has
 * waited for the plant. Each panel's build event leads back to OnBuilded, which opens the next. No
 * position is stored: the next panel, the price and the bonus are derived from the panels' built
 * state on each call.
 */
#include "production/additional_panels_controller.h"

#include <algorithm>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"
#include "production/base_power_plant.h"

void AdditionalPanelsController::OnEnabled() {
  const std::string& parentName = _basePowerPlant->Name();
  // All panels are restored before one is opened, because the choice of the next panel and its
  // price both depend on how many are built.
  for (AdditionalPowerPlant* panel : _additionalPowerPlants) {
    panel->Init(parentName);
    _subscriptions.push_back(panel->OnBuilded.Subscribe([this] { OnBuilded(); }));
  }
  if (PlantStands())
    OnBuilded();
  else
    StartRoutine(OpenOnceThePlantStands());
}

// OnEnabled appends to the list, so without clearing it a second enabling would make every build
// event arrive twice.
void AdditionalPanelsController::OnDisabled() {
  _subscriptions.clear();
  StopAllRoutines();
}

// A plant restored as built never sets its building flag, so its panels open without a wait.
bool AdditionalPanelsController::PlantStands() const {
  return _basePowerPlant->IsBuilded() && !_basePowerPlant->IsBuilding();
}

platform::Routine AdditionalPanelsController::OpenOnceThePlantStands() {
  co_await platform::Until([this] { return PlantStands(); });
  OnBuilded();
}

void AdditionalPanelsController::OnBuilded() {
  auto next = std::find_if(_additionalPowerPlants.begin(), _additionalPowerPlants.end(),
                           [](AdditionalPowerPlant* panel) { return !panel->IsBuilded(); });
  if (next == _additionalPowerPlants.end()) return;
  // True only if the zone was closed until now: a newly opened panel gets its price directly, one
  // that was already open gets it smoothly.
  const bool opened = (*next)->OpenTriggerZone();
  (*next)->SetCost(GetCost(), !opened);
}

int AdditionalPanelsController::GetCost() const {
  // With the default 150 and 80, two built panels make the next one cost 150 + 2 * 80 = 310.
  const auto built = std::count_if(_additionalPowerPlants.begin(), _additionalPowerPlants.end(),
                                   [](AdditionalPowerPlant* panel) { return panel->IsBuilded(); });
  return _baseCost + static_cast<int>(built) * _increaseCostByPart;
}

float AdditionalPanelsController::SpeedIncreaseValue() const {
  // Two built panels with a bonus of 1 second, one clean and one half dirty, add up to 1 + 0.5 =
  // 1.5.
  float sum = 0.0f;
  for (const AdditionalPowerPlant* panel : _additionalPowerPlants)
    if (panel->IsBuilded()) sum += panel->CurrentIncreasedSpeed();
  return sum;
}

void AdditionalPanelsController::CollectAdditionalPowerPlants() {
  _additionalPowerPlants = Object().GetComponentsInChildren<AdditionalPowerPlant>(true);
  _basePowerPlant = Object().GetComponentInParent<BasePowerPlant>();
}

void AdditionalPanelsController::CheckLoaded() const {
  auto entryAt = [this](std::size_t i) {
    return platform::FieldOf(
        *this, "AdditionalPanelsController._additionalPowerPlants[" + std::to_string(i) + "]");
  };
  for (std::size_t i = 0; i < _additionalPowerPlants.size(); ++i)
    if (!_additionalPowerPlants[i])
      platform::ThrowDataError(entryAt(i), platform::kMissingReference);

  // Every panel of the scene with the start of its keys: its name, then its plant's.
  struct Entry {
    const AdditionalPanelsController* controller;
    std::size_t index;
    const AdditionalPowerPlant* panel;
    // The names are joined without a separator, so different pairs can collide: panel "Panel1" of
    // plant "2" and panel "Panel" of plant "12" both give "Panel12".
    std::string stem;
  };
  std::vector<Entry> entries;
  for (const auto& root : Object().Scene()->Roots())
    for (const AdditionalPanelsController* controller :
         root->GetComponentsInChildren<AdditionalPanelsController>(true))
      for (std::size_t i = 0; i < controller->_additionalPowerPlants.size(); ++i)
        if (const AdditionalPowerPlant* panel = controller->_additionalPowerPlants[i])
          entries.push_back(
              {controller, i, panel, panel->Name() + controller->_basePowerPlant->Name()});

  // Only this controller's panels are reported, but they are compared with those of the whole
  // scene. Entries are told apart by address, so a panel listed twice meets its own second entry.
  for (const Entry& mine : entries) {
    if (mine.controller != this) continue;
    for (const Entry& other : entries) {
      if (&other == &mine || other.stem != mine.stem) continue;
      platform::ThrowDataError(
          entryAt(mine.index),
          other.panel == mine.panel
              ? "the panel " + mine.panel->Object().Path() + " is listed twice"
              : "the panels " + mine.panel->Object().Path() + " and " +
                    other.panel->Object().Path() +
                    " would keep their saved progress under the same keys (\"" + mine.stem +
                    "\" and the level's); rename one of them");
    }
  }
}
