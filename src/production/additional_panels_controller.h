#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/required.h"
#include "production/additional_power_plant.h"

class BasePowerPlant;

// The extra panels of one power plant: restores them at level start, opens them for payment one
// at a time in list order once the plant is built, prices each by how many are built already,
// and sums their bonus for the plant's interval.
class AdditionalPanelsController : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_additionalPowerPlants", _additionalPowerPlants);
    v("_basePowerPlant", _basePowerPlant, platform::Required);
    v("_baseCost", _baseCost);
    v("_increaseCostByPart", _increaseCostByPart);
  }

  // Seconds the built panels take off the plant's interval, each less its own dirt.
  float SpeedIncreaseValue() const;
  // The price of the next panel: the base price and a step more for every built panel.
  int GetCost() const;
  // Opens the first unbuilt panel at its price; nothing once all are built. Also the listener
  // of every panel's build.
  void OnBuilded();

  // Fills the panels (on this object and below, in hierarchy order) and the plant (on this
  // object or above) from the hierarchy: for laying out data, never called by the game.
  void CollectAdditionalPowerPlants();

  const std::vector<AdditionalPowerPlant*>& AdditionalPowerPlants() const {
    return _additionalPowerPlants;
  }
  BasePowerPlant* BasePlant() const { return _basePowerPlant; }

  // Once the scene has loaded: a list entry that names no panel, and two panels whose saved
  // progress would share keys (the panel's name and its plant's run together), are refused.
  void CheckLoaded() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Built, with its build animation over: a plant bought in play opens its panels only then.
  bool PlantStands() const;
  platform::Routine OpenOnceThePlantStands();

  std::vector<AdditionalPowerPlant*> _additionalPowerPlants;
  BasePowerPlant* _basePowerPlant = nullptr;
  int _baseCost = 150;
  int _increaseCostByPart = 80;
  std::vector<platform::Subscription> _subscriptions;
};
