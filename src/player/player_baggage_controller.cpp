#include "player/player_baggage_controller.h"

#include <algorithm>
#include <memory>

#include "platform/core/log.h"
#include "platform/store/preference_store.h"
#include "player/player_effects_controller.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "shell/level_controller.h"

namespace {

void SetShown(platform::Transform* transform, bool shown) {
  if (transform) transform->object().SetActive(shown);
}

// A carry slot's battery model.
platform::Transform* BatteryModelOf(platform::Transform* slot) {
  if (!slot || slot->object().children().empty()) return nullptr;
  return &slot->object().children().front()->transform();
}

}  // namespace

std::string PlayerBaggageController::Key() const {
  return _levelController->Key(name(), _levelController->Keys().CapacityKey);
}

void PlayerBaggageController::OnEnabled() {
  _playerEffectsController = object().GetComponent<PlayerEffectsController>();
  if (!_playerEffectsController)
    platform::LogError("PlayerBaggageController on " + object().Path() +
                       ": no PlayerEffectsController on the object; batteries cannot be carried");
  if (_baggage.empty() || std::find(_baggage.begin(), _baggage.end(), nullptr) != _baggage.end())
    platform::LogError("PlayerBaggageController on " + object().Path() +
                       ": _baggage needs a carry slot in every entry");
  _currentMaxCapacity = prefs().GetInt(Key(), _currentMaxCapacity);
  _currentCapacity = 0;
  for (platform::Transform* slot : _baggage) SetShown(slot, false);
  ShowMaxNotification(!(_currentCapacity < _currentMaxCapacity));
}

void PlayerBaggageController::ShowMaxNotification(bool shown) {
  if (_maxNotification) _maxNotification->SetActive(shown);
}

platform::Transform* PlayerBaggageController::FreeSlot() const {
  for (platform::Transform* slot : _baggage)
    if (slot && !slot->object().activeSelf()) return slot;
  // Every slot is shown: the surplus aims at the last one.
  return _baggage.empty() ? nullptr : _baggage.back();
}

void PlayerBaggageController::Load(BasePowerPlant* basePowerPlant) {
  if (!basePowerPlant || basePowerPlant == _powerPlant) return;
  _powerPlant = basePowerPlant;
  StartRoutine(LoadRoutine(basePowerPlant));
}

platform::Routine PlayerBaggageController::LoadRoutine(BasePowerPlant* plant) {
  const std::weak_ptr<void> plantAlive = plant->lifetime();
  while (true) {
    platform::Transform* slot = nullptr;
    platform::Transform* target = FreeSlot();
    if (plantAlive.expired() || !_playerEffectsController || !target || !plant->Unload(slot) ||
        _currentCapacity >= _currentMaxCapacity) {
      _powerPlant = nullptr;
      co_return;
    }
    platform::Transform* part = _playerEffectsController->GetBattareyPart();
    auto start = [this, part, slot, target, plant, plantAlive] {
      if (part) {
        part->object().SetParent(slot->object().parent(), false);
        part->SetLocalRotation(slot->localRotation());
        part->SetLocalPosition(slot->localPosition());
        part->object().SetActive(true);
      }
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
      if (part) {
        part->object().SetActive(false);
        part->object().SetParent(&object(), false);
      }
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
    if (!*it || !(*it)->object().activeSelf()) continue;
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
    if (!_playerEffectsController || !endPoint) {
      SetShown(slot, false);
      continue;
    }
    platform::Transform* part = _playerEffectsController->GetBattareyPart();
    auto start = [part, slot, endPoint] {
      if (part) {
        part->SetPosition(slot->position());
        part->SetRotation(slot->rotation());
        part->object().SetParent(&endPoint->object(), true);
        part->object().SetActive(true);
      }
      SetShown(slot, false);
    };
    auto end = [this, part] {
      if (!part) return;
      part->object().SetParent(&object(), true);
      part->object().SetActive(false);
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
  prefs().SetInt(Key(), _currentMaxCapacity);
  prefs().Save();
}

UpgradeData PlayerBaggageController::GetUpgradeData() {
  return UpgradeData::Levelled(this, _upgradeName, _icon, UpgradeCost(), _currentMaxCapacity,
                               _maxCapacity);
}

bool PlayerBaggageController::CanUpgrade() {
  return _currentMaxCapacity < _maxCapacity && _resourceController->Coins() >= UpgradeCost();
}
