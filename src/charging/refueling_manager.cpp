/*
 * Keeps station sales and car traffic in step with the level, the storage and the saved progress.
 * OnEnabled collects the stations, restores each one and only then subscribes to its purchase
 * event. Purchases arrive at OnStationBuilded, which saves them and offers the next station. Level
 * start, storage changes and ended visits lead to SendCars, which works out the unreserved energy
 * afresh on each call.
 */
#include "charging/refueling_manager.h"

#include <algorithm>

#include "charging/refueling_controller.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene_object.h"
#include "production/power_plants_manager.h"
#include "production/storage_controller.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"

// Counts the built stations on each call, so the price follows purchases without a stored counter.
// With the default fields, one built station gives 50 + 1 * 50 = 100 and two give 150.
int RefuelingManager::GetCost() const {
  const auto built = std::count_if(_refuelings.begin(), _refuelings.end(),
                                   [](const RefuelingController* s) { return s->IsBuilded(); });
  return _baseCost + static_cast<int>(built) * _increaseCostPerStep;
}

void RefuelingManager::OnEnabled() {
  _refuelings = Object().GetComponentsInChildren<RefuelingController>(false);
  const std::string& openKey = _levelController->Keys().OpenKey;
  for (std::size_t i = 0; i < _refuelings.size(); ++i) {
    RefuelingController* station = _refuelings[i];
    // The first station counts as built whatever is saved; for the others a missing key reads as
    // 0, which means unbuilt.
    const bool built =
        i == 0 || Prefs().GetInt(_levelController->Key(station->Name(), openKey), 0) != 0;
    station->Init(this, _levelController, built);
    // After Init, so that restoring a built station is not taken for a purchase.
    _subscriptions.push_back(
        station->OnBuilded.Subscribe([this](RefuelingController* s) { OnStationBuilded(s); }));
  }
  _subscriptions.push_back(_levelManager->OnLevelStart.Subscribe([this] { SendCars(); }));
  _subscriptions.push_back(_levelManager->OnLevelPause.Subscribe([this] {
    for (RefuelingController* station : _refuelings)
      if (station->IsBuilded()) station->Pause();
  }));
  _subscriptions.push_back(_levelManager->OnLevelResume.Subscribe([this] {
    for (RefuelingController* station : _refuelings)
      if (station->IsBuilded()) station->Resume();
  }));
  _subscriptions.push_back(_levelManager->OnLevelComplete.Subscribe([this] {
    for (RefuelingController* station : _refuelings)
      if (station->IsBuilded()) station->Stop();
  }));
  _subscriptions.push_back(
      _storageController->OnCurrentCapacityChanged.Subscribe([this](int) { SendCars(); }));
}

void RefuelingManager::OnDisabled() { _subscriptions.clear(); }

void RefuelingManager::OnFirstFrame() {
  // Ends an earlier wait before starting a new one, so that two waits never run side by side.
  _openSales.Stop();
  _openSales = StartRoutine(OpenSalesOnceTwoPlantsStand());
}

platform::Routine RefuelingManager::OpenSalesOnceTwoPlantsStand() {
  co_await platform::Until([this] { return _powerPlantsManager->BuildedCount() > 1; });
  OnStationBuilded(nullptr);
}

// Null means that nothing was bought and only the next sale is to be opened. A bought station must
// already report IsBuilded here, or the search below would pick it again and GetCost would leave
// it out.
void RefuelingManager::OnStationBuilded(RefuelingController* station) {
  if (station) {
    Prefs().SetInt(_levelController->Key(station->Name(), _levelController->Keys().OpenKey), 1);
    Prefs().Save();
  }
  auto next = std::find_if(_refuelings.begin(), _refuelings.end(),
                           [](const RefuelingController* s) { return !s->IsBuilded(); });
  if (next == _refuelings.end()) return;
  const bool opened = (*next)->OpenTriggerZone();
  (*next)->SetCost(GetCost(), !opened);
}

void RefuelingManager::SendCars() {
  // Every taken station keeps its charge in reserve until its driver is back, even once the
  // energy has been taken.
  const auto taken = std::count_if(_refuelings.begin(), _refuelings.end(),
                                   [](const RefuelingController* s) { return !s->IsFree(); });
  // With 5 units stored, 2 per charge and one station taken, 3 are available: one car is sent, 1
  // unit is left and the loop stops.
  int available =
      _storageController->CurrentCapacity() - static_cast<int>(taken) * _recourcesCountToCharge;
  for (RefuelingController* station : _refuelings) {
    if (available < _recourcesCountToCharge) return;
    if (station->IsBuilded() && station->IsFree()) {
      station->Activate();
      available -= _recourcesCountToCharge;
    }
  }
}

void RefuelingManager::OnRefuelingComplete() {
  _storageController->SetCurrentCapacity(_storageController->CurrentCapacity() -
                                         _recourcesCountToCharge);
}

void RefuelingManager::OnRefuelingEnd() { SendCars(); }
