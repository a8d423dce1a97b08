#pragma once

#include <functional>
#include <vector>

#include "charging/visitor_states.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "platform/data/required.h"
#include "platform/motion/animator.h"
#include "platform/motion/spline_follower.h"
#include "platform/navigation/nav_agent.h"

class CashRegisterController;
class RefuelingController;
class VisitorsManager;

// One visitor: a car that drives along a station's road to its charging point (or first to its
// queue point), and a driver who gets out after the charge, walks to the cash register, waits,
// is served, walks back, after which the car drives to the end of the road and goes idle.
//
// The driver's navigation agent and the seat (_characterControllerDefaultPoint) share a parent,
// so that the seat's local pose is the pose the driver takes when getting out.
class VisitorBehaviour : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_carMoveSpeed", _carMoveSpeed);
    v("_characterController", _characterController, platform::Required);
    v("_carController", _carController, platform::Required);
    v("_characterControllerDefaultPoint", _characterControllerDefaultPoint, platform::Required);
    v("_animators", _animators);
    v("_cars", _cars);
  }

  // A fresh visitor drives from the start of the station's road to its charging point.
  void GoToRefueling(::RefuelingController* refuelingController,
                     CashRegisterController* cashRegisterController, VisitorsManager* manager);
  // Drives on to the charging point (from the queue point, for a waiting car); the station is
  // taken from now on.
  void GoToRefueling();
  // A fresh visitor drives from the start of the station's road to its queue point.
  void GoToRefuelingQueue(::RefuelingController* refuelingController,
                          CashRegisterController* cashRegisterController, VisitorsManager* manager);
  // The charge is over: the driver gets out and walks to the place the cash register gives it.
  void GoTOCashRegister();
  // The driver walks to another place at the cash register: a place further up the queue, or
  // the service place.
  void GoTOCashRegister(platform::Transform* point);
  // The driver has been served: it walks back, and the car then drives off.
  void GoToCar();

  bool InPlace() const { return _inPlace; }
  VisitorStates State() const { return _state; }
  ::RefuelingController* RefuelingController() const { return _currentRefuelingController; }
  // The place at the cash register the driver was sent to last.
  platform::Transform* CashRegisterQueuePoint() const { return _cashRegisterQueuePoint; }
  platform::Animator* CurrentAnimator() const { return _currendAnimator; }
  platform::NavAgent* Driver() const { return _characterController; }
  platform::SplineFollower* Car() const { return _carController; }
  // The driver is out of the car.
  bool IsDriverOut() const;

  // A driver has reached the place the cash register gave it on arrival.
  static inline platform::Event<> OnVisitorInPlace;
  // A served driver starts back to its car.
  static inline platform::Event<> OnVisitorGone;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override { _controlPointPassed.Reset(); }

 private:
  void OnControlPointPassed(int index);
  // Sends the driver to the target; on arrival plays idle and runs the callback.
  void Walk(platform::Transform* target, std::function<void()> onArrival);
  platform::Routine WalkRoutine(platform::Transform* target, std::function<void()> onArrival);
  bool HasArrived() const;
  // The first arrival at the register after getting out: faces the register, announces it.
  void ArriveAtRegister();
  void SetCarSpeed(float speed);
  template <class T>
  static int ShowOneAtRandom(const std::vector<T*>& models);

  float _carMoveSpeed = 6.0f;
  platform::NavAgent* _characterController = nullptr;
  platform::SplineFollower* _carController = nullptr;
  platform::Transform* _characterControllerDefaultPoint = nullptr;
  std::vector<platform::Animator*> _animators;
  std::vector<platform::SceneObject*> _cars;
  ::RefuelingController* _currentRefuelingController = nullptr;
  CashRegisterController* _cashRegisterController = nullptr;
  VisitorsManager* _manager = nullptr;
  platform::Transform* _cashRegisterQueuePoint = nullptr;
  platform::Animator* _currendAnimator = nullptr;
  VisitorStates _state = VisitorStates::None;
  bool _inPlace = false;
  bool _arrivedAtRegister = false;
  int _idleHash = 0;
  int _moveHash = 0;
  int _moveSpeedMultiplierHash = 0;
  platform::Subscription _controlPointPassed;
  platform::RoutineHandle _walk;
};
