#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "production/base_power_plant.h"
#include "shell/level_manager.h"

// Owns a level's power plants: restores them (the first is always built), keeps the first
// unbuilt one open for payment at a price that rises with every built plant, and passes the
// level's pause, resume and completion on to them.
class PowerPlantsManager : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_baseCost", _baseCost);
    v("_increaseCostPerStep", _increaseCostPerStep);
  }

  void Construct(Rodizirezar::Core::LevelManager* levelManager) { _levelManager = levelManager; }

  const std::vector<BasePowerPlant*>& PowerPlants() const { return _powerPlants; }
  int BuildedCount() const;
  int GetCost() const { return _baseCost + BuildedCount() * _increaseCostPerStep; }

  void StartTutorial();
  void EndTutorial();

  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }

 private:
  void Init();
  void OnBuildComplete();

  int _baseCost = 20;
  int _increaseCostPerStep = 20;
  Rodizirezar::Core::LevelManager* _levelManager = nullptr;
  std::vector<BasePowerPlant*> _powerPlants;
  std::vector<platform::Subscription> _subscriptions;
};
