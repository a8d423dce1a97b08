/*
 * Gathers the child plants on enabling, initialises them, and then opens and prices the first
 * unbuilt one in hierarchy order. Each plant's OnBuilded event leads back to OnBuildComplete,
 * which moves on to the next.
 */
#include "production/power_plants_manager.h"

#include <algorithm>

#include "platform/core/scene_object.h"

int PowerPlantsManager::BuildedCount() const {
  return static_cast<int>(std::count_if(_powerPlants.begin(), _powerPlants.end(),
                                        [](BasePowerPlant* p) { return p->IsBuilded(); }));
}

void PowerPlantsManager::Init() {
  // Found once, in hierarchy order; a plant inactive now is never managed.
  _powerPlants = Object().GetComponentsInChildren<BasePowerPlant>(false);
  for (std::size_t i = 0; i < _powerPlants.size(); ++i) _powerPlants[i]->Init(i == 0);
}

void PowerPlantsManager::OnEnabled() {
  Init();
  _subscriptions.push_back(_levelManager->OnLevelPause.Subscribe([this] {
    for (BasePowerPlant* plant : _powerPlants) plant->Pause();
  }));
  _subscriptions.push_back(_levelManager->OnLevelResume.Subscribe([this] {
    for (BasePowerPlant* plant : _powerPlants) plant->Resume();
  }));
  _subscriptions.push_back(_levelManager->OnLevelComplete.Subscribe([this] {
    for (BasePowerPlant* plant : _powerPlants) plant->Stop();
  }));
  // Subscribing needs the list that Init has just filled.
  for (BasePowerPlant* plant : _powerPlants)
    _subscriptions.push_back(plant->OnBuilded.Subscribe([this] { OnBuildComplete(); }));
  // Opens a site at level start, without waiting for a build.
  OnBuildComplete();
}

void PowerPlantsManager::OnBuildComplete() {
  auto next = std::find_if(_powerPlants.begin(), _powerPlants.end(),
                           [](BasePowerPlant* p) { return !p->IsBuilded(); });
  if (next == _powerPlants.end()) return;
  // A label that has just appeared shows its price at once; one already open counts to it. With
  // the default fields and one plant built, the price is 20 + 1 * 20 = 40.
  const bool opened = (*next)->OpenTriggerZone();
  (*next)->SetCost(GetCost(), !opened);
}

void PowerPlantsManager::StartTutorial() {
  for (BasePowerPlant* plant : _powerPlants)
    if (!plant->IsBuilded()) plant->Object().SetActive(false);
}

void PowerPlantsManager::EndTutorial() {
  for (BasePowerPlant* plant : _powerPlants) plant->Object().SetActive(true);
}
