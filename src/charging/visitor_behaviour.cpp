/*
 * Takes one visitor through a visit: the car follows the station's road, the driver walks to the
 * cash register and back, and the car drives on to the end of the road, where the visitor is
 * switched off. Two things move the visit along: the car's control point events, which _state
 * filters so that the car stops only where it should, and the walk routine, whose arrival callback
 * takes the next step. GoToRefueling marks the station taken, and the arrival at the end of
 * GoToCar releases it. OnEnabled resets this state, so a pooled visitor can be used again.
 */
#include "charging/visitor_behaviour.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "charging/cash_register_controller.h"
#include "charging/refueling_controller.h"
#include "charging/road_spline.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/motion/tween_manager.h"

namespace {
constexpr float kWalkSpeedMultiplier = 2.0f;
constexpr float kTurnAtRegisterSeconds = 0.5f;
const glm::vec3 kFacingAtRegister{0.0f, 90.0f, 0.0f};
// An agent stops within 5 cm of the end of its path even when told a smaller stopping distance.
constexpr float kArrivalTolerance = 0.05f;

// The scene object that shows a model, for either kind of model list.
platform::SceneObject& ModelObject(platform::SceneObject& model) { return model; }
platform::SceneObject& ModelObject(platform::Component& model) { return model.Object(); }
}  // namespace

void VisitorBehaviour::OnCreated() {
  _idleHash = platform::Animator::StringToHash("Idle");
  _moveHash = platform::Animator::StringToHash("Move");
  _moveSpeedMultiplierHash = platform::Animator::StringToHash("MoveSpeedMultiplier");
}

template <class T>
int VisitorBehaviour::ShowOneAtRandom(const std::vector<T*>& models) {
  const int chosen = platform::Random::Range(0, static_cast<int>(models.size()));
  // Null entries are skipped, so if the chosen one is null no model is shown.
  for (std::size_t i = 0; i < models.size(); ++i)
    if (models[i]) ModelObject(*models[i]).SetActive(static_cast<int>(i) == chosen);
  return chosen;
}

void VisitorBehaviour::OnEnabled() {
  _state = VisitorStates::None;
  _inPlace = false;
  _characterController->Object().SetActive(false);
  _currentRefuelingController = nullptr;
  _cashRegisterQueuePoint = nullptr;
  _controlPointPassed = _carController->OnControlPointPassed.Subscribe(
      [this](int index) { OnControlPointPassed(index); });

  const int driver = ShowOneAtRandom(_animators);
  // With an empty list the returned index points at nothing, so it is used only after this test;
  // the walks then run without animation.
  _currendAnimator = _animators.empty() ? nullptr : _animators[static_cast<std::size_t>(driver)];
  ShowOneAtRandom(_cars);
}

bool VisitorBehaviour::IsDriverOut() const { return _characterController->Object().ActiveSelf(); }

void VisitorBehaviour::SetCarSpeed(float speed) { _carController->SetSpeed(speed); }

void VisitorBehaviour::OnControlPointPassed(int index) {
  ::RefuelingController* station = _currentRefuelingController;
  if (!station) return;
  // The state decides which point stops the car. With the station's default indices, a car in
  // Fueling passes queue point 1 and stops at 2, one in InQueue stops at 1, and one in None runs
  // on to 3.
  if (_state == VisitorStates::Fueling && index == station->RefuelingPoint()) {
    SetCarSpeed(0.0f);
    station->StartRefueling();
  } else if (_state == VisitorStates::InQueue && index == station->QueuePoint()) {
    SetCarSpeed(0.0f);
  } else if (_state == VisitorStates::None && index == station->EndPoint()) {
    SetCarSpeed(0.0f);
    Object().SetActive(false);  // idle in the pool
  }
}

void VisitorBehaviour::GoToRefueling(::RefuelingController* refuelingController,
                                     CashRegisterController* cashRegisterController,
                                     VisitorsManager* manager) {
  _cashRegisterController = cashRegisterController;
  _currentRefuelingController = refuelingController;
  _carController->SetPath(&refuelingController->Spline()->Path());
  _carController->SetDistance(0.0f);
  _manager = manager;
  GoToRefueling();
}

void VisitorBehaviour::GoToRefueling() {
  _state = VisitorStates::Fueling;
  // Taken as soon as the car sets off, not when it arrives, so that the manager's dispatch does
  // not send a second car meanwhile.
  if (_currentRefuelingController) _currentRefuelingController->SetIsFree(false);
  SetCarSpeed(_carMoveSpeed);
}

