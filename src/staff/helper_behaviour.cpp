#include "staff/helper_behaviour.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/data/data_error.h"
#include "platform/data/reflection.h"
#include "platform/physics/collider.h"
#include "player/arc_flight.h"
#include "production/base_power_plant.h"
#include "production/storage_controller.h"
#include "staff/helpers_capacity_upgrade_controller.h"
#include "staff/helpers_manager.h"
#include "staff/helpers_speed_upgrade_contoller.h"

namespace {

// A plant nearer than the stopping distance and this much more is loaded from where it stands.
constexpr float kPlantReach = 0.5f;

// The pool applies this to its parts, so that flying batteries do not collide with anything.
void DisableColliders(platform::Transform& part) {
  for (platform::Collider* collider :
       part.Object().GetComponentsInChildren<platform::Collider>(true))
    collider->SetEnabled(false);
}

}  // namespace

void HelperBehaviour::CheckFields(const platform::JsonFieldReader& read) const {
  if (_stack.Slots().empty()) read.Reject("_baggage", "needs at least one carry slot");
}

void HelperBehaviour::OnCreated() {
  _idleHash = platform::Animator::StringToHash("Idle");
  _moveHash = platform::Animator::StringToHash("Move");
}

void HelperBehaviour::Init(HelpersManager* helpersManager,
                           std::vector<BasePowerPlant*> basePowerPlants) {
  if (!_stack.HasSlots())
    return platform::ReportDataError(*this, "HelperBehaviour._baggage",
                                     "needs a carry slot in every entry");
  _helpersManager = helpersManager;
  _powerPlants = std::move(basePowerPlants);
  _pose.Find(*_animator, _topLayerName);
  _stack.Empty();
  _movePartsPool = FlyingItemPool(_movePartTemplate, *this, DisableColliders);
  _movePartsPool.Fill(_poolStartSize);

  // A helper without plants could never work: it cannot be hired, and stays hidden. A helper
  // already enabled decides at once, before it knows its limit below, and takes itself for
  // full: it looks in at the storage first, where it does not wait carrying nothing. One
  // enabled after its manager (its child in the scene) starts once enabled, knowing its limit.
  _hire.Restore(*_navMeshAgent, _spawnPoint->Position(), !_powerPlants.empty());

  TakeMaxCapacity();
  TakeSpeed();
  SubscribeToUpgrades();
}

void HelperBehaviour::SubscribeToUpgrades() {
  // Init can run again when the manager is enabled again; dropping the old subscriptions keeps
  // each upgrade from being heard twice.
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
                                 static_cast<int>(_stack.Slots().size()));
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
  _hire.OnEnabled();
}

void HelperBehaviour::OnDisabled() {
  _subscriptions.clear();
  StopAllRoutines();
  _hire.OnDisabled();
}

UpgradeData HelperBehaviour::GetUpgradeData() {
  UpgradeData data = _hire.GetUpgradeData();
  if (!data.IsOpen) {
    const auto unbuilt = std::find_if(_powerPlants.begin(), _powerPlants.end(),
                                      [](const BasePowerPlant* plant) { return !plant->IsBuilded(); });
    if (unbuilt != _powerPlants.end()) data.Requires = (*unbuilt)->Icon();
  }
  return data;
}

bool HelperBehaviour::CanUpgrade() {
  return _hire.CanHire() && !_powerPlants.empty() &&
         std::all_of(_powerPlants.begin(), _powerPlants.end(),
                     [](const BasePowerPlant* plant) { return plant->IsBuilded(); });
}

void HelperBehaviour::SetCurrentState(AnimatorStates state) {
  // Work asks for Idle on every frame without stock, and a repeated request must not fire the
  // trigger again.
  if (state == _currentState) return;
  _currentState = state;
  if (state == AnimatorStates::Move) _animator->SetTrigger(_moveHash);
  if (state == AnimatorStates::Idle) _animator->SetTrigger(_idleHash);
}

float HelperBehaviour::DistanceTo(const platform::Transform& point) const {
  return glm::distance(_navMeshAgent->Transform().Position(), point.Position());
}

BasePowerPlant* HelperBehaviour::FirstPlantWithStock() const {
  // The order of the list decides, not the distance: a later plant is served only while those
  // before it are empty or passed over.
  for (BasePowerPlant* plant : _powerPlants)
    if (plant->Capacity() >= 1 && !PassedOver(plant)) return plant;
  return nullptr;
}

bool HelperBehaviour::PassedOver(const BasePowerPlant* plant) const {
  // Only the latest failure is remembered, so failing at a second plant makes the first one
  // eligible again at once.
  return plant == _unreachablePlant &&
         Time().gameTime - _unreachableSince < StaffWalk::kRetrySeconds;
}

platform::Routine HelperBehaviour::Work() {
  SetCurrentState(AnimatorStates::Move);
  while (true) {
    // Unload only with a full load.
    if (Capacity() >= _currentMaxCapacity) {
      platform::Transform& storagePoint = *_storageController->HeplersPoint();
      if (DistanceTo(storagePoint) > _navMeshAgent->stoppingDistance)
        SetCurrentState(AnimatorStates::Move);
      _walk.Begin(*_navMeshAgent, storagePoint.Position(), Time().gameTime);
      co_await platform::Until([this] { return _walk.Ended(Time().gameTime); });
      SetCurrentState(AnimatorStates::Idle);
      // Carrying nothing (a limit not yet known) it has nothing to wait for at a full storage.
      if (Capacity() > 0)
        co_await platform::Until([this] { return _storageController->GetApplyedLoadCount() > 0; });
      std::vector<platform::Transform*> slots;
      if (Unload(_storageController->GetApplyedLoadCount(), slots) > 0) {
        _storageController->LoadInFlight(static_cast<int>(slots.size()));
        co_await StartRoutine(_stack.HandOver(std::move(slots), _storageController->TargetPoint(),
                                              _storageController->Landing()));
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
    co_await StartRoutine(_stack.Load(plant));
    co_await platform::NextFrame();
  }
}

void HelperBehaviour::Fly(platform::Transform* part, platform::Transform* from,
                          platform::Transform* to, std::function<void()> onStart,
                          std::function<void()> onEnd) {
  StartRoutine(ArcFlight(Time(), part, from, to, _moveDuartion, _movePartYOffsetCurve,
                         std::move(onStart), std::move(onEnd)));
}

void HelperBehaviour::OnPickedUp() {
  if (Capacity() == 1) SetTopLayerActive(true);
}

void HelperBehaviour::OnHandedOne() {
  if (Capacity() == 0) SetTopLayerActive(false);
}
