#include "player/player_baggage_controller.h"

#include <algorithm>
#include <memory>

#include "platform/core/preference_store.h"
#include "platform/data/data_error.h"
#include "player/player_effects_controller.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "shell/level_controller.h"

namespace {

void SetShown(platform::Transform* transform, bool shown) {
  if (transform) transform->Object().SetActive(shown);
}

// A carry slot's battery model.
platform::Transform* BatteryModelOf(platform::Transform* slot) {
  if (!slot || slot->Object().Children().empty()) return nullptr;
  return &slot->Object().Children().front()->Transform();
}

}  // namespace

std::string PlayerBaggageController::Key() const {
  return _levelController->Key(Name(), _levelController->Keys().CapacityKey);
}

void PlayerBaggageController::OnEnabled() {
  _playerEffectsController = platform::RequireOnObject<PlayerEffectsController>(
      *this, "PlayerBaggageController._playerEffectsController");
  if (_baggage.empty() || std::find(_baggage.begin(), _baggage.end(), nullptr) != _baggage.end())
    platform::ReportDataError(*this, "PlayerBaggageController._baggage",
                              "needs a carry slot in every entry");
  _currentMaxCapacity = Prefs().GetInt(Key(), _currentMaxCapacity);
  _currentCapacity = 0;
  for (platform::Transform* slot : _baggage) SetShown(slot, false);
  ShowMaxNotification(!(_currentCapacity < _currentMaxCapacity));
}

void PlayerBaggageController::ShowMaxNotification(bool shown) {
  _maxNotification->SetActive(shown);
}

platform::Transform* PlayerBaggageController::FreeSlot() const {
  for (platform::Transform* slot : _baggage)
    if (!slot->Object().ActiveSelf()) return slot;
  // Every slot is shown: the surplus aims at the last one.
  return _baggage.back();
}

void PlayerBaggageController::Load(BasePowerPlant* basePowerPlant) {
  if (!basePowerPlant || basePowerPlant == _powerPlant) return;
  _powerPlant = basePowerPlant;
  StartRoutine(LoadRoutine(basePowerPlant));
}

platform::Routine PlayerBaggageController::LoadRoutine(BasePowerPlant* plant) {
  const std::weak_ptr<void> plantAlive = plant->Lifetime();
  while (true) {
    platform::Transform* slot = nullptr;
    platform::Transform* target = FreeSlot();
    if (plantAlive.expired() || !plant->Unload(slot) || _currentCapacity >= _currentMaxCapacity) {
      _powerPlant = nullptr;
      co_return;
    }
    platform::Transform* part = _playerEffectsController->GetBattareyPart();
    auto start = [this, part, slot, target, plant, plantAlive] {
      part->Object().SetParent(slot->Object().Parent(), false);
      part->SetLocalRotation(slot->LocalRotation());
      part->SetLocalPosition(slot->LocalPosition());
      part->Object().SetActive(true);
      // The slot is reserved while its battery flies.
      SetShown(BatteryModelOf(target), false);
      SetShown(target, true);
      if (!plantAlive.expired()) plant->SetCapacity(plant->Capacity() - 1);
      _currentCapacity += 1;
      OnCapacityChanged.Raise(_currentCapacity);
      if (_currentCapacity == _currentMaxCapacity) ShowMaxNotification(true);
    };
    auto end = [this, part, target] {
      SetShown(BatteryModelOf(target), true);
      part->Object().SetActive(false);
      part->Object().SetParent(&Object(), false);
    };
    _playerEffectsController->StartRoutine(
        _playerEffectsController->BattareyMoveRoutine(part, slot, target, start, end));
    co_await platform::Seconds(_playerEffectsController->NextBattareyMoveOffset());
  }
}

int PlayerBaggageController::Unload(int count, platform::Transform* endPoint) {
  std::vector<platform::Transform*> taken;
  // Above count: count of them; otherwise every shown slot until nothing is carried.
  const int wanted = _currentCapacity > count ? count : _currentCapacity;
  for (auto it = _baggage.rbegin();
       it != _baggage.rend() && static_cast<int>(taken.size()) < wanted; ++it) {
    if (!(*it)->Object().ActiveSelf()) continue;
    _currentCapacity -= 1;
    taken.push_back(*it);
  }
  ShowMaxNotification(false);
  StartRoutine(UnloadRoutine(taken, endPoint));
  return static_cast<int>(taken.size());
}

platform::Routine PlayerBaggageController::UnloadRoutine(std::vector<platform::Transform*> slots,
                                                         platform::Transform* endPoint) {
  for (platform::Transform* slot : slots) {
    platform::Transform* part = _playerEffectsController->GetBattareyPart();
    auto start = [part, slot, endPoint] {
      part->SetPosition(slot->Position());
      part->SetRotation(slot->Rotation());
      part->Object().SetParent(&endPoint->Object(), true);
      part->Object().SetActive(true);
      SetShown(slot, false);
    };
    auto end = [this, part] {
      part->Object().SetParent(&Object(), true);
      part->Object().SetActive(false);
    };
    _playerEffectsController->StartRoutine(
        _playerEffectsController->BattareyMoveRoutine(part, slot, endPoint, start, end));
    co_await platform::Seconds(_playerEffectsController->NextBattareyMoveOffset());
  }
  OnCapacityChanged.Raise(_currentCapacity);
}

void PlayerBaggageController::Upgrade() {
  const int oldLimit = _currentMaxCapacity;
  _currentMaxCapacity += 1;
  _resourceController->SetCoins(_resourceController->Coins() -
                                (_baseCost + oldLimit * _increaseCostByLevel));
  Prefs().SetInt(Key(), _currentMaxCapacity);
  Prefs().Save();
}

UpgradeData PlayerBaggageController::GetUpgradeData() {
  return UpgradeData::Levelled(this, _upgradeName, _icon, UpgradeCost(), _currentMaxCapacity,
                               _maxCapacity);
}

bool PlayerBaggageController::CanUpgrade() {
  return _currentMaxCapacity < _maxCapacity && _resourceController->Coins() >= UpgradeCost();
}