void VisitorBehaviour::GoToRefuelingQueue(::RefuelingController* refuelingController,
                                          CashRegisterController* cashRegisterController,
                                          VisitorsManager* manager) {
  // A queueing car leaves the station's free flag alone; GoToRefueling without arguments later
  // sends it on from where it stands, keeping its path and distance.
  _state = VisitorStates::InQueue;
  _currentRefuelingController = refuelingController;
  _cashRegisterController = cashRegisterController;
  _carController->SetPath(&refuelingController->Spline()->Path());
  _carController->SetDistance(0.0f);
  _manager = manager;
  SetCarSpeed(_carMoveSpeed);
}

bool VisitorBehaviour::HasArrived() const {
  const platform::NavAgent& agent = *_characterController;
  // While a path is still being worked out, the remaining distance does not yet speak for the new
  // target, so a walk could seem finished as soon as it began.
  return !agent.PathPending() &&
         agent.RemainingDistance() <= std::max(agent.stoppingDistance, kArrivalTolerance);
}

platform::Routine VisitorBehaviour::WalkRoutine(platform::Transform* target,
                                                std::function<void()> onArrival) {
  if (_currendAnimator) _currendAnimator->SetTrigger(_moveHash);
  // Without a target the agent gets no new destination, and the arrival is judged by whatever path
  // it has.
  if (target) _characterController->SetDestination(target->Position());
  co_await platform::Until([this] { return HasArrived(); });
  if (_currendAnimator) _currendAnimator->SetTrigger(_idleHash);
  if (onArrival) onArrival();
}

void VisitorBehaviour::Walk(platform::Transform* target, std::function<void()> onArrival) {
  // Stops the walk under way, so that its arrival callback cannot run after the driver has been
  // sent elsewhere.
  _walk.Stop();
  _walk = StartRoutine(WalkRoutine(target, std::move(onArrival)));
}

void VisitorBehaviour::GoTOCashRegister() {
  platform::Transform& driver = _characterController->Transform();
  // The local pose is copied, which puts the driver on the default point as long as both have the
  // same parent. This is done before the driver is shown, so that it appears there at once.
  driver.SetLocalRotation(_characterControllerDefaultPoint->LocalRotation());
  driver.SetLocalPosition(_characterControllerDefaultPoint->LocalPosition());
  driver.Object().SetActive(true);
  if (_currendAnimator) _currendAnimator->SetFloat(_moveSpeedMultiplierHash, kWalkSpeedMultiplier);
  _inPlace = false;
  _cashRegisterQueuePoint =
      _cashRegisterController ? _cashRegisterController->GetPointInQueue(this) : nullptr;
  // Marks a new visit: the next arrival, even at a place further up the queue, counts as the first
  // one.
  _arrivedAtRegister = false;
  Walk(_cashRegisterQueuePoint, [this] { ArriveAtRegister(); });
}

void VisitorBehaviour::GoTOCashRegister(platform::Transform* point) {
  _inPlace = false;
  _cashRegisterQueuePoint = point;
  Walk(point, [this] {
    // Moved on before it first reached its place: this is its first arrival.
    if (!_arrivedAtRegister) {
      ArriveAtRegister();
      return;
    }
    // Later moves up the queue only mark the driver as in place; the turn and OnVisitorInPlace
    // belong to the first arrival.
    _inPlace = true;
  });
}

void VisitorBehaviour::ArriveAtRegister() {
  platform::Transform& turned = _characterController->Transform();
  Engine()
      .System<platform::TweenManager>()
      .LocalRotate(turned, glm::quat(glm::radians(kFacingAtRegister)), kTurnAtRegisterSeconds)
      .SetTarget(turned.Object());
  // Both flags are set before the event, so its listeners find the driver in place. The turn
  // started above may still be playing then.
  _arrivedAtRegister = true;
  _inPlace = true;
  OnVisitorInPlace.Raise();
}

void VisitorBehaviour::GoToCar() {
  // Raised as the driver leaves the register, before the walk back; the station stays taken until
  // that walk ends.
  OnVisitorGone.Raise();
  Walk(_characterControllerDefaultPoint, [this] {
    // From here the end point is the one that stops the car, and the visitor is switched off
    // there.
    _state = VisitorStates::None;
    // May give the station its next car at once.
    if (_currentRefuelingController) _currentRefuelingController->OnVisitorGoOut();
    _characterController->Object().SetActive(false);
    SetCarSpeed(_carMoveSpeed);
  });
}
