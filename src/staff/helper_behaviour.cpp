#include "staff/helper_behaviour.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/data/data_error.h"
#include "platform/data/reflection.h"
#include "platform/motion/tween_manager.h"
#include "platform/physics/collider.h"
#include "player/arc_flight.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shell/level_controller.h"
#include "staff/helpers_capacity_upgrade_controller.h"
#include "staff/helpers_manager.h"
#include "staff/helpers_speed_upgrade_contoller.h"

namespace {

constexpr float kTopLayerBlendSeconds = 0.5f;
// A plant nearer than the stopping distance and this much more is loaded from where it stands.
constexpr float kPlantReach = 0.5f;

void SetShown(platform::Transform* transform, bool shown) {
  if (transform) transform->Object().SetActive(shown);
}

// A carry slot's battery model.
platform::Transform* BatteryModelOf(platform::Transform* slot) {
  if (!slot || slot->Object().Children().empty()) return nullptr;
  return &slot->Object().Children().front()->Transform();
}

void DisableColliders(platform::Transform& part) {
  for (platform::Collider* collider :
       part.Object().GetComponentsInChildren<platform::Collider>(true))
    collider->SetEnabled(false);
}

}  // namespace

void HelperBehaviour::CheckFields(const platform::JsonFieldReader& read) const {
  if (_baggage.empty()) read.Reject("_baggage", "needs at least one carry slot");
}

std::string HelperBehaviour::Key() const {
  return _levelController->Key(Name(), _levelController->Keys().OpenKey);
}

void HelperBehaviour::OnCreated() {
  _idleHash = platform::Animator::StringToHash("Idle");
  _moveHash = platform::Animator::StringToHash("Move");
}

void HelperBehaviour::Init(HelpersManager* helpersManager,
                           std::vector<BasePowerPlant*> basePowerPlants) {
  if (std::find(_baggage.begin(), _baggage.end(), nullptr) != _baggage.end())
    return platform::ReportDataError(*this, "HelperBehaviour._baggage",
                                     "needs a carry slot in every entry");
  _helpersManager = helpersManager;
  _powerPlants = std::move(basePowerPlants);
  _topLayerIndex = _animator->GetLayerIndex(_topLayerName);
  for (platform::Transform* slot : _baggage) SetShown(slot, false);
  _movePartsPool = FlyingItemPool(_movePartTemplate, *this, DisableColliders);
  _movePartsPool.Fill(_poolStartSize);

  // A helper without plants could never work: it cannot be hired, and stays hidden.
  _isOpen = Prefs().GetInt(Key(), 0) != 0 && !_powerPlants.empty();
  if (_isOpen) {
    _navMeshAgent->Transform().SetPosition(_spawnPoint->Position());
    _navMeshAgent->Object().SetActive(true);
    // A helper already enabled decides at once, before it knows its limit below, and takes
    // itself for full: it looks in at the storage first, where it does not wait carrying
    // nothing. One enabled after its manager (its child in the scene) starts once enabled,
    // knowing its limit.
    StartWork();
  } else {
    _navMeshAgent->Object().SetActive(false);
  }

  _currentCapacity = 0;
  TakeMaxCapacity();
  TakeSpeed();
  SubscribeToUpgrades();
}

void HelperBehaviour::SubscribeToUpgrades() {
  _subscriptions.clear();
  _subscriptions.push_back(
      _helpersManager->HelpersCapacityUpgradeController()->OnCapacityChanged.Subscribe(
          [this] { TakeMaxCapacity(); }));
  _subscriptions.push_back(
      _helpersManager->HelpersSpeedUpgradeContoller()->OnSpeedChanged.Subscribe(
          [this] { TakeSpeed(); }));
}

void HelperBehaviour::TakeMaxCapacity() {
  _currentMaxCapacity = std::min(_helpersManager->HelpersCapacityUpgradeController()->Capacity(),
                                 static_cast<int>(_baggage.size()));
}

void HelperBehaviour::TakeSpeed() {
  _navMeshAgent->speed = _helpersManager->HelpersSpeedUpgradeContoller()->Speed();
}

void HelperBehaviour::OnEnabled() {
  // Enabled again after being disabled: it hears the upgrades again and resumes working.
  if (_helpersManager && _subscriptions.empty()) {
    TakeMaxCapacity();
    TakeSpeed();
    SubscribeToUpgrades();
  }
  if (_workWaiting) StartWork();
}

void HelperBehaviour::OnDisabled() {
  _subscriptions.clear();
  StopAllRoutines();
  _workWaiting = _isOpen;
}

void HelperBehaviour::StartWork() {
  // The staff manager may initialise the helper before the helper itself is enabled.
  _workWaiting = !IsActiveAndEnabled();
  if (_workWaiting) return;
  _work.Stop();
  _work = StartRoutine(Work());
}

void HelperBehaviour::Upgrade() {
  if (_isOpen) return;
  Prefs().SetInt(Key(), 1);
  Prefs().Save();
  _isOpen = true;
  _resourceController->SetCoins(_resourceController->Coins() - _cost);
  StaffWalk::Appear(*_navMeshAgent, _spawnPoint->Position());
  StartWork();
}

bool HelperBehaviour::CanUpgrade() {
  return !_isOpen && _resourceController->Coins() >= _cost && !_powerPlants.empty() &&
         std::all_of(_powerPlants.begin(), _powerPlants.end(),
                     [](const BasePowerPlant* plant) { return plant->IsBuilded(); });
}

UpgradeData HelperBehaviour::GetUpgradeData() {
  return UpgradeData::HireOnce(this, _name, _icon, _cost, _isOpen);
}

