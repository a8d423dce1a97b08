#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

class LevelController;
class PowerPlantsManager;
class RefuelingController;
class StorageController;

namespace Rodizirezar::Core {
class LevelManager;
}

// Owns the level's charging stations: restores them at start (the first is always built and
// free of charge), opens the next one for sale at a price that rises with every built station
// once two power plants stand, sends cars to free stations while the storage holds enough energy
// for them, takes the energy of every finished charge, and follows the level's pause, resume and
// completion. Must be enabled before the VisitorsManager, which reads Refuelings().
class RefuelingManager : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_refuleingDuration", _refuleingDuration);
    v("_recourcesCountToCharge", _recourcesCountToCharge);
    v("_baseCost", _baseCost);
    v("_increaseCostPerStep", _increaseCostPerStep);
  }

  void Construct(Rodizirezar::Core::LevelManager* levelManager,
                 StorageController* storageController, PowerPlantsManager* powerPlantsManager,
                 LevelController* levelController) {
    _levelManager = levelManager;
    _storageController = storageController;
    _powerPlantsManager = powerPlantsManager;
    _levelController = levelController;
  }

  float RefuelingDuration() const { return _refuleingDuration; }
  int RecourcesCountToCharge() const { return _recourcesCountToCharge; }
  // The active stations below this object, in hierarchy order, which is the build order.
  const std::vector<RefuelingController*>& Refuelings() const { return _refuelings; }

  // The price of the next station: the base plus a step per built station.
  int GetCost() const;
  // Takes one charge's energy out of the storage, even below 0.
  void OnRefuelingComplete();
  // Runs the car dispatch again; a driver is back in its car.
  void OnRefuelingEnd();

  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  // Writes the built station's key (when given) and opens the first unbuilt station.
  void OnStationBuilded(RefuelingController* station);
  // Sends a car to each free built station, in list order, while the unreserved energy lasts.
  void SendCars();
  platform::Routine OpenSalesOnceTwoPlantsStand();

  float _refuleingDuration = 3.0f;
  int _recourcesCountToCharge = 2;
  int _baseCost = 50;
  int _increaseCostPerStep = 50;
  std::vector<RefuelingController*> _refuelings;
  StorageController* _storageController = nullptr;
  Rodizirezar::Core::LevelManager* _levelManager = nullptr;
  PowerPlantsManager* _powerPlantsManager = nullptr;
  LevelController* _levelController = nullptr;
  std::vector<platform::Subscription> _subscriptions;
  platform::RoutineHandle _openSales;
};
