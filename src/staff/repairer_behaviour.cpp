/*
 * Runs the repairer's work as one endless routine: pick the first dirty thing in the collected
 * list, walk to it, clean it frame by frame, and return to the default point when nothing is left
 * to do. The routine is handed to the hire object, which is also told when the component is
 * enabled or disabled. The target is kept together with a lifetime token, so that a cleaning cut
 * short does not touch a thing that is gone.
 */
#include "staff/repairer_behaviour.h"

#include <memory>
#include <optional>

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "production/i_contaminable.h"
#include "production/power_plants_manager.h"

void RepairerBehaviour::Construct(ResourceController* resourceController,
                                  LevelController* levelController,
                                  PowerPlantsManager* powerPlantsManager) {
  _hire.SetServices(resourceController, levelController);
  // Plants and, once they exist, their additional panels: every one on an active object, in
  // hierarchy order, built or not (what is not built never gets dirty).
  _contaminables.clear();
  for (platform::Component* component :
       powerPlantsManager->Object().GetComponentsInChildren<platform::Component>(false))
    if (auto* thing = dynamic_cast<IContaminable*>(component)) _contaminables.push_back(thing);
}

void RepairerBehaviour::OnCreated() {
  _idleHash = platform::Animator::StringToHash("Idle");
  _moveHash = platform::Animator::StringToHash("Move");
  _workHash = platform::Animator::StringToHash("Work");
}

// A repairer hired in an earlier run starts where the scene placed it.
void RepairerBehaviour::Init() { _hire.Restore(*_navMeshAgent, std::nullopt); }

void RepairerBehaviour::OnDisabled() {
  StopAllRoutines();
  // Must come before the target is dropped, because it reads the target and its lifetime token.
  EndCleaning();
  Choose(nullptr);
  _hire.OnDisabled();
}

void RepairerBehaviour::SetCurrentState(AnimatorStates state) {
  // Repeating a state sets no second trigger, so callers may ask for the same state again.
  if (state == _currentState) return;
  _currentState = state;
  switch (state) {
    case AnimatorStates::Idle:
      _animator->SetTrigger(_idleHash);
      break;
    case AnimatorStates::Move:
      _animator->SetTrigger(_moveHash);
      break;
    case AnimatorStates::Work:
      _animator->SetTrigger(_workHash);
      break;
  }
}

IContaminable* RepairerBehaviour::FirstDirty() const {
  // List order decides, not distance or the amount of dirt. Dirt of exactly 0.8 does not count.
  for (IContaminable* thing : _contaminables)
    if (thing->DirtyValue() > kDirtyThreshold && !PassedOver(thing)) return thing;
  return nullptr;
}

bool RepairerBehaviour::PassedOver(const IContaminable* thing) const {
  // A single thing is remembered at a time: after a failed walk at 100 s it is skipped until 110
  // s, unless another failure replaces it sooner.
  return thing == _unreachable && Time().gameTime - _unreachableSince < StaffWalk::kRetrySeconds;
}

void RepairerBehaviour::Choose(IContaminable* thing) {
  _target = thing;
  const auto* component = dynamic_cast<const platform::Component*>(thing);
  // Choosing null leaves an empty token, which counts as expired.
  _targetAlive = component ? component->Lifetime() : std::weak_ptr<void>();
}

void RepairerBehaviour::EndCleaning() {
  // A thing already gone, or going away with the scene, needs no ending.
  if (_cleaning && !_targetAlive.expired()) {
    const auto* component = dynamic_cast<const platform::Component*>(_target);
    if (component && component->IsActiveAndEnabled()) _target->EndClear();
  }
  _cleaning = false;
}

platform::Routine RepairerBehaviour::Work() {
  while (true) {
    Choose(FirstDirty());
    if (_target) {
      SetCurrentState(AnimatorStates::Move);
      _walk.Begin(*_navMeshAgent, _target->RepairerPoint()->Position(), Time().gameTime,
                  kWorkRadius);
      co_await platform::Until([this] { return _walk.Ended(Time().gameTime); });
      if (_walk.Arrived()) {
        // Arrival can count up to kWorkRadius away from the point, so the rest of the path is
        // dropped to keep the agent from walking on while it cleans.
        _navMeshAgent->ResetPath();
        SetCurrentState(AnimatorStates::Work);
        _target->StartClear();
        _cleaning = true;
        co_await platform::NextFrame();
        while (!_target->Clear()) co_await platform::NextFrame();
        EndCleaning();
      } else {
        // A thing it cannot reach is passed over for a while; meanwhile it waits at its spot.
        _unreachable = _target;
        _unreachableSince = Time().gameTime;
      }
      Choose(nullptr);
      co_await platform::NextFrame();
      continue;
    }
    if (glm::distance(_navMeshAgent->Transform().Position(), _defaultPoint->Position()) >
        _navMeshAgent->stoppingDistance)
      SetCurrentState(AnimatorStates::Move);
    _walk.Begin(*_navMeshAgent, _defaultPoint->Position(), Time().gameTime);
    // New dirt does not interrupt the walk back; it is looked for only once this walk has ended.
    co_await platform::Until([this] { return _walk.Ended(Time().gameTime); });
    SetCurrentState(AnimatorStates::Idle);
    // This also wakes when the retry time of a passed-over thing runs out while it is still dirty.
    co_await platform::Until([this] { return FirstDirty() != nullptr; });
    co_await platform::NextFrame();
  }
}