void HelperBehaviour::SetCurrentState(AnimatorStates state) {
  if (state == _currentState) return;
  _currentState = state;
  if (state == AnimatorStates::Move) _animator->SetTrigger(_moveHash);
  if (state == AnimatorStates::Idle) _animator->SetTrigger(_idleHash);
}

void HelperBehaviour::SetTopLayerActive(bool active) {
  const float to = active ? 1.0f : 0.0f;
  if (_topLayerIndex < 0 || _animator->GetLayerWeight(_topLayerIndex) == to) return;
  _changeTopLayerWeightTweener.Kill();
  platform::Animator* animator = _animator;
  const int layer = _topLayerIndex;
  _changeTopLayerWeightTweener =
      Engine()
          .System<platform::TweenManager>()
          .ToFloat([animator, layer] { return animator->GetLayerWeight(layer); },
                   [animator, layer](float weight) { animator->SetLayerWeight(layer, weight); }, to,
                   kTopLayerBlendSeconds)
          .SetTarget(*_animator);
}

float HelperBehaviour::DistanceTo(const platform::Transform& point) const {
  return glm::distance(_navMeshAgent->Transform().Position(), point.Position());
}

BasePowerPlant* HelperBehaviour::FirstPlantWithStock() const {
  for (BasePowerPlant* plant : _powerPlants)
    if (plant->Capacity() >= 1 && !PassedOver(plant)) return plant;
  return nullptr;
}

bool HelperBehaviour::PassedOver(const BasePowerPlant* plant) const {
  return plant == _unreachablePlant &&
         Time().gameTime - _unreachableSince < StaffWalk::kRetrySeconds;
}

platform::Routine HelperBehaviour::Work() {
  SetCurrentState(AnimatorStates::Move);
  while (true) {
    // Unload only with a full load.
    if (_currentCapacity >= _currentMaxCapacity) {
      platform::Transform& storagePoint = *_storageController->HeplersPoint();
      if (DistanceTo(storagePoint) > _navMeshAgent->stoppingDistance)
        SetCurrentState(AnimatorStates::Move);
      _walk.Begin(*_navMeshAgent, storagePoint.Position(), Time().gameTime);
      co_await platform::Until([this] { return _walk.Ended(Time().gameTime); });
      SetCurrentState(AnimatorStates::Idle);
      // Carrying nothing (a limit not yet known) it has nothing to wait for at a full storage.
      if (_currentCapacity > 0)
        co_await platform::Until([this] { return _storageController->GetApplyedLoadCount() > 0; });
      std::vector<platform::Transform*> slots;
      if (Unload(_storageController->GetApplyedLoadCount(), slots) > 0) {
        _storageController->Load(static_cast<int>(slots.size()));
        co_await StartRoutine(UnloadRoutine(std::move(slots), _storageController->TargetPoint()));
      }
    }
    BasePowerPlant* plant = FirstPlantWithStock();
    if (!plant) {
      SetCurrentState(AnimatorStates::Idle);
      co_await platform::NextFrame();
      continue;
    }
    if (DistanceTo(*plant->Helpers()) > _navMeshAgent->stoppingDistance + kPlantReach) {
      SetCurrentState(AnimatorStates::Move);
      _walk.Begin(*_navMeshAgent, plant->Helpers()->Position(), Time().gameTime);
      co_await platform::Until([this] { return _walk.Ended(Time().gameTime); });
      if (!_walk.Arrived()) {
        // A plant it cannot reach is passed over for a while: it loads only where it stands.
        _unreachablePlant = plant;
        _unreachableSince = Time().gameTime;
        continue;
      }
    }
    SetCurrentState(AnimatorStates::Idle);
    co_await StartRoutine(LoadRoutine(plant));
    co_await platform::NextFrame();
  }
}

platform::Transform* HelperBehaviour::TargetSlot() const {
  for (platform::Transform* slot : _baggage)
    if (!slot->Object().ActiveSelf()) return slot;
  return _baggage.back();
}

platform::Routine HelperBehaviour::LoadRoutine(BasePowerPlant* plant) {
  const std::weak_ptr<void> plantAlive = plant->Lifetime();
  while (true) {
    platform::Transform* slot = nullptr;
    if (plantAlive.expired() || !plant->Unload(slot) || _currentCapacity >= _currentMaxCapacity)
      co_return;
    platform::Transform* part = _movePartsPool.Get();
    platform::Transform* target = TargetSlot();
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
      if (_currentCapacity == 1) SetTopLayerActive(true);
    };
    auto end = [this, part, target] {
      SetShown(BatteryModelOf(target), true);
      part->Object().SetActive(false);
      part->Object().SetParent(&Object(), false);
    };
    StartRoutine(
        ArcFlight(Time(), part, slot, target, _moveDuartion, _movePartYOffsetCurve, start, end));
    co_await platform::Seconds(_nextMoveOffset);
  }
}

int HelperBehaviour::Unload(int count, std::vector<platform::Transform*>& slots) {
  slots.clear();
  const int wanted = std::min(count, _currentCapacity);
  for (auto it = _baggage.rbegin();
       it != _baggage.rend() && static_cast<int>(slots.size()) < wanted; ++it) {
    if (!(*it)->Object().ActiveSelf()) continue;
    _currentCapacity -= 1;
    slots.push_back(*it);
  }
  return static_cast<int>(slots.size());
}

platform::Routine HelperBehaviour::UnloadRoutine(std::vector<platform::Transform*> slots,
                                                 platform::Transform* endPoint) {
  for (platform::Transform* slot : slots) {
    platform::Transform* part = _movePartsPool.Get();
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
    StartRoutine(
        ArcFlight(Time(), part, slot, endPoint, _moveDuartion, _movePartYOffsetCurve, start, end));
    co_await platform::Seconds(_nextMoveOffset);
    if (_currentCapacity == 0) SetTopLayerActive(false);
  }
}
